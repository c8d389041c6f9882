/*
 * Sets up an in-process controller whose datagrams come back to sockets the test can read. The
 * receivers are members, bound to free ports before the constructor body runs, so their port
 * numbers can go into the settings. ShmPrefix is separate: a test makes one before the fixture, so
 * that the prefix is set first and the areas are removed last.
 */
#include "controller/testing/controller_fixture.h"

#include "controller/load/run_file_loader.h"
#include "controller/load/startup.h"
#include "controller/publish/station_memory.h"
#include "platform/shm/shm.h"

#include <chrono>
#include <cstdlib>
#include <unistd.h>

namespace fixture {

ShmPrefix::ShmPrefix(const std::string& test)
{
    setenv("DCS_SHM_PREFIX", ("dcs_test_" + test + "_" + std::to_string(getpid()) + "_").c_str(), 1);
}

ShmPrefix::~ShmPrefix()
{
    // Covers stations 0 to 50; a test that uses a higher number must widen the range.
    for (int s = 0; s <= 50; ++s) {
        dcs::SharedMemory::remove(dcs::controller::stationMemoryName(s));
        dcs::SharedMemory::remove(dcs::controller::nexloMemoryName(s));
    }
}

std::optional<dcs::Bytes> Receiver::next(int ms)
{
    auto d = socket.receive(2048, std::chrono::milliseconds(ms));
    if (!d)
        return std::nullopt;
    return d->data;
}

ControllerFixture::ControllerFixture(std::int32_t station, const dcs::Bytes& runFile,
                                     dcs::controller::PointTables points, std::int32_t databaseStation,
                                     bool threads, dcs::controller::ControllerHooks hooks,
                                     std::function<void()> onFatal)
{
    dcs::controller::LoadedController l;
    l.settings.stationNumber = station;
    l.settings.stationText = std::to_string(station);
    l.settings.outputDestinationAddress = "127.0.0.1";
    l.settings.stationStatusPort = stationStatus.port();
    l.settings.controllerStatusPort = controllerStatus.port();
    l.settings.ioValuePort = ioValue.port();
    l.settings.blockMonitorPort = blockMonitor.port();
    l.settings.nexloPort = nexlo.port();
    l.points = std::move(points);
    // Must follow the move above, which would overwrite it. 0 counts as a station of its own; only
    // a negative number falls back to `station`.
    l.points.stationNumber = databaseStation >= 0 ? databaseStation : station;
    l.blocks = dcs::controller::readControlProgram(runFile, "ps.fbd", loaderTrace);
    dcs::controller::ControllerOptions o;
    o.threads = threads;
    o.pacing = threads;
    // A fixed time keeps results that depend on the wall clock the same in every run.
    o.wallClock = [] { return 1700000000; };
    o.onFatal = std::move(onFatal);
    controller = std::make_unique<dcs::controller::Controller>(std::move(l), log, trace, std::move(hooks), o);
}

} // namespace fixture
