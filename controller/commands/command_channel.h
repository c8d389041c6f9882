// The command port (TCP 6300 + station), served by a bounded connection pool: one accept loop and
// one thread per open connection.
// Each connection's stream is cut into whole frames by their length prefix; while the controller
// is frozen only DRV, SNP, IRW, STR and STP frames are kept; every kept frame goes whole into the
// command queue, which the next scan executes. No reply goes back on the connection.
//
// Only peers of the PeerFilter are served, at most `places` at once; a peer not allowed is closed
// at once and logged (once per address). The accept loop never waits for a place: a connection
// beyond the limit joins a short list of newcomers, and the first of them takes the next place
// that frees; one that has waited `placeWait` without one, or that finds the list full, is closed
// with a refusal line that names its sender and what it had sent. A connection that completes no
// frame for `idle` (since it was taken in or since its last whole frame) is closed, however many
// bytes it drips, so that forgotten connections cannot keep others out. A frame length out of
// range closes the connection (the stream is out of step), and so does a full queue. A failing
// accept is retried with a growing pause, and the loop ends when the listening socket is gone.
#pragma once

#include "controller/commands/command_queue.h"
#include "controller/tables/controller_state.h"
#include "controller/commands/peer_filter.h"
#include "platform/log/log.h"
#include "platform/net/connection_pool.h"
#include "platform/net/net.h"
#include "protocol/commands.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <set>
#include <string>

namespace dcs::controller {

inline constexpr std::size_t kMaxCommandConnections = 16;
// The idle time-out when no setting gives one (DCS_COMMAND_IDLE_TIMEOUT_S).
inline constexpr std::chrono::milliseconds kDefaultCommandIdleTimeout = std::chrono::minutes(5);

struct CommandChannelLimits {
    std::size_t places = kMaxCommandConnections; // connections served at once
    std::size_t waiting = 16;                    // newcomers that wait for a place
    std::chrono::milliseconds placeWait{2000};   // how long a newcomer waits
    std::chrono::milliseconds idle = kDefaultCommandIdleTimeout;
};

// Codes that the command port queues while the controller is frozen: run and freeze, snapshot,
// initial condition, and block monitoring on and off.
constexpr bool passesWhileFrozen(protocol::CommandCode code)
{
    using protocol::CommandCode;
    return code == CommandCode::DRV || code == CommandCode::SNP || code == CommandCode::IRW ||
           code == CommandCode::STR || code == CommandCode::STP;
}

class CommandChannel : private ConnectionHandler {
public:
    CommandChannel(CommandQueue& queue, const ControllerFlags& flags, PeerFilter peers, Log& log,
                   CommandChannelLimits limits = {});
    ~CommandChannel() override;
    CommandChannel(const CommandChannel&) = delete;
    CommandChannel& operator=(const CommandChannel&) = delete;

    // Listens on `port` of every interface (0: a free port); false, logged, when it cannot.
    bool open(std::uint16_t port);
    // The port listened on (0 before open()).
    std::uint16_t port() const { return m_pool.port(); }
    // The accept loop, on the calling thread, until stop() or the listening socket is gone;
    // returns after every connection thread has ended.
    void serve() { m_pool.serve(); }
    // Wakes serve() and every connection; any thread may call it.
    void stop() { m_pool.stop(); }

    // Connections served now, and newcomers waiting for a place (tests).
    std::size_t openConnections() { return m_pool.openConnections(); }
    std::size_t waitingConnections() { return m_pool.waitingConnections(); }
    // Connections taken from the listening socket so far, allowed or not (tests).
    std::uint64_t accepted() const { return m_pool.accepted(); }

private:
    bool allowed(const Endpoint& peer) override;
    void serve(TcpStream& stream, const Endpoint& peer) override;
    void refused(TcpStream& stream, const Endpoint& peer, const Refusal& why) override;
    void listenerGone() override;

    CommandQueue& m_queue;
    const ControllerFlags& m_flags;
    PeerFilter m_peers;
    Log& m_log;
    std::chrono::milliseconds m_idle;
    // Addresses whose refusal has been logged (accept loop only).
    std::set<std::uint32_t> m_refusedPeers;
    // Tells the frames of one connection from another's in the queue.
    std::atomic<std::uint32_t> m_nextId{1};
    ConnectionPool m_pool; // last: its threads end before the members they use go
};

} // namespace dcs::controller
