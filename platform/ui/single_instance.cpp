// The single-instance test and the main window's class.
#include "platform/ui/single_instance.h"

#include "platform/ipc/window_socket.h"
#include "platform/registry/registry.h"

#include <QPointer>

namespace dcs::ui {

std::string publishedClassName(std::string_view application)
{
    // A program that has published nothing reads as "None", which activateRunningInstance looks up
    // like any other class name.
    return registry::profileString(kRegistryKey, application, "Initialization", "ClassName", "None");
}

bool activateRunningInstance(std::string_view application, ipc::ShowMode mode)
{
    return ipc::activateExisting(publishedClassName(application), mode);
}

void bringToFront(QWidget& window, ipc::ShowMode mode)
{
    switch (mode) {
    case ipc::ShowMode::Maximized:
        window.showMaximized();
        break;
    case ipc::ShowMode::Restored:
        window.showNormal();
        break;
    case ipc::ShowMode::Foreground:
        // Only a minimised window needs showNormal here; show() leaves a maximised one maximised,
        // where showNormal would shrink it.
        if (window.isMinimized())
            window.showNormal();
        else
            window.show();
        break;
    case ipc::ShowMode::Hidden:
        // Kept hidden; what activation means to it the program takes from activateRequested.
        window.hide();
        // Returns before raise and activateWindow, which are meant for a window on show.
        return;
    }
    window.raise();
    window.activateWindow();
}

std::unique_ptr<ipc::WindowNotifier> publishMainWindow(std::string_view application, const std::string& className,
                                                       QWidget& window)
{
    // Comes before the profile is written: when the class is already owned this throws, and the
    // published name stays as it was.
    auto notifier = std::make_unique<ipc::WindowNotifier>(className);
    registry::writeProfileString(kRegistryKey, application, "Initialization", "ClassName", className);
    // With the window as context the connection ends when the window is destroyed, and the
    // QPointer covers a window already gone. The caller must keep the returned notifier, as
    // destroying it ends the connection too.
    QObject::connect(notifier.get(), &ipc::WindowNotifier::activateRequested, &window,
                     [w = QPointer<QWidget>(&window)](ipc::ShowMode mode) {
                         if (w)
                             bringToFront(*w, mode);
                     });
    return notifier;
}

std::unique_ptr<ipc::WindowNotifier> publishMainWindow(std::string_view application, const std::string& className,
                                                       QWidget& window,
                                                       std::function<void(const ipc::WindowMessage&)> onMessage)
{
    auto notifier = publishMainWindow(application, className, window);
    // Connected only after the class is owned and published, again with the window as context, so
    // onMessage is not called once the window is destroyed.
    QObject::connect(notifier.get(), &ipc::WindowNotifier::messageReceived, &window, std::move(onMessage));
    return notifier;
}

} // namespace dcs::ui
