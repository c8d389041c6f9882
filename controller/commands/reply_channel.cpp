/*
 * Queues reply batches and sends them from one background thread, so callers never wait for the
 * network. One mutex guards the queue and both flags. Producers, the sender and waitIdle share a
 * single condition variable, which is why each change wakes all waiters.
 */
#include "controller/commands/reply_channel.h"

#include "platform/text/text.h"

namespace dcs::controller {

namespace {

// An unreachable host can hold the sender for about 4 x (500 + 5) ms, or 2 s, per batch.
constexpr int kConnectAttempts = 4;
constexpr std::chrono::milliseconds kConnectTimeout{500};
constexpr std::chrono::milliseconds kAttemptPause{5};

} // namespace

std::string cutGbk(std::string_view gbk, std::size_t limit) { return std::string(gbkWholePrefix(gbk, limit)); }

// Splits by position alone: 1001 lines give batches of 500, 500 and 1.
std::vector<std::vector<std::string>> replyBatches(const std::vector<std::string>& utf8Lines)
{
    std::vector<std::vector<std::string>> out;
    for (std::size_t i = 0; i < utf8Lines.size(); i += kReplyBatchLines) {
        std::vector<std::string> batch;
        for (std::size_t j = i; j < utf8Lines.size() && j < i + kReplyBatchLines; ++j)
            batch.push_back(cutGbk(utf8ToGbk(utf8Lines[j])));
        if (batch.size() == 2 && batch[1] == "END")
            batch.insert(batch.begin() + 1, utf8ToGbk(kReplySuccessLine));
        out.push_back(std::move(batch));
    }
    return out;
}

ReplyChannel::ReplyChannel(const std::string& host, std::uint16_t port)
{
    if (const auto a = host.empty() ? std::nullopt : parseAddress(host))
        m_to = Endpoint{*a, port};
    // Started last, because run uses the other members at once. m_to does not change afterwards,
    // so deliver reads it without the lock.
    m_thread = std::thread([this] { run(); });
}

ReplyChannel::~ReplyChannel() { stop(); }

void ReplyChannel::send(const std::vector<std::string>& lines)
{
    auto batches = replyBatches(lines);
    {
        std::lock_guard l(m_mutex);
        // A batch queued after stop would never leave the queue, and waitIdle would then run into
        // its timeout.
        if (m_stopping || !m_to)
            return;
        for (auto& b : batches)
            m_batches.push_back(std::move(b));
    }
    m_changed.notify_all();
}

void ReplyChannel::stop()
{
    {
        std::lock_guard l(m_mutex);
        m_stopping = true;
        m_batches.clear();
    }
    m_changed.notify_all();
    // A delivery under way is not interrupted, so the join waits for it. The joinable test lets
    // the destructor call stop again after an explicit stop.
    if (m_thread.joinable())
        m_thread.join();
}

bool ReplyChannel::waitIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock l(m_mutex);
    // An empty queue is not enough: the batch being sent has already left it, and m_busy stands
    // for that one.
    return m_changed.wait_for(l, timeout, [this] { return m_batches.empty() && !m_busy; });
}

void ReplyChannel::run()
{
    std::unique_lock l(m_mutex);
    while (true) {
        m_changed.wait(l, [this] { return m_stopping || !m_batches.empty(); });
        if (m_stopping)
            return;
        auto batch = std::move(m_batches.front());
        m_batches.pop_front();
        m_busy = true;
        // Unlocked during delivery so that send can go on queuing while the network is slow.
        l.unlock();
        deliver(batch);
        l.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}

void ReplyChannel::deliver(const std::vector<std::string>& batch)
{
    std::optional<TcpStream> stream;
    for (int attempt = 0; attempt < kConnectAttempts && !stream; ++attempt) {
        try {
            stream = TcpStream::connect(*m_to, kConnectTimeout);
        } catch (const NetError&) {
        }
        std::this_thread::sleep_for(kAttemptPause);
    }
    if (!stream)
        return; // the host is not there: the batch is lost
    // A failed write gives up the rest of the batch; it is not sent again.
    for (const std::string& line : batch) {
        ByteView text(reinterpret_cast<const std::uint8_t*>(line.c_str()), line.size() + 1); // with its zero
        if (!stream->sendAll(text))
            return;
    }
}

} // namespace dcs::controller
