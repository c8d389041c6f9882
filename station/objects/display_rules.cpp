// The value displays' shared rules.
#include "station/objects/display_rules.h"

#include "graphics/model/picture_geometry.h"

#include <algorithm>
#include <cstdint>

namespace dcs::station {

// Supplies the band tables, the overlap test and the picture copy that value displays use to
// choose a colour or restore what lies under them. Both band table forms pair colour i with limit
// i. A background repair first asks the overlap test whether the picture stands behind the box,
// then copies just the pixels the two have in common.
graphics::RangeTable BandTable(const graphics::ColourBands& bands) { return BandTable(bands.colours, bands.limits); }

graphics::RangeTable BandTable(const std::array<Color, 5>& colours, const std::array<double, 5>& limits)
{
    graphics::RangeTable t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = {colours[i], limits[i], 0};
    return t;
}

CRect HeldRect(const CRect& r)
{
    using graphics::ClampCoordinate;
    return {ClampCoordinate(r.left), ClampCoordinate(r.top), ClampCoordinate(r.right), ClampCoordinate(r.bottom)};
}

bool OverlapsArea(const CRect& a, const CRect& r)
{
    auto between = [](int lo, int v, int hi) { return lo < v && v < hi; };
    const bool leftIn = between(a.left, r.left, a.right), rightIn = between(a.left, r.right, a.right);
    const bool topIn = between(a.top, r.top, a.bottom), bottomIn = between(a.top, r.bottom, a.bottom);
    // Catches a rectangle that crosses the area with no corner in it: with a from 0 to 10 both
    // ways and r at 2, -5, 8, 15, leftIn and acrossV give true.
    const bool acrossV = r.top < a.top && r.bottom > a.bottom;
    const bool acrossH = r.left < a.left && r.right > a.right;
    return ((leftIn || rightIn) && (topIn || bottomIn)) || ((leftIn || rightIn) && acrossV) ||
           (acrossH && (topIn || bottomIn)) || (acrossH && acrossV);
}

void CopyImagePart(DrawContext& dc, const RgbImage& image, CPoint imageOrigin, const CRect& box)
{
    // A pixel count that disagrees with the size could make the loop below read past the buffer.
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * std::size_t(image.height))
        return;
    // The sums are 64-bit because origin plus size can pass the int range. A 4 by 4 image at (10,
    // 10) and a box 12, 8, 20, 12 give 12, 10, 14, 12: a 2 by 2 part starting at image pixel (2,
    // 0).
    const std::int64_t left = std::max<std::int64_t>(box.left, imageOrigin.x);
    const std::int64_t top = std::max<std::int64_t>(box.top, imageOrigin.y);
    const std::int64_t right = std::min<std::int64_t>(box.right, std::int64_t{imageOrigin.x} + image.width);
    const std::int64_t bottom = std::min<std::int64_t>(box.bottom, std::int64_t{imageOrigin.y} + image.height);
    if (left >= right || top >= bottom)
        return;
    RgbImage part;
    part.width = static_cast<int>(right - left);
    part.height = static_cast<int>(bottom - top);
    part.pixels.reserve(std::size_t(part.width) * std::size_t(part.height));
    for (std::int64_t y = top; y < bottom; ++y)
        for (std::int64_t x = left; x < right; ++x)
            part.pixels.push_back(image.at(static_cast<int>(x - imageOrigin.x), static_cast<int>(y - imageOrigin.y)));
    dc.StretchImage({static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)},
                    part);
}

void BackgroundPicture::Repair(DrawContext& dc, const CRect& box) const
{
    if (image && OverlapsArea(box, at))
        CopyImagePart(dc, *image, {at.left, at.top}, box);
}

} // namespace dcs::station
