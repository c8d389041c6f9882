// Stop signals of a window program carried into its event loop through a pipe.
#include "platform/ui/orderly_stop.h"

#include "platform/process/stop_signals.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>

#include <array>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace dcs::ui {
namespace {

bool stopSignalsHeld()
{
    sigset_t now;
    sigemptyset(&now);
    ::pthread_sigmask(SIG_BLOCK, nullptr, &now);
    for (const int s : takenStopSignals())
        if (sigismember(&now, s) != 1)
            return false;
    return true;
}

void setStopActions(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : takenStopSignals())
        ::sigaction(s, &action, nullptr);
}

std::atomic<int> g_writeEnd{-1};
// Handlers at work now. A stop signal is taken on any thread that lets it through (Qt starts
// threads of its own after the orderly stop is in place): the teardown closes the pipe only once
// no handler that took the write end before it was withdrawn is still writing to it.
std::atomic<int> g_handlersAtWork{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void onStopSignal(int signal)
{
    const int saved = errno;
    g_handlersAtWork.fetch_add(1);
    const int fd = g_writeEnd.load();
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(signal);
        [[maybe_unused]] const auto n = ::write(fd, &byte, 1);
    }
    g_handlersAtWork.fetch_sub(1);
    errno = saved;
}

class StopWatcher : public QObject {
public:
    explicit StopWatcher(std::function<void(int)> onStop) : onStop_(std::move(onStop))
    {
        if (g_writeEnd.load() >= 0)
            throw std::logic_error("installOrderlyStop: already installed");
        if (!stopSignalsHeld())
            throw std::logic_error("installOrderlyStop: the stop signals were not held from the start (holdStopSignals)");
        if (::pipe2(fds_.data(), O_CLOEXEC | O_NONBLOCK) != 0)
            throw std::runtime_error("installOrderlyStop: no pipe");
        g_writeEnd.store(fds_[1]);
        notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read, this);
        QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { take(); });
        setStopActions(onStopSignal);
        // A stop held since the start is handled now, and reaches the event loop like any other.
        const sigset_t stop = stopSignalSet();
        ::pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
    }

    ~StopWatcher() override
    {
        // The teardown: a further stop waits, and is then dropped (not the default action, which
        // would end the program by the signal half-way through its end).
        holdStopSignals();
        setStopActions(SIG_IGN);
        g_writeEnd.store(-1);
        while (g_handlersAtWork.load() != 0)
            std::this_thread::yield();
        delete notifier_;
        ::close(fds_[0]);
        ::close(fds_[1]);
    }

    StopWatcher(const StopWatcher&) = delete;
    StopWatcher& operator=(const StopWatcher&) = delete;

private:
    void take()
    {
        unsigned char bytes[16];
        ssize_t n = 0;
        int first = 0;
        while ((n = ::read(fds_[0], bytes, sizeof bytes)) > 0)
            if (first == 0)
                first = bytes[0];
        if (first != 0)
            onStop_(first);
    }

    std::function<void(int)> onStop_;
    std::array<int, 2> fds_{-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

// The stop signals that came while a program was being started (bit n for signal n).
std::atomic<unsigned> g_arrivedDuringStart{0};
static_assert(std::atomic<unsigned>::is_always_lock_free);

extern "C" void keepStopSignal(int signal)
{
    g_arrivedDuringStart.fetch_or(1u << signal);
}

std::mutex g_starting;

// A stop waits for the handlers on the stack (the window thread's own).
bool g_stopPending = false;

} // namespace

void holdStopSignals()
{
    const sigset_t stop = stopSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &stop, nullptr);
}

std::unique_ptr<QObject> installOrderlyStop(std::function<void(int signal)> onStop)
{
    return std::make_unique<StopWatcher>(std::move(onStop));
}

bool startWithStopSignalsReset(const std::function<bool()>& start)
{
    const std::lock_guard one(g_starting);
    const sigset_t stop = stopSignalSet();
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &stop, &before);
    // A forked child inherits this thread's mask and the actions, and its exec sets caught signals
    // to their default actions: the stop signals are let through here, caught by a handler that
    // keeps them.
    // A stop signal ignored at this program's start is left as it is, ignored for the child too.
    g_arrivedDuringStart.store(0);
    const std::vector<int> taken = takenStopSignals();
    std::array<struct sigaction, kStopSignals.size()> was{};
    struct sigaction keep {};
    keep.sa_handler = keepStopSignal;
    sigemptyset(&keep.sa_mask);
    keep.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < taken.size(); ++i)
        ::sigaction(taken[i], &keep, &was[i]);
    ::pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
    const auto restore = [&] {
        ::pthread_sigmask(SIG_BLOCK, &stop, nullptr);
        for (std::size_t i = 0; i < taken.size(); ++i)
            ::sigaction(taken[i], &was[i], nullptr);
        // A stop that came meanwhile is sent again, to be taken as this program takes it now.
        const unsigned arrived = g_arrivedDuringStart.exchange(0);
        for (const int s : taken)
            if ((arrived & (1u << s)) != 0)
                ::kill(::getpid(), s);
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    };
    try {
        const bool started = start();
        restore();
        return started;
    } catch (...) {
        restore();
        throw;
    }
}

bool handlerLoopRunning()
{
    return QThread::currentThread()->loopLevel() > 1;
}

bool stopPending()
{
    return g_stopPending;
}

StartupStop::StartupStop(std::function<void(int signal)> onStop) : m_onStop(std::move(onStop))
{
    m_watcher = installOrderlyStop([this](int signal) {
        if (m_started && m_afterLoop == 0 && !handlerLoopRunning()) {
            m_onStop(signal);
            return;
        }
        if (m_started) {
            // Taken from a loop that a handler runs (a box, a dialog, a delivery's wait, whatever
            // it lets through): the window it works in must outlive it.
            if (m_afterLoop == 0)
                m_afterLoop = signal;
            g_stopPending = true;
            QCoreApplication::exit(0);
            return;
        }
        if (m_stopSignal == 0)
            m_stopSignal = signal;
        QCoreApplication::exit(1); // the loop of the box or dialog in hand
    });
}

StartupStop::~StartupStop()
{
    g_stopPending = false;
}

int StartupStop::exec()
{
    const int status = QCoreApplication::exec();
    takeStopAfterLoop();
    return status;
}

void StartupStop::takeStopAfterLoop()
{
    const int signal = std::exchange(m_afterLoop, 0);
    if (signal == 0)
        return;
    m_onStop(signal);
    g_stopPending = false;
}

int runUntilMainWindowGone(const std::function<QWidget*()>& start)
{
    QPointer<QWidget> frame;
    StartupStop stop([&frame](int) {
        if (frame)
            frame->close();
    });
    QWidget* started = start();
    if (stop.stopSignal() != 0)
        return 1;
    if (!started)
        return 0;
    frame = started;
    QObject::connect(started, &QObject::destroyed, QCoreApplication::instance(), &QCoreApplication::quit);
    stop.started();
    return stop.exec();
}

} // namespace dcs::ui
