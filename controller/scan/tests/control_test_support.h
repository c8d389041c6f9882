// Helpers of the control-block tests: stations with AM and DM points, parameter edits between
// scans and direct calls of a routine (for its result code).
#pragma once

#include "controller/scan/algorithms/algorithm_table.h"
#include "controller/testing/run_file_builder.h"
#include "controller/testing/test_station.h"

#include <cstdint>
#include <vector>

namespace fixture {

// Point tables with AM and DM points of the given numbers, all values 0.
inline dcs::controller::PointTables amDmPoints(const std::vector<std::int32_t>& am,
                                                const std::vector<std::int32_t>& dm = {})
{
    dcs::controller::PointTables p;
    for (std::int32_t id : am) {
        dcs::controller::AmPointRecord r;
        r.pointId = id;
        p.am.records.push_back(r);
        p.am.states.emplace_back();
    }
    for (std::int32_t id : dm) {
        dcs::controller::DmPointRecord r;
        r.pointId = id;
        p.dm.records.push_back(r);
        p.dm.states.emplace_back();
    }
    return p;
}

// A run-record field of a block, by its offset in the run file.
template <class T>
void setParam(TestStation& s, dcs::runfile::TypeCode code, std::int32_t id, std::size_t fileOffset, T v)
{
    s.tables->blocks.parameter(code, s.instance(code, id)).setField<T>(fileOffset, v);
}
template <class T>
T param(TestStation& s, dcs::runfile::TypeCode code, std::int32_t id, std::size_t fileOffset)
{
    return s.tables->blocks.parameter(code, s.instance(code, id)).field<T>(fileOffset);
}

// Runs the block's routine once more by itself (after the first scan) and returns its result.
inline std::int32_t runOnce(TestStation& s, dcs::runfile::TypeCode code, std::int32_t id)
{
    return dcs::controller::algorithmTable().routine(code)(s.scan->context(), id, 0.5);
}

} // namespace fixture
