// PelmonB's shared object rules.
#include "station/pelmonb/objects/pelmon_object.h"

#include "graphics/links/link_evaluation.h"
#include "graphics/model/group.h"
#include "station/objects/station_inputs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dcs::station::pelmonb {

// Holds no state of its own: each function works from its arguments alone. The design extent
// passes from a window through nested groups into each PelmonB object, which keeps it. Font widths
// are then scaled from that extent.
bool HitsDeviceRect(const CRect& d, int x, int y)
{
    // In whole numbers the strict test on the grown rectangle takes in the edges themselves: left
    // 10 and right 20 accept x from 10 to 20.
    return d.left - 1 < x && x < d.right + 1 && d.top - 1 < y && y < d.bottom + 1;
}

void SetDesignExtent(const graphics::DrawObjectList& objects, int width, int height)
{
    for (const auto& object : objects) {
        if (PelmonObject* p = AsPelmonObject(*object))
            p->SetDesignExtent(width, height);
        // Not an else: a group that is itself a PelmonB object takes the extent and still hands it
        // to its members.
        if (const auto* group = dynamic_cast<const graphics::CGroup*>(object.get()))
            SetDesignExtent(group->members, width, height);
    }
}

bool BoundStationOffline(const StationTables& tables, const graphics::CDraw& object)
{
    // Station numbers count from 1: record 0 belongs to no station.
    return object.station < 1 || !StationOnline(tables, object.station);
}

int PelmonFontWidth(int height, int extentWidth, int extentHeight)
{
    if (extentHeight == 0)
        return 0;
    // The 64-bit product cannot overflow. Height -20 at 1600 x 900 gives 35, and trunc(10.5) makes
    // the width 10.
    const std::int64_t scaled = -static_cast<std::int64_t>(height) * extentWidth / extentHeight;
    const double width = std::trunc(0.3 * static_cast<double>(scaled));
    return static_cast<int>(std::clamp(width, -2147483648.0, 2147483647.0));
}

void ApplyFontWidth(LogFont& font, int extentWidth, int extentHeight)
{
    font.width = PelmonFontWidth(font.height, extentWidth, extentHeight);
}

Color FiveBandColour(const graphics::RangeTable& bands, double v, Color base)
{
    return graphics::BandColour(bands, v, graphics::BandRule::OpenFiveLimits).value_or(base);
}

} // namespace dcs::station::pelmonb
