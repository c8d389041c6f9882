// A Controller run in-process for the datagram and shared-memory tests: its own shared-memory
// prefix, datagrams to 127.0.0.1 on ports of receivers bound here, no threads and no pacing (the
// test drives scanOnce() and sendPass()).
#pragma once

#include "controller/runtime/controller.h"
#include "platform/log/log.h"
#include "controller/load/run_file_loader.h"
#include "controller/publish/station_memory.h"
#include "platform/net/net.h"
#include "platform/shm/shm.h"

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fixture {

// Sets a prefix of its own for the shared memories and removes the areas of the stations used.
class ShmPrefix {
public:
    explicit ShmPrefix(const std::string& test)
    {
        setenv("DCS_SHM_PREFIX", ("dcs_test_" + test + "_" + std::to_string(getpid()) + "_").c_str(), 1);
    }
    ~ShmPrefix()
    {
        for (int s = 0; s <= 50; ++s) {
            dcs::SharedMemory::remove(dcs::controller::stationMemoryName(s));
            dcs::SharedMemory::remove(dcs::controller::nexloMemoryName(s));
        }
    }
};

struct Receiver {
    dcs::UdpSocket socket = dcs::UdpSocket::bind(0, dcs::kLoopback);
    std::int32_t port() const { return socket.localPort(); }
    std::optional<dcs::Bytes> next(int ms = 1000)
    {
        auto d = socket.receive(2048, std::chrono::milliseconds(ms));
        if (!d)
            return std::nullopt;
        return d->data;
    }
};

class ControllerFixture {
public:
    ControllerFixture(std::int32_t station, const dcs::Bytes& runFile, dcs::controller::PointTables points,
                      std::int32_t databaseStation = -1, bool threads = false)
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
        l.points.stationNumber = databaseStation >= 0 ? databaseStation : station;
        l.blocks = dcs::controller::readControlProgram(runFile, "ps.fbd", loaderTrace);
        dcs::controller::ControllerOptions o;
        o.threads = threads;
        o.pacing = threads;
        o.wallClock = [] { return 1700000000; };
        controller = std::make_unique<dcs::controller::Controller>(std::move(l), log, trace,
                                                                  dcs::controller::ControllerHooks{}, o);
    }

    Receiver stationStatus, controllerStatus, ioValue, blockMonitor, nexlo;
    std::ostringstream loaderTrace, trace, logText;
    dcs::StreamLog log{&logText};
    std::unique_ptr<dcs::controller::Controller> controller;
};

} // namespace fixture
