#include "controller/tables/point_records.h"

namespace dcs::controller {

int liveValueCode(PointKind kind)
{
    switch (kind) {
    case PointKind::RT:
        return 2;
    case PointKind::TC:
        return 1;
    default:
        return static_cast<int>(kind);
    }
}

bool kindFromLiveValueCode(int code, PointKind& kind)
{
    if (code < 0 || code >= kPointKindCount)
        return false;
    kind = code == 1 ? PointKind::TC : code == 2 ? PointKind::RT : static_cast<PointKind>(code);
    return true;
}

std::string_view pointKindName(PointKind kind)
{
    static constexpr std::string_view names[] = {"AI", "RT", "TC", "AO", "DI", "DO", "AM", "DM", "TM"};
    return names[static_cast<int>(kind)];
}

} // namespace dcs::controller
