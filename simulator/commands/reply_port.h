// The reply port of a simulator link (TCP 7906): the controllers connect, send their reply lines
// and close. Connections are served by a bounded pool: at most 16 at once, 16 more wait up to 2 s
// for a place, and one that gets none is closed with a line in the message list that says from
// where, followed by the lines it had sent by then. A connection that ends no line for the idle
// time (DCS_REPLY_IDLE_TIMEOUT_S, 300 s by default) is closed with a line too; one that keeps
// sending lines keeps its place. Peers that are not heard are closed unread.
#pragma once

#include "platform/net/connection_pool.h"
#include "platform/net/net.h"
#include "simulator/commands/reply_lines.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace dcs::simulator {

// Lines of the message list about the port's connections (%s: the peer's address and port).
inline constexpr const char* kReplyRefusedFullText = "拒绝了来自%s的回复连接(%zu个连接正在接收,%zu个在等待)";
inline constexpr const char* kReplyRefusedNoPlaceText = "拒绝了来自%s的回复连接(%zu个连接正在接收,%s秒内没有空位)";
inline constexpr const char* kReplyRefusedClosingText = "拒绝了来自%s的回复连接(程序正在关闭)";
// Put after a refusal when the connection had sent lines, which follow it.
inline constexpr const char* kReplyRefusedLinesText = ",收到的%zu行如下";
// The same, when the connection had sent more than is read of a refused one.
inline constexpr const char* kReplyRefusedFirstLinesText = ",收到的前%zu行如下(其余未读)";
inline constexpr const char* kReplyIdleText = "关闭了来自%s的回复连接(%s秒未收到一行)";

struct ReplyPortLimits {
    ConnectionLimits connections;
    std::chrono::milliseconds idle = std::chrono::minutes(5);
    // The defaults with the idle time of the setting.
    static ReplyPortLimits fromSettings();
};

struct ReplyPortHooks {
    ReplyLineRules rules;
    // Whether the lines of `peer` are taken; any other peer is closed unread. Called on the
    // acceptor's thread.
    std::function<bool(const Endpoint& peer)> heard;
    // Puts one line (UTF-8) into the message list; called from any of the port's threads.
    std::function<void(const std::string& line)> show;
};

class ReplyPort : private ConnectionHandler {
public:
    ReplyPort(ReplyPortHooks hooks, ReplyPortLimits limits) : m_hooks(std::move(hooks)), m_limits(limits) {}
    ~ReplyPort() override { stop(); }
    ReplyPort(const ReplyPort&) = delete;
    ReplyPort& operator=(const ReplyPort&) = delete;

    // Starts the acceptor on a listening socket.
    void start(TcpListener listener);
    // Ends the acceptor and every connection, and closes the listening socket.
    void stop();
    std::uint16_t port() const { return m_pool ? m_pool->port() : 0; }

private:
    bool allowed(const Endpoint& peer) override;
    void serve(TcpStream& stream, const Endpoint& peer) override;
    void refused(TcpStream& stream, const Endpoint& peer, const Refusal& why) override;
    void acceptFailed(int error) override;
    void showLines(const std::vector<std::string>& gbkLines);

    ReplyPortHooks m_hooks;
    ReplyPortLimits m_limits;
    std::unique_ptr<ConnectionPool> m_pool;
    std::thread m_acceptor;
};

} // namespace dcs::simulator
