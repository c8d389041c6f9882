// Tile, cascade, always on top and the pop-up menu.
#include "station/pelmonb/core/window_arrangement.h"

namespace dcs::station::pelmonb {

namespace {

// Works out where picture windows go when tiled or cascaded, keeps the always-on-top state and
// holds the pop-up menu's table. Both placing functions return one element per window in the
// caller's order, with nullopt for a menu window. The menu flags may be fewer than the windows:
// menuAt takes a missing flag as no menu. AlwaysOnTop joins a program-wide state with one flag per
// window, and Toggle turns on only when both are off.
bool menuAt(std::span<const bool> isMenu, int i)
{
    return static_cast<std::size_t>(i) < isMenu.size() && isMenu[static_cast<std::size_t>(i)];
}

constexpr int kCascadeStep = 25;

using K = MenuEntry::Kind;

constexpr MenuEntry command(int depth, std::string_view text, PopupCommand id)
{
    return MenuEntry{K::Command, depth, text, static_cast<int>(id)};
}

// The order is the menu's order, and entries of depth 1 belong to the Popup entry before them. The
// size has to follow when entries are added or removed.
constexpr std::array<MenuEntry, 21> kPopupMenu = {{
    command(0, "上一页", PopupCommand::PreviousPage),
    command(0, "下一页", PopupCommand::NextPage),
    {K::Popup, 0, "局部放大", 0},
    command(1, "放大", PopupCommand::ZoomIn),
    command(1, "恢复", PopupCommand::ZoomRestore),
    {K::Popup, 0, "窗口", 0},
    command(1, "新建(&N)", PopupCommand::WindowNew),
    command(1, "层叠(&C)", PopupCommand::WindowCascade),
    command(1, "平铺(&T)", PopupCommand::WindowTile),
    command(1, "恢复(&R)", PopupCommand::WindowRestore),
    command(1, "总在最前方(&T)", PopupCommand::AlwaysOnTop),
    {K::Separator, 0, "", 0},
    command(0, "底图浏览", PopupCommand::BrowseBackground),
    command(0, "画面刷新", PopupCommand::RefreshPicture),
    {K::Separator, 0, "", 0},
    command(0, "启动", PopupCommand::StartLauncher),
    command(0, "报警", PopupCommand::StartAlarm),
    command(0, "自检", PopupCommand::StartDiagnosis),
    command(0, "趋势", PopupCommand::StartTrend),
    command(0, "数据库", PopupCommand::StartDatabase),
    command(0, "DOVO图", PopupCommand::StartDiagramEditor),
}};

} // namespace

std::vector<std::optional<WindowRect>> TileRects(int n, int screenWidth, int menuTop, std::span<const bool> isMenu)
{
    std::vector<std::optional<WindowRect>> out;
    // The test for n > 1 keeps n / 2 from being a zero divisor.
    const int h = n > 1 ? menuTop / (n / 2) : menuTop;
    const int width = n < 3 ? screenWidth : screenWidth / 2;
    // Numbers the placed pictures from 1, leaving menus out: odd ones go left, even ones right,
    // and (c - 1) / 2 is the row, so the fourth stands right in row 1.
    int c = 1;
    for (int i = 0; i < n; ++i) {
        if (menuAt(isMenu, i)) {
            out.emplace_back();
            continue;
        }
        out.push_back(WindowRect{c % 2 == 1 ? 0 : screenWidth / 2, h * ((c - 1) / 2), width, h});
        ++c;
    }
    return out;
}

std::vector<std::optional<WindowRect>> CascadeRects(int n, int screenWidth, int menuTop, std::span<const bool> isMenu)
{
    std::vector<std::optional<WindowRect>> out;
    int d = kCascadeStep * n - 3 * kCascadeStep;
    int placed = 0;
    for (int i = 0; i < n; ++i) {
        if (menuAt(isMenu, i)) {
            out.emplace_back();
            continue;
        }
        // The picture placed when n - 2 are already down jumps to the largest offset. For n = 3
        // the first is at 0 and the second at 75 - 50 = 25.
        if (n == placed + 2)
            d = kCascadeStep * n - 2 * kCascadeStep;
        out.push_back(WindowRect{d, d, 2 * screenWidth / 3, 2 * menuTop / 3});
        ++placed;
        d -= kCascadeStep;
    }
    return out;
}

bool AlwaysOnTop::flag(WindowId window) const
{
    // Uses find so that asking about an unknown window adds no entry.
    const auto it = m_windowFlags.find(window);
    return it != m_windowFlags.end() && it->second;
}

bool AlwaysOnTop::Toggle(WindowId active)
{
    // The chosen window becomes the kept one even when the result is off; WindowKeptInFront then
    // returns nothing because its flag is false.
    m_kept = active;
    const bool on = !m_on && !flag(active);
    m_on = on;
    m_windowFlags[active] = on;
    return on;
}

std::optional<AlwaysOnTop::WindowId> AlwaysOnTop::WindowKeptInFront() const
{
    return m_kept && flag(*m_kept) ? m_kept : std::nullopt;
}

void AlwaysOnTop::Closed(WindowId window)
{
    // The flag has to be read before the erase below, after which it would read as false.
    if (flag(window)) {
        m_kept.reset();
        m_on = false;
    }
    m_windowFlags.erase(window);
}

void AlwaysOnTop::Clear()
{
    m_on = false;
    m_kept.reset();
    // Flags left behind would make the next Toggle of such a window give off.
    m_windowFlags.clear();
}

std::span<const MenuEntry> PopupMenuEntries() { return kPopupMenu; }

} // namespace dcs::station::pelmonb
