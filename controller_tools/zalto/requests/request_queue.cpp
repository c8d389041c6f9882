// The waiting remote requests.
#include "controller_tools/zalto/requests/request_queue.h"

#include <string>

namespace dcs::zalto {

namespace {

// A drain runs from the window thread's loop, and once more from the loop of the one box that a
// request's handling may open.
constexpr int kMaxDepth = 2;

} // namespace

RequestQueue::RequestQueue(Handle handle, Wake wake, Log& log)
    : m_handle(std::move(handle)), m_wake(std::move(wake)), m_log(log)
{
}

void RequestQueue::push(Bytes received)
{
    bool firstDrop = false;
    {
        std::lock_guard lock(m_mutex);
        ++m_received;
        if (m_waiting.size() == kBound) {
            m_waiting.pop_front();
            firstDrop = m_dropped++ == m_droppedReported;
        }
        m_waiting.push_back(std::move(received));
    }
    if (firstDrop)
        m_log.message("Zalto: more than " + std::to_string(kBound) +
                      " remote requests wait while the manager is busy; the oldest are dropped");
    m_wake(*this);
}

void RequestQueue::drain()
{
    if (m_stopped || m_depth == kMaxDepth)
        return;
    ++m_depth;
    while (!m_stopped) {
        Bytes next;
        bool more = false;
        {
            std::lock_guard lock(m_mutex);
            if (m_waiting.empty()) {
                m_droppedReported = m_dropped; // the next drop begins a new line
                break;
            }
            next = std::move(m_waiting.front());
            m_waiting.pop_front();
            more = !m_waiting.empty();
        }
        ++m_handled;
        // Once more for the requests behind this one: should its handling open a box, the box's
        // loop serves them. (A loop run inside a handler of posted events need not take those
        // posted before that handler began.)
        if (more)
            m_wake(*this);
        m_handle(next);
    }
    --m_depth;
}

void RequestQueue::stop()
{
    m_stopped = true;
    std::lock_guard lock(m_mutex);
    m_waiting.clear();
}

std::size_t RequestQueue::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

std::size_t RequestQueue::dropped() const
{
    std::lock_guard lock(m_mutex);
    return m_dropped;
}

} // namespace dcs::zalto
