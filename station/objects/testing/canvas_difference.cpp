// Pixel comparison of window images.
#include "station/objects/testing/canvas_difference.h"

#include <algorithm>

namespace dcs::station::test {

// Compares two images by colour alone, masking out alpha, and remembers the first difference in
// row order; the size check comes first because the loops read b at a's coordinates.
PixelDifference DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return {std::max(a.width(), b.width()) * std::max(a.height(), b.height()), 0, 0};
    PixelDifference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF) && d.count++ == 0) {
                d.x = x;
                d.y = y;
            }
    return d;
}

} // namespace dcs::station::test
