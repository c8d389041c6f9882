// A picture of a window for people to look at: the window grabbed (offscreen too) under a drawn
// title bar with its caption, since the window manager's frame is not part of a grab.
#pragma once

#include <QImage>
#include <QWidget>

namespace dcs::ui {

// The window as shown (laid out at its size hint when it has no size yet) under a title bar.
QImage windowPicture(QWidget& window);

} // namespace dcs::ui
