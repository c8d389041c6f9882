// The receiver of the input value datagrams (UDP 6600 + station): only datagrams from the
// simulator host are taken; pieces are joined (protocol::InputAssembler), each whole packet is
// decoded, and its values are written into the point tables under the controller lock. A packet
// the codec refuses, or one beyond the size limit, is dropped whole with a log line: at most one
// line a second for each of the two, the next one counting those held back.
#pragma once

#include "controller/commands/input_datagrams.h"
#include "platform/log/log.h"
#include "platform/log/refusal_limiter.h"
#include "platform/net/net.h"
#include "protocol/input_pieces.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace dcs::controller {

class InputReceiver {
public:
    // `simulatorHost`: the only accepted sender; none accepts nothing.
    InputReceiver(PointTables& points, std::mutex& lock, std::optional<std::uint32_t> simulatorHost, Log& log);

    // Binds `port` (0: a free port); false, with the message, when it cannot.
    bool open(std::uint16_t port);
    std::uint16_t port() const { return m_socket.localPort(); }
    // Receives until stop() or until `enabled` is cleared.
    void serve(const std::atomic<std::int32_t>& enabled);
    void stop();

    // Datagrams received so far, taken or not; waits for at least `count` (tests).
    bool waitForDatagrams(std::uint64_t count, std::chrono::milliseconds timeout);

private:
    void counted();

    PointTables& m_points;
    std::mutex& m_lock;
    std::optional<std::uint32_t> m_host;
    Log& m_log;
    RefusalLimiter m_refusals;
    UdpSocket m_socket;
    protocol::InputAssembler m_assembler;
    // A packet beyond the limit is being dropped (its log line written).
    bool m_dropping = false;
    std::atomic<bool> m_stopping{false};
    std::mutex m_countMutex;
    std::condition_variable m_countChanged;
    std::uint64_t m_datagrams = 0;
};

} // namespace dcs::controller
