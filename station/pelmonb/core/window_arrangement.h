// The main frame's window commands without the windows: where "平铺(&T)" and "层叠(&C)" put the
// picture windows, the state of "总在最前方(&T)", and the pop-up menu 132 ("弹出菜单") that the
// frame shows on a right click.
//
// Tile and cascade walk the open pictures in the order the frame activates them (the next window
// n times, n the open-picture count, the auxiliary menu included) and place every window but the
// auxiliary menu, which keeps its place. W is the primary screen's width, menu top the top of the
// auxiliary menu (the height of the picture area above it).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dcs::station::pelmonb {

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// `CMainFrame::OnWindowTile`: h = menu top, divided by n/2 when n > 1; the c-th placed window
// (from 1) goes to x 0 (c odd) or W/2 (c even), y h * ((c - 1) / 2), width W when n < 3 else W/2,
// height h. One entry per activation; nothing for the auxiliary menu.
std::vector<std::optional<WindowRect>> TileRects(int n, int screenWidth, int menuTop, std::span<const bool> isMenu);

// `CMainFrame::OnWindowCascade`: offset d = 25n - 75; the i-th placed window (from 0) first takes
// d = 25n - 50 when n = i + 2, then goes to (d, d) with size 2W/3 x 2h/3 (h = menu top), and d
// steps back by 25.
std::vector<std::optional<WindowRect>> CascadeRects(int n, int screenWidth, int menuTop, std::span<const bool> isMenu);

// "总在最前方(&T)": a program-wide flag, the kept window and each picture window's own flag.
class AlwaysOnTop {
public:
    using WindowId = std::uintptr_t;

    // `CMainFrame::OnAlwaysOnTop` on the active picture window: it becomes the kept window; the
    // state is on only when neither the program-wide flag nor the window's own flag was set, and
    // goes into both. Returns the new state.
    bool Toggle(WindowId active);
    // The window a picture window losing the focus hands it back to: the kept window while its
    // own flag is set.
    std::optional<WindowId> WindowKeptInFront() const;
    // A picture window closes: when its flag was set, no window is kept and the state is off.
    void Closed(WindowId window);
    // The frame's creation: the state off.
    void Clear();

    bool on() const { return m_on; }

private:
    bool flag(WindowId window) const;

    bool m_on = false;
    std::optional<WindowId> m_kept;
    std::map<WindowId, bool> m_windowFlags;
};

// The commands of the pop-up menu.
enum class PopupCommand : int {
    PreviousPage = 32786,
    NextPage = 32787,
    ZoomIn = 32782,
    ZoomRestore = 32783,
    WindowNew = 57600,
    WindowCascade = 57650,
    WindowTile = 57651,
    WindowRestore = 32784,
    AlwaysOnTop = 32785,
    BrowseBackground = 32774,
    RefreshPicture = 32775,
    StartLauncher = 32776,
    StartAlarm = 32777,
    StartDiagnosis = 32778,
    StartTrend = 32779,
    StartDatabase = 32780,
    StartDiagramEditor = 32781,
};

struct MenuEntry {
    enum class Kind { Command, Popup, Separator };
    Kind kind = Kind::Command;
    int depth = 0; // 0 the menu itself, 1 inside the pop-up above it
    std::string_view text;
    int id = 0; // commands only
};

inline constexpr int kPopupMenuResource = 132;
inline constexpr std::string_view kPopupMenuTitle = "弹出菜单";

// Menu 132's pop-up in order.
std::span<const MenuEntry> PopupMenuEntries();

} // namespace dcs::station::pelmonb
