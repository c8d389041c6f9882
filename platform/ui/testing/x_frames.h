// Where the X server has top-level windows, for the window tests that run under a window manager
// (tools/with_window_manager.sh): a window's client area and the frame the manager put around it,
// read from the server with xwininfo, not from the toolkit.
#pragma once

#include <QRect>
#include <QWidget>

#include <optional>

namespace dcs::ui::testing {

// Whether the tests run under a window manager; false when tools/with_window_manager.sh found
// none (DCS_NO_WINDOW_MANAGER).
bool underWindowManager();

// The client area of a shown top-level window on the screen; nothing when the server cannot tell.
std::optional<QRect> xClientRect(WId window);

// The window's frame on the screen: its highest ancestor below the root window (the manager's
// frame, or the window itself when nobody framed it); nothing when the server cannot tell.
std::optional<QRect> xFrameRect(WId window);

} // namespace dcs::ui::testing
