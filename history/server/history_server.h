// The history request server: one thread that takes the requests on the request port (700) one
// connection at a time, answers each from the history files and delivers the reply by connecting
// back to the requester on the request's reply port (710 to 760).
//
// Every wait is bounded: a request must be complete within the receive time-out (a requester that
// connects and sends nothing delays the next one by that much only), and the reply's connection
// and sends have their own time-outs (a requester that does not listen, or never reads, gets
// nothing and the next request is served). A request that is unknown, longer than 100 bytes,
// announces more points than it carries or than its command allows, or asks for an invalid step
// is closed and logged, and nothing connects back. The messages of the answers go to the log;
// nothing waits for an operator. Any requester is answered: the protocol names no peer.
#pragma once

#include "history/files/history_paths.h"
#include "platform/log/log.h"
#include "platform/net/net.h"
#include "protocol/history_request.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

namespace dcs::history {

inline constexpr const char* kSocketFailMessage = "Socket Fail to Create";

struct HistoryServerOptions {
    protocol::HistoryPorts ports;
    std::uint32_t listenAddress = 0; // all interfaces
    int backlog = kOneShotBacklog;
    Millis receiveTimeout{3000};
    Millis connectTimeout{3000};
    Millis sendTimeout{3000};
};

class HistoryServer {
public:
    HistoryServer(HistoryFolders folders, Log& log, HistoryServerOptions options = {});
    ~HistoryServer();
    HistoryServer(const HistoryServer&) = delete;
    HistoryServer& operator=(const HistoryServer&) = delete;

    // Binds the request port on the calling thread and starts the server thread. When the port
    // cannot be bound: a line naming the port (and, below 1024, the capability it needs) and false;
    // the caller shows "Socket Fail to Create".
    bool Start();
    // Ends the server thread after the request in hand and joins it.
    void Stop();
    bool running() const { return m_thread.joinable(); }
    // The bound request port (the option's, or the system's choice for 0).
    std::uint16_t requestPort() const { return m_port; }

    // Receives one request from an accepted connection: nothing (with the reason) when it is not
    // complete within the time-out, the peer closes first, or it is refused.
    static std::optional<protocol::HistoryRequest> ReceiveRequest(TcpStream& connection, Millis timeout,
                                                                  std::string& why);

private:
    void Run();
    void Serve(TcpStream& connection);

    // The handlers: each computes its answer and delivers it to `peer`.
    void ReplyShiftValues(const protocol::HistoryRequest& r, std::uint32_t peer);
    void ReplyDayValues(const protocol::HistoryRequest& r, std::uint32_t peer);
    void ReplyMonthValues(const protocol::HistoryRequest& r, std::uint32_t peer);
    void ReplyYearValues(const protocol::HistoryRequest& r, std::uint32_t peer);
    void ReplyInstantValues(const protocol::HistoryRequest& r, std::uint32_t peer);
    void ReplyRecallValues(const protocol::HistoryRequest& r, std::uint32_t peer);
    void ReplyTrendValues(const protocol::HistoryRequest& r, std::uint32_t peer);
    void ReplyAlarmHistory(const protocol::HistoryRequest& r, std::uint32_t peer);

    void ReplyReportValues(const protocol::HistoryRequest& r, std::uint32_t peer);
    // Connects to the peer's reply port and sends the reply, as it is or (trend and alarm bodies)
    // as the length word and pieces.
    void Deliver(const protocol::HistoryRequest& r, std::uint32_t peer, const std::optional<Bytes>& reply,
                 const std::string& error, bool inPieces);

    HistoryFolders m_folders;
    Log& m_log;
    HistoryServerOptions m_options;
    TcpListener m_listener;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Sends a trend or alarm body: its length word, then pieces of 1024 bytes, then the rest, each in
// one send within `timeout`. False when a send fails or times out.
bool sendHistoryBody(TcpStream& stream, ByteView body, Millis timeout);

} // namespace dcs::history
