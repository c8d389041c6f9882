// Point tables built in memory for the scan and datagram tests: points with consecutive ids and
// their alarms inhibited, so that the status rules leave their flags at 0.
#pragma once

#include "controller/tables/point_tables.h"

namespace fixture {

inline void addAi(dcs::controller::PointTables& t, std::int32_t id, double value)
{
    dcs::controller::AiPointRecord r;
    r.pointId = id;
    r.alarmInhibit = 1;
    dcs::controller::AiPointState s;
    s.value = value;
    t.ai.records.push_back(r);
    t.ai.states.push_back(s);
}

inline void addAo(dcs::controller::PointTables& t, std::int32_t id, double value)
{
    dcs::controller::AoPointRecord r;
    r.pointId = id;
    dcs::controller::AoPointState s;
    s.value = value;
    t.ao.records.push_back(r);
    t.ao.states.push_back(s);
}

inline void addDo(dcs::controller::PointTables& t, std::int32_t id, std::int32_t value)
{
    dcs::controller::DoPointRecord r;
    r.pointId = id;
    dcs::controller::DoPointState s;
    s.value = value;
    s.pulseIdle = 1;
    t.dout.records.push_back(r);
    t.dout.states.push_back(s);
}

} // namespace fixture
