// The check of the moving objects' own rectangles.
#include "station/objects/testing/moving_shapes.h"

#include <algorithm>

namespace dcs::station::test {

// Looks through the five movers' home rectangles, clipped to the image, and stops at the first
// foreign pixel; an empty string means success.
std::string MoversGoneFromHome(const QImage& image, Color background, const std::function<CRect(const CRect&)>& toPixels)
{
    for (int i = 0; i < 5; ++i) {
        const CRect r = toPixels(MoverHome(i));
        for (int y = std::max(r.top - 2, 0); y <= std::min(r.bottom + 2, image.height() - 1); ++y)
            for (int x = std::max(r.left - 2, 0); x <= std::min(r.right + 2, image.width() - 1); ++x) {
                const QRgb c = image.pixel(x, y);
                // QRgb keeps red in its high colour byte and Color in its low one, so the channels
                // are repacked before comparing.
                if (Rgb(qRed(c), qGreen(c), qBlue(c)) != background)
                    return "mover " + std::to_string(i) + " at " + std::to_string(x) + ", " + std::to_string(y);
            }
    }
    return {};
}

} // namespace dcs::station::test
