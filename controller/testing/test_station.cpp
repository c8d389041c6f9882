/*
 * Builds a station in memory from run file bytes and scans it on request; the blocks are read
 * before the id index, which is built from them, and the scan comes last.
 */
#include "controller/testing/test_station.h"

#include "controller/load/run_file_loader.h"

namespace fixture {

TestStation::TestStation(const dcs::Bytes& runFile, dcs::controller::PointTables points)
    : tables(std::make_unique<dcs::controller::ControllerTables>())
{
    tables->blocks = dcs::controller::readControlProgram(runFile, "ps_1.fbd", loaderTrace);
    tables->points = std::move(points);
    tables->index = dcs::controller::BlockIdIndex(tables->blocks);
    scan = std::make_unique<dcs::controller::Scan>(*tables, flags, trace, [] { return 1700000000; });
}

void TestStation::scans(int n)
{
    for (int i = 0; i < n; ++i)
        scan->run();
}

} // namespace fixture
