// A station run in-process: a run file (and optionally point tables) loaded into the controller
// tables, scanned on demand. Routine lines are collected in `trace`.
#pragma once

#include "controller/scan/scan.h"
#include "platform/bytes/bytes.h"

#include <memory>
#include <sstream>

namespace fixture {

class TestStation {
public:
    // The run file loaded as "ps_1.fbd"; the wall clock stands at 1700000000.
    explicit TestStation(const dcs::Bytes& runFile, dcs::controller::PointTables points = {});

    void scans(int n);

    // The instance of a block id in its kind's tables.
    std::int32_t instance(dcs::runfile::TypeCode code, std::int32_t id) { return tables->blocks.findInstance(code, id); }
    dcs::controller::ValueRecord value(dcs::runfile::TypeCode code, std::int32_t id)
    {
        return tables->blocks.value(code, instance(code, id));
    }
    dcs::controller::RuntimeRecord runtime(dcs::runfile::TypeCode code, std::int32_t id)
    {
        return tables->blocks.runtime(code, instance(code, id));
    }
    double ao(dcs::runfile::TypeCode code, std::int32_t id, int k = 0) { return value(code, id).analogOutput(k); }
    std::int32_t dout(dcs::runfile::TypeCode code, std::int32_t id, int k = 0) { return value(code, id).digitalOutput(k); }

    std::ostringstream loaderTrace;
    std::ostringstream trace;
    dcs::controller::ControllerFlags flags;
    std::unique_ptr<dcs::controller::ControllerTables> tables;
    std::unique_ptr<dcs::controller::Scan> scan;
};

} // namespace fixture
