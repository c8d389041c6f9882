// Test support of PelmonB started in the test process: a scratch program folder and its pictures,
// its one picture window placed, and where the operator presses an object of it.
#pragma once

#include "graphics/model/object_list.h"
#include "platform/ipc/testing/scratch_session.h"

#include <QPoint>

#include <cstdint>
#include <filesystem>
#include <optional>

class QWidget;

namespace dcs::station::pelmonb {
class CPelmonBApp;
class CPelmonBView;
} // namespace dcs::station::pelmonb

namespace dcs::station::pelmonb::test {

// A private session (runtime folder, name prefix, registry) with a program folder in it.
struct ScratchProgramFolder {
    ScratchProgramFolder();
    ipctest::ScratchSession session;
    std::filesystem::path home = session.dir() / "home";
    // Its "Project/Graph" folder, made.
    std::filesystem::path graph = home / "Project" / "Graph";
};

// A picture (or window) file of `objects`, with the given back colour or the default.
void WritePicture(const std::filesystem::path& file, const graphics::DrawObjectList& objects,
                  std::optional<std::uint32_t> backColour = std::nullopt);

// Starts `app` on `home` with a layout that shows the one picture "a.grap" of "Project/Graph": its
// picture window placed at (0, 0) with 1000 x 800, its view the last focused, the frame shown. The
// view, or null when it did not start so.
CPelmonBView* StartWithOnePicture(CPelmonBApp& app, const std::filesystem::path& home);

// A point just inside the corner of object `index` of the view's picture, in the pixels of `frame`
// (the window the operator's presses go to).
QPoint PointOfObject(CPelmonBView& view, QWidget& frame, int index);

} // namespace dcs::station::pelmonb::test
