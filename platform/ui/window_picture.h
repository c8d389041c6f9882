// A picture of a window for people to look at: the window grabbed (offscreen too) under a drawn
// title bar with its caption, since the window manager's frame is not part of a grab.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>

namespace dcs::ui {

// The window as shown (laid out at its size hint when it has no size yet) under a title bar.
QImage windowPicture(QWidget& window);

// A program's "--picture <file.png>": once `ready` holds (asked every 100 ms, at most `limit`
// long) the window is grabbed as it is into the file and closed; a file that cannot be written is
// said on standard error.
void savePictureWhenReady(QWidget& window, const QString& file, std::function<bool()> ready,
                          std::chrono::seconds limit = std::chrono::seconds(30));

} // namespace dcs::ui
