// The listening side of the request port: a thread accepts one connection at a time, closes those
// of peers that are not allowed (each refused address logged once), receives once at most 1000
// bytes, closes the connection and hands the bytes over. The bytes are acted on elsewhere (the
// manager's window thread), never on this thread.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/log/log.h"
#include "platform/net/net.h"
#include "platform/peers/peer_filter.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace dcs::zalto {

class RequestServer {
public:
    using Deliver = std::function<void(Bytes received)>;

    // Serves `listener` until destroyed. `receiveTimeout` bounds the wait for a peer's bytes.
    RequestServer(TcpListener listener, PeerFilter peers, Log& log, Deliver deliver,
                  std::chrono::milliseconds receiveTimeout = std::chrono::milliseconds(5000));
    ~RequestServer();
    RequestServer(const RequestServer&) = delete;
    RequestServer& operator=(const RequestServer&) = delete;

    std::uint16_t port() const { return m_listener.localPort(); }

private:
    void run();
    void serve(TcpStream connection);

    TcpListener m_listener;
    PeerFilter m_peers;
    Log& m_log;
    Deliver m_deliver;
    std::chrono::milliseconds m_receiveTimeout;
    std::set<std::uint32_t> m_refusedLogged;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The listening socket on every local address, with the backlog of one-shot connections. Throws
// NetError.
TcpListener listenForRequests(std::uint16_t port);

} // namespace dcs::zalto
