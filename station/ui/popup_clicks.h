// The left-button actions of the station windows (the main view and the pop-up windows) over
// their objects: the walk over the
// hit buttons and hot spots, their pressed and raised faces, the opening of a nested window, and
// the command road for rights, commands and keypad values.
#pragma once

#include "graphics/model/object_list.h"
#include "station/commands/command_road.h"

#include <functional>
#include <optional>

namespace dcs::station::ui {

// What the road needs of a button (type code 20) or hot spot (25); nothing for another object.
// Pop-up windows draw one picture unit to a pixel, so the own rectangle is its device rectangle.
std::optional<commands::ClickedObject> ClickedFrom(const graphics::CDraw& object);

class PopupClicks {
public:
    struct Hooks {
        // Opens the nested window of a kind-1 object whose window-open flag is 0; false stops the walk.
        std::function<bool(graphics::CDraw& opener)> openWindow;
        // Repaints a rectangle of the window.
        std::function<void(const CRect&)> invalidate;
    };
    // `topmostFirst`: the walk goes from the last object to the first (the pop-up action window).
    // `windowOnRelease`: a kind-1 object opens its window on the release (the main view), not on
    // the press.
    PopupClicks(commands::CommandRoad& road, bool topmostFirst, Hooks hooks, bool windowOnRelease = false);

    void Press(const graphics::DrawObjectList& objects, int x, int y);
    void Release(const graphics::DrawObjectList& objects, int x, int y);
    void DoubleClick(const graphics::DrawObjectList& objects, int x, int y);

private:
    // Calls `step` on the objects in walk order until it says stop; the list is copied first, so
    // that an action that changes the window's objects does not end the walk.
    void Walk(const graphics::DrawObjectList& objects, const std::function<bool(graphics::CDraw&)>& step) const;

    commands::CommandRoad& m_road;
    bool m_topmostFirst;
    Hooks m_hooks;
    bool m_windowOnRelease;
};

// The window-open flag of a button or hot spot; null for another object.
int* WindowOpenFlag(graphics::CDraw& object);

} // namespace dcs::station::ui
