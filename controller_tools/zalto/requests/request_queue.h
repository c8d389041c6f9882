// Remote requests on their way to the window thread: the request port's thread puts each
// connection's bytes here, and the window thread acts on them in order, one at a time, from its
// event loop. That loop also runs inside the manager's message boxes, so the requests are served
// while a box is open, also behind a request whose failure opened it (a box that nobody closes at
// an unattended station holds nothing; OneBoxLog keeps a second box from opening inside it).
// Requests wait only while the window thread is busy with a command (a start-all pauses a second
// after each start); beyond the bound the oldest waiting request is dropped, and each run of drops
// has one log line.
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
    // The window thread: acts on the waiting requests in order. Called from the loop of a box that
    // a request's handling opened, it goes on with the requests behind that one; the handling of
    // that one then ends when the box closes. It goes no deeper than that one box.
    void drain();
    // The window thread: nothing more is acted on (the manager is ending).
    void stop();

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
    int m_depth = 0;
    bool m_stopped = false;
    std::size_t m_handled = 0;
};

} // namespace dcs::zalto
