// The rules of a picture view's pop-up menu commands and pointer feedback that need no window:
// which commands the menu view leaves disabled, which sibling program each start command runs
// and how, where "恢复(&R)" puts the picture window, which objects show the hand cursor, when a
// held press is released because the pointer left it, and where a picture name leads.
#pragma once

#include "platform/draw/geometry.h"
#include "station/pelmonb/core/window_arrangement.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dcs::graphics {
class CDraw;
}

namespace dcs::station::pelmonb {

// The cursors of the view: the hand over objects that act when clicked, and the one shown while
// a zoom rectangle is dragged.
inline constexpr int kHandCursor = 131;
inline constexpr int kZoomCursor = 136;

// Whether a command of menu 132 is enabled in a view: "底图浏览", "总在最前方(&T)", "放大",
// "恢复(&R)" and "恢复" are not in the auxiliary menu's view; every other command is.
bool ViewCommandEnabled(PopupCommand command, bool menuView);

// A sibling program that a start command of menu 132 runs from the program folder.
struct SiblingProgram {
    PopupCommand command;
    std::string_view executable; // as the system names it; the program folder holds it without ".exe"
    bool maximised = false;
    std::chrono::milliseconds delay{0}; // the pause before it starts
};

// The program of a start command ("启动", "报警", "自检", "趋势", "数据库", "DOVO图"); nothing for
// any other command.
std::optional<SiblingProgram> SiblingProgramFor(PopupCommand command);

// "恢复(&R)": the picture window at (0, 0), two thirds of the screen's width and two thirds of the
// picture area's height (doubled before the division).
WindowRect WindowRestoreRect(int screenWidth, int menuTop);

// Whether the pointer over the object shows the hand: a button of action kind 0 to 6 or a hot spot
// of action kind 0 to 4.
bool ShowsHandCursor(const graphics::CDraw& object);

// The mouse move's release of a held press: when a press is pending (its rectangle in the window's
// pixels, top above bottom, not empty, and the press flag and state set) and the pointer is outside
// that rectangle, the point at which the window gets a left-button release (the rectangle's left
// + 1, top + 1); the caller then clears the rectangle.
std::optional<CPoint> PendingReleasePoint(const CRect& pressed, bool pressPending, int x, int y);

// A picture named by an operator action, a message, "keyboard.txt", the browse list or the history
// within the picture folder: the path of a plain file name of the folder; nothing for a name with
// a folder, a drive or a parent step in it (such a picture cannot be opened). The file is found
// without regard to case.
std::optional<std::filesystem::path> PictureInFolder(const std::filesystem::path& pictureFolder,
                                                     const std::string& name);

} // namespace dcs::station::pelmonb
