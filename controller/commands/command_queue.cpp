/*
 * Passes whole frames from the connection threads to the scan. The controller lock guards the
 * frames and their byte total, while the running count has its own mutex, so waiting on it takes
 * no controller lock.
 */
#include "controller/commands/command_queue.h"

namespace dcs::controller {

bool CommandQueue::append(QueuedFrame frame)
{
    {
        std::lock_guard l(m_lock);
        // The subtraction cannot wrap, as m_pending never passes the limit: with 9990 bytes
        // waiting, 10 more fit and 11 are refused.
        if (frame.bytes.size() > kPendingLimit - m_pending)
            return false;
        m_pending += frame.bytes.size();
        m_frames.push_back(std::move(frame));
    }
    {
        std::lock_guard l(m_countMutex);
        ++m_appended;
    }
    m_counted.notify_all();
    return true;
}

std::vector<QueuedFrame> CommandQueue::takeLocked()
{
    std::vector<QueuedFrame> batch;
    batch.swap(m_frames);
    m_pending = 0;
    return batch;
}

bool CommandQueue::waitForAppended(std::uint64_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock l(m_countMutex);
    return m_counted.wait_for(l, timeout, [&] { return m_appended >= count; });
}

std::uint64_t CommandQueue::appended()
{
    std::lock_guard l(m_countMutex);
    return m_appended;
}

} // namespace dcs::controller
