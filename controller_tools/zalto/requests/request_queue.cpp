// The waiting remote requests and the boxes that hold them.
#include "controller_tools/zalto/requests/request_queue.h"

#include <string>

namespace dcs::zalto {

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
                      " remote requests wait for a message box to close; the oldest are dropped");
    m_wake(*this);
}

void RequestQueue::drain()
{
    if (m_draining || m_stopped)
        return;
    m_draining = true;
    while (!m_stopped && m_openBoxes == 0) {
        Bytes next;
        {
            std::lock_guard lock(m_mutex);
            if (m_waiting.empty()) {
                m_droppedReported = m_dropped; // the next drop begins a new line
                break;
            }
            next = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
        ++m_handled;
        m_handle(next);
    }
    m_draining = false;
}

void RequestQueue::stop()
{
    m_stopped = true;
    std::lock_guard lock(m_mutex);
    m_waiting.clear();
}

void RequestQueue::boxOpened() { ++m_openBoxes; }

void RequestQueue::boxClosed()
{
    if (m_openBoxes == 0 || --m_openBoxes > 0 || m_draining)
        return;
    bool waiting = false;
    {
        std::lock_guard lock(m_mutex);
        waiting = !m_waiting.empty();
    }
    if (waiting)
        m_wake(*this); // taken after the command that showed the box has finished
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

namespace {

// Counts a box as open for as long as it lives.
class OpenBox {
public:
    explicit OpenBox(RequestQueue& queue) : m_queue(queue) { m_queue.boxOpened(); }
    ~OpenBox() { m_queue.boxClosed(); }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;

private:
    RequestQueue& m_queue;
};

} // namespace

void RequestHoldingLog::Show(const Message& message)
{
    const OpenBox box(m_queue);
    m_boxes.Show(message);
}

Answer RequestHoldingLog::Ask(const Message& message, Buttons buttons)
{
    const OpenBox box(m_queue);
    return m_boxes.Ask(message, buttons);
}

} // namespace dcs::zalto
