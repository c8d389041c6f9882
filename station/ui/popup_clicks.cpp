// The pop-up windows' left-button actions.
#include "station/ui/popup_clicks.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/type_codes.h"
#include "station/objects/hot_spot.h"
#include "station/objects/qv_button.h"

namespace dcs::station::ui {

namespace {

namespace code = graphics::type_code;

// Turns a left press, release or double click into actions on the drawn objects under the point.
// Each handler walks a copy of the object list with a step that returns true to go on and false to
// stop. ClickedFrom describes a button or hot spot for the command road, whose Flow answer usually
// decides whether the walk continues, while windows open through a hook. The `raised` and
// `pressed` fields of a button hold its look, and each change is followed by an invalidate.
CQVButton* ButtonOf(graphics::CDraw& o)
{
    auto* b = dynamic_cast<CQVButton*>(&o);
    return b && o.typeCode == code::CQVButton ? b : nullptr;
}

CHot* HotOf(graphics::CDraw& o)
{
    // Class and type code must both match, or the object does not count as a hot spot.
    auto* h = dynamic_cast<CHot*>(&o);
    return h && o.typeCode == code::CHot ? h : nullptr;
}

CRect Grown(const CRect& r, int by)
{
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// A range test: it holds only while the action constants from Picture to Command stay in order
// without others between.
bool PressedLook(int actionKind)
{
    return actionKind >= graphics::action::Picture && actionKind <= graphics::action::Command;
}

} // namespace

std::optional<commands::ClickedObject> ClickedFrom(const graphics::CDraw& object)
{
    // The cast only fits the object to ButtonOf and HotOf; nothing is written through it.
    auto& o = const_cast<graphics::CDraw&>(object);
    const graphics::ClickableObject* c = nullptr;
    commands::ClickedObject clicked;
    if (CQVButton* b = ButtonOf(o)) {
        c = b;
        clicked.kind = commands::ClickedKind::Button;
        clicked.caption = b->text;
        clicked.confirm = b->confirm;
        clicked.prompt = b->prompt;
        clicked.password = b->password;
        clicked.electric = b->electric;
    } else if (CHot* h = HotOf(o)) {
        // A hot spot leaves caption, confirm, prompt, password and electric at their defaults.
        c = h;
        clicked.kind = commands::ClickedKind::HotSpot;
    } else {
        return std::nullopt;
    }
    clicked.source = &object;
    clicked.actionKind = c->actionKind;
    clicked.index = c->index;
    const CRect r = graphics::NormalizeRect(c->shapeRect);
    clicked.rect = {r.left, r.top, r.right, r.bottom};
    clicked.command = c->command;
    clicked.keypad = c->keypad;
    return clicked;
}

// Points into the object itself, so it lasts no longer than that. Callers that got a value from
// ClickedFrom need no null check, since both use the same two tests.
int* WindowOpenFlag(graphics::CDraw& object)
{
    if (CQVButton* b = ButtonOf(object))
        return &b->windowOpen;
    if (CHot* h = HotOf(object))
        return &h->windowOpen;
    return nullptr;
}

// The road is given a callback that holds `this`, so this object must stay in place for as long as
// the road may call it.
PopupClicks::PopupClicks(commands::CommandRoad& road, bool topmostFirst, Hooks hooks, bool windowOnRelease)
    : m_road(road), m_topmostFirst(topmostFirst), m_hooks(std::move(hooks)), m_windowOnRelease(windowOnRelease)
{
    // A box of a press takes its button-up: the button is drawn up again before the box shows.
    m_road.SetFaceUp([this](const commands::ClickedObject& clicked) {
        // The walk that pressed the object holds it while the road works on it.
        auto* o = const_cast<graphics::CDraw*>(clicked.source); // NOLINT(cppcoreguidelines-pro-type-const-cast)
        CQVButton* button = o ? ButtonOf(*o) : nullptr;
        if (!button)
            return;
        button->raised = 1;
        button->pressed = 0;
        m_hooks.invalidate(Grown(button->shapeRect, 5));
    });
}

void PopupClicks::Walk(const graphics::DrawObjectList& objects, const std::function<bool(graphics::CDraw&)>& step) const
{
    // The copy keeps every object alive while an action changes the window's list.
    const graphics::DrawObjectList copy = objects; // NOLINT(performance-unnecessary-copy-initialization)
    if (m_topmostFirst) {
        for (auto it = copy.rbegin(); it != copy.rend(); ++it)
            if (!step(**it))
                return;
    } else {
        for (const auto& o : copy)
            if (!step(*o))
                return;
    }
}

void PopupClicks::Press(const graphics::DrawObjectList& objects, int x, int y)
{
    m_road.PressStarted();
    Walk(objects, [&](graphics::CDraw& o) {
        CQVButton* button = ButtonOf(o);
        const bool hit = o.HitTest(x, y);
        if (button && !hit) {
            // A press elsewhere clears a button still drawn pressed, provided the walk gets to it
            // before a step stops.
            if (PressedLook(button->actionKind) && button->pressed == 1) {
                button->pressed = 0;
                m_hooks.invalidate(Grown(button->shapeRect, 5));
            }
            return true;
        }
        if (!hit)
            return true;
        const auto clicked = ClickedFrom(o);
        if (!clicked)
            return true;
        if (button) {
            button->raised = 0;
            m_hooks.invalidate(button->shapeRect);
        }
        const int kind = clicked->actionKind;
        if (kind == graphics::action::Window) {
            // The road tests the rights of every button first.
            if (m_road.Press(*clicked) == commands::Flow::Stop)
                return false;
            if (button) {
                button->pressed = 1;
                m_hooks.invalidate(Grown(button->shapeRect, 5));
            }
            // A nonzero flag keeps the window from being opened again; with m_windowOnRelease the
            // opening waits for Release.
            if (!m_windowOnRelease && *WindowOpenFlag(o) == 0)
                return m_hooks.openWindow(o);
            return true;
        }
        // Set before the road runs: if it shows a box, the face-up callback clears `pressed`, and
        // setting it afterwards would bring the pressed look back.
        if (button && PressedLook(kind)) {
            button->pressed = 1;
            m_hooks.invalidate(Grown(button->shapeRect, 5));
        }
        return m_road.Press(*clicked) == commands::Flow::GoOn;
    });
}

void PopupClicks::Release(const graphics::DrawObjectList& objects, int x, int y)
{
    m_road.ReleaseStarted();
    Walk(objects, [&](graphics::CDraw& o) {
        if (!o.HitTest(x, y))
            return true;
        const auto clicked = ClickedFrom(o);
        if (!clicked)
            return true;
        if (CQVButton* button = ButtonOf(o)) {
            button->raised = 1;
            button->pressed = 0;
            m_hooks.invalidate(button->shapeRect);
        }
        // The hook takes the place of m_road.Release here; if the window is already open, the
        // release goes to the road as usual.
        if (m_windowOnRelease && clicked->actionKind == graphics::action::Window && *WindowOpenFlag(o) == 0)
            return m_hooks.openWindow(o);
        return m_road.Release(*clicked) == commands::Flow::GoOn;
    });
}

void PopupClicks::DoubleClick(const graphics::DrawObjectList& objects, int x, int y)
{
    m_road.PressStarted();
    Walk(objects, [&](graphics::CDraw& o) {
        CQVButton* button = ButtonOf(o);
        // Hot spots and other objects are passed over, so `clicked` below has a value: ClickedFrom
        // accepts whatever ButtonOf does.
        if (!button || !o.HitTest(x, y))
            return true;
        const auto clicked = ClickedFrom(o);
        if (PressedLook(button->actionKind)) {
            button->pressed = 1;
            m_hooks.invalidate(Grown(button->shapeRect, 5));
        }
        return m_road.DoubleClick(*clicked) == commands::Flow::GoOn;
    });
}

} // namespace dcs::station::ui
