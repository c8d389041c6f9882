// Comparing two images of a station window pixel by pixel: how many pixels differ and where the
// first of them lies, for a test's message.
#pragma once

#include <QImage>

namespace dcs::station::test {

struct PixelDifference {
    int count = 0;
    int x = -1; // the first differing pixel, row by row
    int y = -1;
};

// Images of different sizes differ in every pixel of the larger.
PixelDifference DifferingPixels(const QImage& a, const QImage& b);

} // namespace dcs::station::test
