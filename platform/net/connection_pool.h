// A TCP port whose connections are served each on a thread of its own, but only so many at once,
// so that connections held open (idle, forgotten or hostile) cannot grow threads and descriptors
// without bound.
//
// The accept loop never waits for a place: a connection of an allowed peer beyond the places joins
// a short list of newcomers, and the first of them takes the next place that frees; one that has
// waited `placeWait` without one, or that finds the list full, is handed to the handler's refusal
// (which may read what it has sent so far) and closed. A peer that is not allowed is closed at once,
// unread. A failing accept is retried with a growing pause, and the loop ends when the listening
// socket is gone. How long a connection may stay silent is the handler's to decide while it serves.
#pragma once

#include "platform/net/net.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace dcs {

struct ConnectionLimits {
    std::size_t places = 16;                   // connections served at once
    std::size_t waiting = 16;                  // newcomers that wait for a place
    std::chrono::milliseconds placeWait{2000}; // how long a newcomer waits
};

// Why a connection got no place.
struct Refusal {
    enum class Reason {
        Full,          // every place taken and `waiting` newcomers waiting when it came
        NoPlaceInTime, // no place freed within the wait
        Closing,       // the port closes while it waits
    };
    Reason reason = Reason::Full;
    std::size_t served = 0;  // connections served when it was refused
    std::size_t waiting = 0; // newcomers waiting then (Full)
};

// What the port does with its connections; called on the accept loop's thread, except serve().
class ConnectionHandler {
public:
    virtual ~ConnectionHandler() = default;
    // Whether `peer` may be served; one that may not is closed unread.
    virtual bool allowed(const Endpoint& peer) = 0;
    // Serves one connection on a thread of the pool until it ends; when the port stops, the
    // stream is shut down, so that a receive ends as if the peer had closed.
    virtual void serve(TcpStream& stream, const Endpoint& peer) = 0;
    // A connection that gets no place, before it is closed.
    virtual void refused(TcpStream& stream, const Endpoint& peer, const Refusal& why) = 0;
    // An accept failed with the system's error number; it is tried again after a pause. Called for
    // the first failure of a series only, until an accept succeeds again.
    virtual void acceptFailed(int /*error*/) {}
    // The listening socket is gone: no more connections come.
    virtual void listenerGone() {}
};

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

class ConnectionPool {
public:
    explicit ConnectionPool(ConnectionHandler& handler, ConnectionLimits limits = {});
    ~ConnectionPool();
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    // Takes the listening socket; before serve().
    void open(TcpListener listener);
    // The port listened on (0 before open()).
    std::uint16_t port() const { return m_port; }
    const ConnectionLimits& limits() const { return m_limits; }

    // The accept loop, on the calling thread, until stop() or the listening socket is gone;
    // returns after every connection thread has ended.
    void serve();
    // Wakes serve() and every connection; any thread may call it.
    void stop();
    bool stopping() const { return m_stopping.load(); }

    // Connections served now, and newcomers waiting for a place.
    std::size_t openConnections();
    std::size_t waitingConnections();
    // Connections taken from the listening socket so far, allowed or not.
    std::uint64_t accepted() const { return m_accepted.load(); }

private:
    struct Connection {
        Endpoint peer;
        TcpStream stream;
        std::thread thread;
        std::atomic<bool> done{false};
    };
    struct Newcomer {
        Endpoint peer;
        TcpStream stream;
        std::chrono::steady_clock::time_point until; // the end of its wait for a place
    };
    // Takes in an accepted connection of an allowed peer: served, waiting or refused.
    void admit(TcpStream stream, const Endpoint& peer);
    // Serves the connection, then the first newcomer in its place, until none waits.
    void runConnection(Connection& c);
    // Refuses the newcomers whose wait is over (all of them with `all`).
    void refuseWaiting(bool all);
    void refuse(TcpStream& stream, const Endpoint& peer, const Refusal& why);
    std::size_t servedLocked() const;
    void reap(bool all);

    ConnectionHandler& m_handler;
    ConnectionLimits m_limits;
    TcpListener m_listener;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<std::uint64_t> m_accepted{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::list<std::unique_ptr<Connection>> m_connections;
    std::deque<Newcomer> m_newcomers; // in arrival order
};

} // namespace dcs
