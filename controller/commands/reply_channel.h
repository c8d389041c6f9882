// Reply lines to the simulator host: outcomes of long operations (state-file saves and loads,
// failed deletions) as batches of text lines, each batch on one TCP connection to port 7906 of
// the simulator host, every line GBK and followed by one zero byte; the connection is closed
// after the last line and nothing is read from it.
//
// A caller builds its batch whole ("BEGIN", lines, "END") and hands it over in one call, so
// batches of different threads never mix. One sender thread delivers the batches in order;
// a batch whose host cannot be reached in four attempts is dropped.
#pragma once

#include "platform/net/net.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace dcs::controller {

inline constexpr std::uint16_t kReplyPort = 7906;
// A line slot holds 299 bytes and its terminating zero.
inline constexpr std::size_t kReplyLineBytes = 299;
inline constexpr std::size_t kReplyBatchLines = 500;
// The line put between "BEGIN" and "END" of a batch that has nothing else.
inline constexpr std::string_view kReplySuccessLine = "读取操作成功完成!";

// `gbk` cut to at most `limit` bytes without splitting a two-byte character.
std::string cutGbk(std::string_view gbk, std::size_t limit = kReplyLineBytes);

// The batches as they go on the wire (GBK lines): at most 500 lines each, the success line put
// into a batch of just "BEGIN" and "END", every line cut to 299 bytes.
std::vector<std::vector<std::string>> replyBatches(const std::vector<std::string>& utf8Lines);

class ReplyChannel {
public:
    // `host`: the simulator host address (dotted); an empty or unusable one sends nothing.
    explicit ReplyChannel(const std::string& host, std::uint16_t port = kReplyPort);
    ~ReplyChannel();
    ReplyChannel(const ReplyChannel&) = delete;
    ReplyChannel& operator=(const ReplyChannel&) = delete;

    // Hands over one batch of UTF-8 lines; returns at once.
    void send(const std::vector<std::string>& lines);
    // Ends the sender thread; batches not yet sent are dropped.
    void stop();
    // Waits until every batch handed over has been sent or dropped; false on timeout.
    bool waitIdle(std::chrono::milliseconds timeout);

private:
    void run();
    void deliver(const std::vector<std::string>& batch);

    std::optional<Endpoint> m_to;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::vector<std::string>> m_batches;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace dcs::controller
