// Window B's mouse handlers: press and double click walk the objects from the last to the first,
// the release walks them for the release commands, the right click shows the point information of
// the value displays and switches under the pointer, and the move releases a held press that the
// pointer left and shows the hand over acting objects.
#include "graphics/model/clickable.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/type_codes.h"
#include "station/pelmonb/commands/clicked_objects.h"
#include "station/pelmonb/popups/popup_action_dlg.h"
#include "station/pelmonb/popups/popup_actions.h"
#include "station/pelmonb/dialogs/point_info_dlg.h"
#include "station/ui/handler_scope.h"

#include <optional>

namespace dcs::station::pelmonb {

namespace {

namespace code = graphics::type_code;
namespace action = graphics::action;

CQVButton* ButtonOf(graphics::CDraw& o)
{
    return o.typeCode == code::CQVButton ? dynamic_cast<CQVButton*>(&o) : nullptr;
}

CHot* HotOf(graphics::CDraw& o)
{
    return o.typeCode == code::CHot ? dynamic_cast<CHot*>(&o) : nullptr;
}

std::optional<commands::ClickedObject> ClickedOf(graphics::CDraw& o)
{
    if (CQVButton* b = ButtonOf(o))
        return ClickedFrom(*b);
    if (CHot* h = HotOf(o))
        return ClickedFrom(*h);
    return std::nullopt;
}

// Kinds 0 to 3 show the pressed frame.
bool ShowsPressedFrame(int actionKind)
{
    return actionKind >= action::Picture && actionKind <= action::Command;
}

bool Inside(const CRect& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

bool CPopupActionDlg::RightsAllow(const graphics::CDraw& button)
{
    // The road tests the rights of every button of this window before anything else; an action
    // that sends nothing stops there.
    auto probe = ClickedFrom(static_cast<const CQVButton&>(button));
    probe.actionKind = action::Picture;
    return m_actions->commands.Press(probe) == commands::Flow::GoOn;
}

void CPopupActionDlg::FaceUp(const commands::ClickedObject& clicked)
{
    // The walk that pressed the object holds it while the road works on it.
    auto* o = const_cast<graphics::CDraw*>(clicked.source); // NOLINT(cppcoreguidelines-pro-type-const-cast)
    CQVButton* b = o ? ButtonOf(*o) : nullptr;
    if (!b || b->pressed == 0)
        return;
    b->pressed = 0;
    Invalidate();
}

void CPopupActionDlg::OnLButtonDown(int x, int y)
{
    const HandlerScope handler(*this);
    // The copy keeps every object alive while an action changes the window.
    const graphics::DrawObjectList objects = Objects(); // NOLINT(performance-unnecessary-copy-initialization)
    PelmonCommands& road = m_actions->commands;
    road.PressStarted();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        graphics::CDraw& o = **it;
        if (CQVButton* b = ButtonOf(o)) {
            if (!o.HitTest(x, y)) {
                // A press elsewhere clears the pressed frame.
                if (ShowsPressedFrame(b->actionKind) && b->pressed == 1) {
                    b->pressed = 0;
                    Invalidate();
                }
                continue;
            }
            if (!RightsAllow(*b))
                return;
            const int kind = b->actionKind;
            if (ShowsPressedFrame(kind)) {
                b->pressed = 1;
                Invalidate();
            }
            if (kind == action::Window) {
                if (!OpenNested(o))
                    return;
            } else if (kind == action::Command || kind == action::Keypad) {
                if (road.Press(ClickedFrom(*b)) == commands::Flow::Stop)
                    return;
            }
        } else if (CHot* h = HotOf(o); h && o.HitTest(x, y)) {
            const int kind = h->actionKind;
            if (kind == action::Window) {
                if (!OpenNested(o))
                    return;
            } else if (kind == action::Command || kind == action::Keypad) {
                if (road.Press(ClickedFrom(*h)) == commands::Flow::Stop)
                    return;
            }
        }
    }
}

void CPopupActionDlg::OnLButtonUp(int x, int y)
{
    const HandlerScope handler(*this);
    const graphics::DrawObjectList objects = Objects(); // NOLINT(performance-unnecessary-copy-initialization)
    PelmonCommands& road = m_actions->commands;
    road.ReleaseStarted();
    // Only the release commands act here; the pressed frame stays.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        graphics::CDraw& o = **it;
        if (!o.HitTest(x, y))
            continue;
        const auto clicked = ClickedOf(o);
        if (clicked && clicked->actionKind == action::Command && road.Release(*clicked) == commands::Flow::Stop)
            return;
    }
}

void CPopupActionDlg::OnLButtonDblClk(int x, int y)
{
    const HandlerScope handler(*this);
    const graphics::DrawObjectList objects = Objects(); // NOLINT(performance-unnecessary-copy-initialization)
    PelmonCommands& road = m_actions->commands;
    road.PressStarted();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        CQVButton* b = ButtonOf(**it);
        if (!b || !b->HitTest(x, y))
            continue;
        if (!RightsAllow(*b))
            return;
        if (ShowsPressedFrame(b->actionKind)) {
            b->pressed = 1;
            Invalidate();
        }
        if (b->actionKind == action::Command && road.DoubleClick(ClickedFrom(*b)) == commands::Flow::Stop)
            return;
    }
}

void CPopupActionDlg::OnRButtonDown(int x, int y)
{
    const HandlerScope handler(*this);
    const graphics::DrawObjectList objects = Objects(); // NOLINT(performance-unnecessary-copy-initialization)
    const DialogWatch::Open open(m_actions->commands.Dialogs());
    // The position rectangle of the header, as stored: no refresh, no conversion.
    ShowPointInfoAt(this, m_services.station.state.database, objects,
                    [x, y](graphics::CDraw& o) { return Inside(o.position, x, y); });
}

void CPopupActionDlg::OnMouseMove(int x, int y)
{
    const HandlerScope handler(*this);
    m_actions->commands.PointerMoved(x, y);
    bool hand = false;
    for (const auto& o : Objects()) {
        o->OffsetForPaste();
        if (!o->HitTest(x, y))
            continue;
        const auto clicked = ClickedOf(*o);
        hand = clicked && clicked->actionKind >= action::Picture && clicked->actionKind <= action::Keypad;
        break;
    }
    // Cursor resource 131 is the hand.
    setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

} // namespace dcs::station::pelmonb
