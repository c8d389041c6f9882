// A station run in-process: a run file (and optionally point tables) loaded into the controller
// tables, scanned on demand. Routine lines are collected in `trace`.
#pragma once

#include "controller/load/run_file_loader.h"
#include "controller/scan/scan.h"

#include <memory>
#include <sstream>

namespace fixture {

class TestStation {
public:
    explicit TestStation(const dcs::Bytes& runFile, dcs::controller::PointTables points = {})
        : tables(std::make_unique<dcs::controller::ControllerTables>())
    {
        tables->blocks = dcs::controller::readControlProgram(runFile, "ps_1.fbd", loaderTrace);
        tables->points = std::move(points);
        tables->index = dcs::controller::BlockIdIndex(tables->blocks);
        scan = std::make_unique<dcs::controller::Scan>(*tables, flags, trace, [] { return 1700000000; });
    }

    void scans(int n)
    {
        for (int i = 0; i < n; ++i)
            scan->run();
    }

    // The instance of a block id in its kind's tables.
    std::int32_t instance(std::int32_t code, std::int32_t id) { return tables->blocks.findInstance(code, id); }
    dcs::controller::ValueRecord value(std::int32_t code, std::int32_t id)
    {
        return tables->blocks.value(code, instance(code, id));
    }
    dcs::controller::RuntimeRecord runtime(std::int32_t code, std::int32_t id)
    {
        return tables->blocks.runtime(code, instance(code, id));
    }
    double ao(std::int32_t code, std::int32_t id, int k = 0) { return value(code, id).analogOutput(k); }
    std::int32_t dout(std::int32_t code, std::int32_t id, int k = 0) { return value(code, id).digitalOutput(k); }

    std::ostringstream loaderTrace;
    std::ostringstream trace;
    dcs::controller::ControllerFlags flags;
    std::unique_ptr<dcs::controller::ControllerTables> tables;
    std::unique_ptr<dcs::controller::Scan> scan;
};

} // namespace fixture
