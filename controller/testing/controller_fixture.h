// A Controller run in-process for the datagram and shared-memory tests: its own shared-memory
// prefix, datagrams to 127.0.0.1 on ports of receivers bound here, no threads and no pacing (the
// test drives scanOnce() and sendPass()).
#pragma once

#include "controller/runtime/controller.h"
#include "controller/testing/captured_log.h"
#include "platform/bytes/bytes.h"
#include "platform/log/log.h"
#include "platform/net/net.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace fixture {

// Sets a prefix of its own for the shared memories and removes the areas of the stations used.
class ShmPrefix {
public:
    explicit ShmPrefix(const std::string& test);
    ~ShmPrefix();
    ShmPrefix(const ShmPrefix&) = delete;
    ShmPrefix& operator=(const ShmPrefix&) = delete;
};

// A datagram receiver on a free port of 127.0.0.1.
struct Receiver {
    dcs::UdpSocket socket = dcs::UdpSocket::bind(0, dcs::kLoopback);
    std::int32_t port() const { return socket.localPort(); }
    // The next datagram, or nothing within `ms` milliseconds.
    std::optional<dcs::Bytes> next(int ms = 1000);
};

class ControllerFixture {
public:
    // Station `station` with its datagrams sent to the receivers below; the point tables carry the
    // database station `databaseStation` (the station itself when negative).
    // `hooks` and `onFatal` go to the controller as they are.
    ControllerFixture(std::int32_t station, const dcs::Bytes& runFile, dcs::controller::PointTables points,
                      std::int32_t databaseStation = -1, bool threads = false,
                      dcs::controller::ControllerHooks hooks = {}, std::function<void()> onFatal = {});

    Receiver stationStatus, controllerStatus, ioValue, blockMonitor, nexlo;
    std::ostringstream loaderTrace, trace;
    CapturedLog log;
    std::unique_ptr<dcs::controller::Controller> controller;
};

} // namespace fixture
