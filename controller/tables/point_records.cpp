/*
 * Maps live-value codes back to point kinds, and point kinds to their short names.
 */
#include "controller/tables/point_records.h"

namespace dcs::controller {

bool kindFromLiveValueCode(int code, PointKind& kind)
{
    if (code < 0 || code >= kPointKindCount)
        return false;
    // RT and TC swap places, as in liveValueCode().
    const auto k = static_cast<PointKind>(code);
    kind = k == PointKind::RT ? PointKind::TC : k == PointKind::TC ? PointKind::RT : k;
    return true;
}

std::string_view pointKindName(PointKind kind)
{
    // Indexed by the enum value, so the order must follow PointKind, from AI = 0 to TM = 8.
    static constexpr std::string_view names[] = {"AI", "RT", "TC", "AO", "DI", "DO", "AM", "DM", "TM"};
    return names[static_cast<int>(kind)];
}

} // namespace dcs::controller
