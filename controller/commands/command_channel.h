// The command port (TCP 6300 + station): one accept loop and one thread per open connection.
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
#include "platform/net/net.h"
#include "protocol/commands.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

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

// The pause after a failed accept: 10 ms, doubled after each further failure up to 1 s; none
// (give up) when the listening socket is gone.
class AcceptRetry {
public:
    static constexpr std::chrono::milliseconds kFirst{10};
    static constexpr std::chrono::milliseconds kLongest{1000};
    std::optional<std::chrono::milliseconds> onFailure(bool socketUsable);
    void onSuccess() { m_next = kFirst; }

private:
    std::chrono::milliseconds m_next = kFirst;
};

class CommandChannel {
public:
    CommandChannel(CommandQueue& queue, const ControllerFlags& flags, PeerFilter peers, Log& log,
                   CommandChannelLimits limits = {});
    ~CommandChannel();
    CommandChannel(const CommandChannel&) = delete;
    CommandChannel& operator=(const CommandChannel&) = delete;

    // Listens on `port` of every interface (0: a free port); false, logged, when it cannot.
    bool open(std::uint16_t port);
    // The port listened on (0 before open()).
    std::uint16_t port() const { return m_port; }
    // The accept loop, on the calling thread, until stop() or the listening socket is gone;
    // returns after every connection thread has ended.
    void serve();
    // Wakes serve() and every connection; any thread may call it.
    void stop();

    // Connections served now, and newcomers waiting for a place (tests).
    std::size_t openConnections();
    std::size_t waitingConnections();
    // Connections taken from the listening socket so far, allowed or not (tests).
    std::uint64_t accepted() const { return m_accepted.load(); }

private:
    struct Connection {
        std::uint32_t id = 0;
        std::string peer;
        TcpStream stream;
        std::thread thread;
        std::atomic<bool> done{false};
    };
    struct Newcomer {
        std::string peer;
        TcpStream stream;
        std::chrono::steady_clock::time_point until; // the end of its wait for a place
    };
    // Takes in an accepted connection of an allowed peer: served, waiting or refused.
    void admit(TcpStream stream, std::string peer);
    // Serves the connection, then the first newcomer in its place, until none waits.
    void runConnection(Connection& c);
    void serveConnection(Connection& c);
    // Refuses the newcomers whose wait is over (all of them with `all`).
    void refuseWaiting(bool all);
    // Closes a connection that gets no place, with its line; `nothing` stands in it when the
    // connection had sent no byte.
    void refuse(TcpStream& stream, const std::string& peer, const std::string& why,
                const std::string& nothing = "nothing received");
    std::size_t servedLocked() const;
    void reap(bool all);

    CommandQueue& m_queue;
    const ControllerFlags& m_flags;
    PeerFilter m_peers;
    Log& m_log;
    CommandChannelLimits m_limits;
    // Addresses whose refusal has been logged (accept loop only).
    std::set<std::uint32_t> m_refusedPeers;
    TcpListener m_listener;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<std::uint64_t> m_accepted{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::list<std::unique_ptr<Connection>> m_connections;
    std::deque<Newcomer> m_newcomers; // in arrival order
    std::uint32_t m_nextId = 1;
};

} // namespace dcs::controller
