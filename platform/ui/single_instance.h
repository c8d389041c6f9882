// One running copy of a window program: its main window publishes its class name in the program's
// profile (section "Initialization", value "ClassName" under "Local KR7700 DCS") and owns that
// class; a later start finds the window there, asks it to come to the front and ends.
#pragma once

#include "platform/ipc/qt/window_notifier.h"
#include "platform/ipc/window_message.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace dcs::ui {

inline constexpr std::string_view kRegistryKey = "Local KR7700 DCS";

// The class name the program's main window published (default "None").
std::string publishedClassName(std::string_view application);

// A start while the program runs: asks the running window to show itself in `mode` and returns
// true (the caller ends); false when no window of the published class exists.
bool activateRunningInstance(std::string_view application, ipc::ShowMode mode);

// Brings a window to the front in `mode`.
void bringToFront(QWidget& window, ipc::ShowMode mode);

// The main window takes its class: owns it, publishes the name under the program's profile and
// comes to the front when a later start asks. Throws ipc::IpcError when a running program owns
// the class. The window's other messages arrive through the notifier's messageReceived.
std::unique_ptr<ipc::WindowNotifier> publishMainWindow(std::string_view application, const std::string& className,
                                                       QWidget& window);
// The same, with the window's other messages handed to `onMessage`.
std::unique_ptr<ipc::WindowNotifier> publishMainWindow(std::string_view application, const std::string& className,
                                                       QWidget& window,
                                                       std::function<void(const ipc::WindowMessage&)> onMessage);

} // namespace dcs::ui
