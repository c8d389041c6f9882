// Test support of PelmonB started in the test process: its one picture window placed, and where the
// operator presses an object of it.
#pragma once

#include <QPoint>

#include <filesystem>

class QWidget;

namespace dcs::station::pelmonb {
class CPelmonBApp;
class CPelmonBView;
} // namespace dcs::station::pelmonb

namespace dcs::station::pelmonb::test {

// Starts `app` on `home` with a layout that shows the one picture "a.grap" of "Project/Graph": its
// picture window placed at (0, 0) with 1000 x 800, its view the last focused, the frame shown. The
// view, or null when it did not start so.
CPelmonBView* StartWithOnePicture(CPelmonBApp& app, const std::filesystem::path& home);

// A point just inside the corner of object `index` of the view's picture, in the pixels of `frame`
// (the window the operator's presses go to).
QPoint PointOfObject(CPelmonBView& view, QWidget& frame, int index);

} // namespace dcs::station::pelmonb::test
