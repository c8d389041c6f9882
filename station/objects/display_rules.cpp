// The value displays' shared rules.
#include "station/objects/display_rules.h"

namespace dcs::station {

graphics::RangeTable BandTable(const graphics::ColourBands& bands) { return BandTable(bands.colours, bands.limits); }

graphics::RangeTable BandTable(const std::array<Color, 5>& colours, const std::array<double, 5>& limits)
{
    graphics::RangeTable t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = {colours[i], limits[i], 0};
    return t;
}

bool OverlapsArea(const CRect& a, const CRect& r)
{
    auto between = [](int lo, int v, int hi) { return lo < v && v < hi; };
    const bool leftIn = between(a.left, r.left, a.right), rightIn = between(a.left, r.right, a.right);
    const bool topIn = between(a.top, r.top, a.bottom), bottomIn = between(a.top, r.bottom, a.bottom);
    const bool acrossV = r.top < a.top && r.bottom > a.bottom;
    const bool acrossH = r.left < a.left && r.right > a.right;
    return ((leftIn || rightIn) && (topIn || bottomIn)) || ((leftIn || rightIn) && acrossV) ||
           (acrossH && (topIn || bottomIn)) || (acrossH && acrossV);
}

} // namespace dcs::station
