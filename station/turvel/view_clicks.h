// The left button on the main view's pictures: the press walks every object of the first picture
// that it hits (mode buttons, alarm buttons, commands and keypads through the command road, and the
// point window of data and switch objects), the release acts on the first hit button or hot spot
// (picture switch, pop-up window, program, command release); in two-picture mode the buttons of
// the second picture follow, whatever the modes.
#pragma once

#include "graphics/model/clickable.h"
#include "graphics/model/object_list.h"
#include "station/commands/command_road.h"
#include "station/turvel/view_actions.h"
#include "station/turvel/view_modes.h"

#include <QPoint>

#include <functional>
#include <string>

namespace dcs::station {

class CPelmonView;

// What a kind-1 object of the first picture opens its window with.
PopupRequest PopupRequestFor(const CPelmonView& view, const graphics::ClickableObject& opener);

class ViewClicks {
public:
    struct Hooks {
        // Kind 0: the named picture in place of the first picture; `secondPicture` for a button
        // of the second picture (the page list and the current path stay). False when the change
        // stopped early (a name that is no picture).
        std::function<bool(const std::string& pictureName, bool secondPicture)> switchPicture;
        // A button captioned "返回": the previous page.
        std::function<void()> previousPage;
        // Kind 2: the stored program text, its window maximised or shown normally.
        std::function<void(const std::string& programText, bool maximised)> runProgram;
        // Kind 1 of a second-picture button: its window, outside the view's list and untitled.
        std::function<void(graphics::CDraw& opener)> openSecondWindow;
    };

    ViewClicks(CPelmonView& view, commands::CommandRoad& road, Hooks hooks);
    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    void Press(QPoint point);
    void Release(QPoint point);

    ViewModes& Modes() { return m_modes; }
    const ViewModeState& ModeState() const { return m_state; }

private:
    // The press on one object of the first picture; false ends the click's handling.
    bool PressObject(graphics::CDraw& object, QPoint point);
    // The release on the first hit button or hot spot; false when it stopped early.
    bool ReleaseObject(graphics::CDraw& object);
    // Kind 1 of the first picture: the window of the object, at most ten; false after a refusal.
    bool OpenWindow(graphics::CDraw& object, bool hotSpot);
    void AlarmButton(int kind);
    void PressSecond(QPoint point);
    void ReleaseSecond(QPoint point);
    void Repaint(const CRect& rect);

    CPelmonView& m_view;
    commands::CommandRoad& m_road;
    Hooks m_hooks;
    ViewModeState m_state;
    ViewModes m_modes;
};

} // namespace dcs::station
