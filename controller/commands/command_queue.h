// The queue between the command connections and the command processor: whole frames in arrival
// order, each with the connection it came from. Connection threads append, the scan takes the
// whole batch at its start; both under the controller lock. At most 10000 bytes wait at once.
#pragma once

#include "platform/bytes/bytes.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace dcs::controller {

struct QueuedFrame {
    Bytes bytes;
    std::uint32_t connection = 0;
};

class CommandQueue {
public:
    static constexpr std::size_t kPendingLimit = 10000;

    // `lock` is the controller lock, which guards the queue.
    explicit CommandQueue(std::mutex& lock) : m_lock(lock) {}

    // Appends one whole frame, taking the lock. false (nothing queued) when the bytes waiting and
    // the frame's would pass the limit.
    bool append(QueuedFrame frame);
    // Takes every waiting frame; the caller holds the lock.
    std::vector<QueuedFrame> takeLocked();
    // Bytes waiting; the caller holds the lock.
    std::size_t pendingLocked() const { return m_pending; }

    // Frames appended since construction; waits until at least `count` or the timeout.
    bool waitForAppended(std::uint64_t count, std::chrono::milliseconds timeout);
    std::uint64_t appended();

private:
    std::mutex& m_lock;
    std::vector<QueuedFrame> m_frames;
    std::size_t m_pending = 0;

    std::mutex m_countMutex;
    std::condition_variable m_counted;
    std::uint64_t m_appended = 0;
};

} // namespace dcs::controller
