// The TCP point servers of qv_xdb: up to three listening slots, each served by an accepting
// thread that starts the next accepting thread when a client connects and then serves that
// connection (one receive is one request, a reply buffer per connection). Failures of a
// connection are written to the log with the client's address; start-up failures are shown.
// Stop closes the listeners, shuts every connection down and joins every thread.
//
// A slot serves at most `perSlot` connections at once: a client beyond them is closed at once (the
// first refusal while the slot is full is logged). A connection that sends no whole request (one
// that begins with a command word) for `idle` is closed and logged, so that held connections,
// silent or dripping a byte now and then, cannot keep other clients out for long.
#pragma once

#include "gateways/qv_xdb/core/gateway_settings.h"
#include "gateways/qv_xdb/core/point_service.h"
#include "platform/log/log.h"
#include "platform/net/net.h"

#include <array>
#include <atomic>
#include <chrono>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

namespace dcs::qvxdb {

// Messages of the servers.
inline constexpr const char* kNoSocketText = "无法创建Socket";
inline constexpr const char* kBindFailedText = "地址绑定失败: %s";
inline constexpr const char* kListenFailedText = "%s 监听客户端请求失败";
inline constexpr const char* kAcceptFailedText = "Accept错误";
inline constexpr const char* kReceiveFailedText = "recv接受数据错误";
inline constexpr const char* kSendFailedText = "send发送数据错误";

// The bound of connections per slot and the deadline of a whole request (DCS_QVXDB_MAX_CONNECTIONS,
// DCS_QVXDB_IDLE_TIMEOUT_S; these are their defaults).
struct ConnectionLimits {
    std::size_t perSlot = 16;
    std::chrono::milliseconds idle = std::chrono::minutes(5);
};

class PointServer {
public:
    // `boxes` shows the start-up failures; `lines` takes the failures of connections.
    PointServer(const PointService& service, Log& boxes, Log& lines, ConnectionLimits limits = {});
    ~PointServer();
    PointServer(const PointServer&) = delete;
    PointServer& operator=(const PointServer&) = delete;

    // Listens on the slot's dotted address and port with the system's longest queue of
    // connections not yet taken (kOneShotBacklog), so that clients connecting in a burst, or while
    // the server is slow to take them, wait there with their requests; false (after its message)
    // when the socket cannot be made, bound or listened on, or the port is not 1..65535.
    bool StartServer(std::size_t slot, const ServerSlot& config);
    // Starts the slot's accepting thread.
    void ServeClients(std::size_t slot);
    // Ends everything: no thread of the server is left when it returns.
    void Stop();

    // The port a started slot listens on.
    std::uint16_t port(std::size_t slot) const;
    // Threads started and not yet joined (for tests).
    std::size_t threads() const;

private:
    struct Worker {
        std::size_t slot = 0;
        std::thread thread;
        std::atomic<bool> done{false};
        TcpStream* connection = nullptr; // while a connection is served
    };
    void spawn(std::size_t slot);
    void acceptAndServe(std::size_t slot, Worker& self);
    // Takes the connection for `self` when the slot has room; false (closed, the first refusal
    // logged) when it is full or the server stops.
    bool admit(std::size_t slot, Worker& self, TcpStream& connection, const std::string& client);
    void serve(TcpStream& connection, const std::string& client);

    const PointService& m_service;
    Log& m_boxes;
    Log& m_lines;
    ConnectionLimits m_limits;
    // Whether the slot's refusal has been logged since it was last below its bound (under m_mutex).
    std::array<bool, kServerSlots> m_refusing{};
    std::array<std::optional<TcpListener>, kServerSlots> m_listeners;
    mutable std::mutex m_mutex;
    std::list<Worker> m_workers;
    std::atomic<bool> m_stopping{false};
};

} // namespace dcs::qvxdb
