/*
 * Looks up how many configuration records the table of a given point kind holds.
 */
#include "controller/tables/point_tables.h"

namespace dcs::controller {

std::int32_t PointTables::count(PointKind kind) const
{
    switch (kind) {
    case PointKind::AI: return ai.count();
    case PointKind::RT: return rt.count();
    case PointKind::TC: return tc.count();
    case PointKind::AO: return ao.count();
    case PointKind::DI: return di.count();
    case PointKind::DO: return dout.count();
    case PointKind::AM: return am.count();
    case PointKind::DM: return dm.count();
    case PointKind::TM: return tm.count();
    }
    // Reached only by a value outside the listed kinds, which counts as having no points.
    return 0;
}

} // namespace dcs::controller
