// Stop signals of a window program carried into its event loop through a pipe.
#include "platform/ui/orderly_stop.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <array>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace dcs::ui {
namespace {

constexpr std::array kStopSignals{SIGTERM, SIGINT, SIGHUP};

std::atomic<int> g_writeEnd{-1};

extern "C" void onStopSignal(int signal)
{
    const int saved = errno;
    const int fd = g_writeEnd.load();
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(signal);
        [[maybe_unused]] const auto n = ::write(fd, &byte, 1);
    }
    errno = saved;
}

class StopWatcher : public QObject {
public:
    explicit StopWatcher(std::function<void(int)> onStop) : onStop_(std::move(onStop))
    {
        if (g_writeEnd.load() >= 0)
            throw std::logic_error("installOrderlyStop: already installed");
        if (::pipe2(fds_.data(), O_CLOEXEC | O_NONBLOCK) != 0)
            throw std::runtime_error("installOrderlyStop: no pipe");
        g_writeEnd.store(fds_[1]);
        notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read, this);
        QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { take(); });
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int s : kStopSignals)
            ::sigaction(s, &action, nullptr);
    }

    ~StopWatcher() override
    {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        for (const int s : kStopSignals)
            ::sigaction(s, &action, nullptr);
        g_writeEnd.store(-1);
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

} // namespace

std::unique_ptr<QObject> installOrderlyStop(std::function<void(int signal)> onStop)
{
    return std::make_unique<StopWatcher>(std::move(onStop));
}

StartupStop::StartupStop(std::function<void(int signal)> onStop) : m_onStop(std::move(onStop))
{
    m_watcher = installOrderlyStop([this](int signal) {
        if (m_started) {
            m_onStop(signal);
            return;
        }
        if (m_stopSignal == 0)
            m_stopSignal = signal;
        QCoreApplication::exit(1); // the loop of the box or dialog in hand
    });
}

StartupStop::~StartupStop() = default;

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
    return QCoreApplication::exec();
}

} // namespace dcs::ui
