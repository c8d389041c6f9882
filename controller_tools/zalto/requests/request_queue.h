// Remote requests and the manager's message boxes. A box runs an event loop of its own until the
// user closes it; a request acted on inside that loop could open the next box inside the first,
// and a peer that keeps sending failing requests would stack boxes until the stack ends. So the
// requests wait here and are acted on one at a time, never while a box is open: at most one box
// is open at any time, and the waiting requests are taken in order once it closes. Beyond the
// bound the oldest waiting request is dropped; each time requests were dropped one log line says
// how many.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/log/log.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace dcs::zalto {

class RequestQueue {
public:
    static constexpr std::size_t kBound = 64;
    // Acts on one request (the window thread).
    using Handle = std::function<void(ByteView received)>;
    // Asks the window thread to call the queue's drain() soon; called from any thread.
    using Wake = std::function<void(RequestQueue&)>;

    // `log` takes the line about dropped requests (a log without boxes).
    RequestQueue(Handle handle, Wake wake, Log& log);

    // Any thread: one connection's bytes wait for the window thread.
    void push(Bytes received);
    // The window thread: acts on the waiting requests in order, unless a box is open or a request
    // is being acted on already (a box's own loop calls this too).
    void drain();
    // The window thread: nothing more is acted on (the manager is ending).
    void stop();

    // The boxes of the manager's log (the window thread).
    void boxOpened();
    void boxClosed();
    bool boxOpen() const { return m_openBoxes > 0; }

    // Requests received, acted on and dropped so far.
    std::size_t received() const;
    std::size_t handled() const { return m_handled; }
    std::size_t dropped() const;

private:
    Handle m_handle;
    Wake m_wake;
    Log& m_log;
    mutable std::mutex m_mutex;
    std::deque<Bytes> m_waiting;
    std::size_t m_received = 0;
    std::size_t m_dropped = 0;
    std::size_t m_droppedReported = 0;
    // Window thread only.
    int m_openBoxes = 0;
    bool m_draining = false;
    bool m_stopped = false;
    std::size_t m_handled = 0;
};

// The manager's log as the requests see it: every message box or question it shows holds the
// waiting requests until it closes.
class RequestHoldingLog : public Log {
public:
    RequestHoldingLog(Log& boxes, RequestQueue& queue) : m_boxes(boxes), m_queue(queue) {}
    void Show(const Message& message) override;
    Answer Ask(const Message& message, Buttons buttons) override;

private:
    Log& m_boxes;
    RequestQueue& m_queue;
};

} // namespace dcs::zalto
