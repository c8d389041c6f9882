// Calls handed to the thread of a Qt object.
#include "platform/thread_call/thread_call.h"

#include <QObject>

#include <future>
#include <memory>
#include <mutex>
#include <utility>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define DCS_THREAD_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define DCS_THREAD_SANITIZER 1
#endif

#ifdef DCS_THREAD_SANITIZER
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace dcs {

namespace {

// Taken by every touch of a call on its way, for an instant: the handing thread puts the call in
// place under it, and whichever thread runs the call or lets it go takes the call out under it
// before it looks at anything of it, so that what the handing thread did before is seen done. It is
// never held while Qt is called or a call's code runs: Qt drops the calls still waiting when the
// application ends while it holds the lock of its event queue, and a handing thread that held this
// lock while it waited for that one would stop both.
std::mutex& handingLock()
{
    static std::mutex lock;
    return lock;
}

#ifdef DCS_THREAD_SANITIZER
// Whether this thread is in Qt's handing of a call, where the thread sanitizer does not watch it.
thread_local bool t_inQtHanding = false;
#endif

// Qt's own part of the handing goes unwatched by the thread sanitizer: Qt makes its call event on
// the handing thread and frees it on the thread that runs or drops the call, ordered by the lock of
// its event queue, which the sanitizer cannot see (Qt is not built with it); the receiving thread
// may free it before the handing thread is back. Nothing of ours is touched there. Our own code that
// Qt calls back in the handing (a HandedCall moved into Qt's slot object, or let go by Qt before
// the handing is back) is watched again (Watched), so that a race of ours there is still reported.
class UnwatchedQtHanding {
public:
    UnwatchedQtHanding()
    {
#ifdef DCS_THREAD_SANITIZER
        m_wasInQtHanding = std::exchange(t_inQtHanding, true);
        __tsan_ignore_thread_begin();
#endif
    }
    ~UnwatchedQtHanding()
    {
#ifdef DCS_THREAD_SANITIZER
        __tsan_ignore_thread_end();
        t_inQtHanding = m_wasInQtHanding;
#endif
    }
    UnwatchedQtHanding(const UnwatchedQtHanding&) = delete;
    UnwatchedQtHanding& operator=(const UnwatchedQtHanding&) = delete;

private:
#ifdef DCS_THREAD_SANITIZER
    bool m_wasInQtHanding = false;
#endif
};

// Our code called back by Qt in its handing of a call: watched again while it runs.
class Watched {
public:
    Watched()
    {
#ifdef DCS_THREAD_SANITIZER
        m_inQtHanding = std::exchange(t_inQtHanding, false);
        if (m_inQtHanding)
            __tsan_ignore_thread_end();
#endif
    }
    ~Watched()
    {
#ifdef DCS_THREAD_SANITIZER
        if (m_inQtHanding)
            __tsan_ignore_thread_begin();
        t_inQtHanding = m_inQtHanding;
#endif
    }
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;

private:
#ifdef DCS_THREAD_SANITIZER
    bool m_inQtHanding = false;
#endif
};

// A call on its way and where it stands, shared by the handing thread and the HandedCall in Qt's
// call event. What the call captured goes in our code, never inside Qt's handing: on the thread
// that ran the call, once it has run; when Qt lets the call go unrun, in the HandedCall's end once
// the handing is back, or else by the handing thread as soon as it is back from Qt.
struct Handing {
    explicit Handing(std::function<void()> handed) : call(std::move(handed)) {}

    std::function<void()> call; // under the handing lock; empty once taken to run or to go
    bool back = false;          // under the handing lock: the handing thread is back from Qt
    bool letGo = false;         // under the handing lock: Qt let the call go before that
};

// What Qt's slot object holds: the call's Handing. It gets there by moves on the handing thread,
// before Qt has the event. The slot object goes on the thread that lets it go last: the receiving
// thread once it has run or dropped the call, or the handing thread, inside Qt, when the receiving
// thread (or Qt at once) dropped the event before the handing was back; Qt's event itself is Qt's
// own (UnwatchedQtHanding).
class HandedCall {
public:
    explicit HandedCall(std::shared_ptr<Handing> handing)
    {
        Watched watched;
        std::lock_guard handed(handingLock());
        m_handing = std::move(handing);
    }
    HandedCall(HandedCall&& other) noexcept
    {
        Watched watched;
        std::lock_guard handed(handingLock());
        m_handing = std::exchange(other.m_handing, nullptr);
    }
    HandedCall(const HandedCall&) = delete;
    HandedCall& operator=(const HandedCall&) = delete;
    HandedCall& operator=(HandedCall&&) = delete;
    ~HandedCall()
    {
        Watched watched;
        std::function<void()> dropped; // goes after the lock
        std::lock_guard handed(handingLock());
        if (!m_handing)
            return;
        if (m_handing->back)
            dropped = std::exchange(m_handing->call, nullptr);
        else
            m_handing->letGo = true; // the handing thread lets it go once it is back
        m_handing.reset();
    }

    void operator()()
    {
        std::function<void()> call;
        {
            std::lock_guard handed(handingLock());
            call = std::exchange(m_handing->call, nullptr);
        }
        call();
    }

private:
    std::shared_ptr<Handing> m_handing; // under the handing lock
};

} // namespace

void postToThread(QObject& context, std::function<void()> call)
{
    const auto handing = std::make_shared<Handing>(std::move(call));
    HandedCall handed(handing);
    {
        UnwatchedQtHanding qt;
        QMetaObject::invokeMethod(&context, std::move(handed), Qt::QueuedConnection);
    }
    std::function<void()> dropped; // goes here, after the lock, when Qt let the call go meanwhile
    std::lock_guard back(handingLock());
    handing->back = true;
    if (handing->letGo)
        dropped = std::exchange(handing->call, nullptr);
}

bool runOnThread(QObject& context, std::function<void()> call)
{
    std::promise<void> ran;
    std::future<void> end = ran.get_future();
    // The promise goes with the call alone: a call dropped unrun breaks it, and the wait ends.
    postToThread(context, [call = std::move(call), ran = std::make_shared<std::promise<void>>(std::move(ran))] {
        call();
        ran->set_value();
    });
    try {
        end.get();
        return true;
    } catch (const std::future_error&) {
        return false;
    }
}

} // namespace dcs
