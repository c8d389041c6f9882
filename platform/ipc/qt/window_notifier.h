// The owner's end of a window class in a Qt program: the class's socket read through a socket
// notifier, each message handed on as a signal in the event loop.
#pragma once

#include "platform/ipc/window_socket.h"

#include <QObject>
#include <QSocketNotifier>

#include <string>

Q_DECLARE_METATYPE(dcs::ipc::WindowMessage)

namespace dcs::ipc {

class WindowNotifier : public QObject {
    Q_OBJECT
public:
    // Takes the class; throws IpcError as WindowClass does.
    explicit WindowNotifier(std::string className, QObject* parent = nullptr);

    const WindowClass& windowClass() const { return m_class; }

signals:
    void messageReceived(const dcs::ipc::WindowMessage& message);
    // A later start asked the window to come to the front (a kActivate message).
    void activateRequested(dcs::ipc::ShowMode mode);

private:
    void readPending();

    WindowClass m_class;
    QSocketNotifier m_notifier;
};

} // namespace dcs::ipc
