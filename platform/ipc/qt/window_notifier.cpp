// Reads a window class's socket in the Qt event loop.
#include "platform/ipc/qt/window_notifier.h"

namespace dcs::ipc {

WindowNotifier::WindowNotifier(std::string className, QObject* parent)
    : QObject(parent), m_class(std::move(className)), m_notifier(m_class.fd(), QSocketNotifier::Read)
{
    connect(&m_notifier, &QSocketNotifier::activated, this, &WindowNotifier::readPending);
}

void WindowNotifier::readPending()
{
    while (auto message = m_class.receive()) {
        if (message->name == kActivate)
            emit activateRequested(showModeOf(*message));
        emit messageReceived(*message);
    }
}

} // namespace dcs::ipc
