// Commands on the station's database points: hold, force and release (MDH, MDC, MDU), alarm
// acknowledgement (ACK), analog output step, ramp stop and set (DAO, HDA, EAO), digital output
// set, pulse and toggle (DDO, PDO, CDO). Registered by registerPointCommands (command_groups.h).
#pragma once

#include "controller/tables/point_records.h"
#include "controller/tables/point_tables.h"

#include <utility>

namespace dcs::controller {

// Calls f(table) with the point table of a kind (database order).
template <class F>
void withPointTable(PointTables& t, PointKind kind, F&& f)
{
    switch (kind) {
    case PointKind::AI: f(t.ai); break;
    case PointKind::RT: f(t.rt); break;
    case PointKind::TC: f(t.tc); break;
    case PointKind::AO: f(t.ao); break;
    case PointKind::DI: f(t.di); break;
    case PointKind::DO: f(t.dout); break;
    case PointKind::AM: f(t.am); break;
    case PointKind::DM: f(t.dm); break;
    case PointKind::TM: f(t.tm); break;
    }
}

// The kind of a database-order number 0..8; false for any other number.
inline bool pointKindFromNumber(std::int32_t number, PointKind& kind)
{
    if (number < 0 || number >= kPointKindCount)
        return false;
    kind = static_cast<PointKind>(number);
    return true;
}

} // namespace dcs::controller
