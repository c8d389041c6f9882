// The main view's press and release over its pictures.
#include "station/turvel/view_clicks.h"

#include "graphics/model/type_codes.h"
#include "station/core/alarm_program.h"
#include "station/objects/cond_pop.h"
#include "station/objects/hot_spot.h"
#include "station/objects/qv_button.h"
#include "station/turvel/pelmon_view.h"
#include "station/ui/point_info_dlg.h"
#include "station/ui/popup_clicks.h"

#include <algorithm>

namespace dcs::station {

namespace {

// The caption of a button that goes back one page instead of switching to its picture.
constexpr std::string_view kBackButtonCaption = "返回";

// The type code is compared first, so the cast runs only on objects marked as buttons. Every other
// object gives null, and callers branch on that.
CQVButton* ClickedButton(graphics::CDraw& o)
{
    return o.typeCode == graphics::type_code::CQVButton ? dynamic_cast<CQVButton*>(&o) : nullptr;
}

CHot* ClickedHot(graphics::CDraw& o)
{
    return o.typeCode == graphics::type_code::CHot ? dynamic_cast<CHot*>(&o) : nullptr;
}

// The point lies in the rectangle (edges normalised; right and bottom edges outside).
bool PositionContains(const CRect& r, QPoint p)
{
    // With left 40 and right 10, x from 10 to 39 lies inside and 40 outside; a rectangle of zero
    // width or height contains no point.
    return p.x() >= std::min(r.left, r.right) && p.x() < std::max(r.left, r.right) &&
           p.y() >= std::min(r.top, r.bottom) && p.y() < std::max(r.top, r.bottom);
}

} // namespace

PopupRequest PopupRequestFor(const CPelmonView& view, const graphics::ClickableObject& opener)
{
    PopupRequest request;
    request.rect = opener.popupRect;
    request.windowFile = view.Configuration().pictureFolder / opener.windowName;
    request.fileName = opener.windowName;
    request.objectIndex = opener.index;
    request.title = PopupWindowTitle(opener.windowName);
    return request;
}

// m_modes keeps references to the station's operation flags and to this object's m_state. A mode
// change made here is therefore seen by whatever else reads the station's flags, while the
// point-window switches belong to this object alone.
ViewClicks::ViewClicks(CPelmonView& view, commands::CommandRoad& road, Hooks hooks)
    : m_view(view), m_road(road), m_hooks(std::move(hooks)), m_modes(view.Station().display.operation, m_state)
{
}

// The rectangle is not used: each call invalidates the whole view.
void ViewClicks::Repaint(const CRect&) { m_view.Invalidate(); }

// Walks the first picture in list order and goes on after a hit, so overlapping objects can all
// react to one press. Once PressObject returns false the press is over, and the second picture
// does not get it either.
void ViewClicks::Press(QPoint point)
{
    m_road.PressStarted();
    // The copy keeps every object alive while an action changes the picture.
    const graphics::DrawObjectList objects = m_view.GetDocument().GetObjectList(); // NOLINT(performance-unnecessary-copy-initialization)
    for (const auto& o : objects)
        if (!PressObject(*o, point))
            return;
    if (m_view.Configuration().twoPictureMode)
        PressSecond(point);
}

bool ViewClicks::PressObject(graphics::CDraw& o, QPoint point)
{
    if (o.HitTest(point.x(), point.y())) {
        if (CQVButton* b = ClickedButton(o)) {
            const int kind = b->actionKind;
            // Done before any mode is asked, so a hit button goes down even while operations are
            // locked. ReleaseObject sets raised back to 1.
            b->raised = 0;
            Repaint(b->shapeRect);
            if (kind >= button_action::OperateMode && kind <= button_action::OperationEnable) {
                b->pressed = 1;
                Repaint(b->shapeRect);
            }
            // Runs before the mode test below, so a mode button takes effect within the same
            // press: objects later in the list already meet the new flags. Other kinds return no
            // rectangles.
            for (const CRect& r : m_modes.PressModeButton(*b, m_view.GetDocument().GetObjectList()))
                Repaint(r);
            if (m_modes.OperatingActions()) {
                if (kind >= graphics::action::Picture && kind <= graphics::action::Command) {
                    b->raised = 0;
                    b->pressed = 1;
                    Repaint(b->shapeRect);
                }
                if (kind == graphics::action::Silence || kind == graphics::action::Acknowledge)
                    AlarmButton(kind);
                // Commands and keypads start on the press, whereas windows, programs and picture
                // switches wait for the release. A Stop from the command road ends the press for
                // the remaining objects too.
                if ((kind == graphics::action::Command || kind == graphics::action::Keypad) &&
                    m_road.Press(*ui::ClickedFrom(o)) == commands::Flow::Stop)
                    return false;
            }
        } else if (CHot* h = ClickedHot(o); h && m_modes.OperatingActions()) {
            if ((h->actionKind == graphics::action::Command || h->actionKind == graphics::action::Keypad) &&
                m_road.Press(*ui::ClickedFrom(o)) == commands::Flow::Stop)
                return false;
        }
    }
    // Stands outside the hit test and compares the point with the position rectangle, so an object
    // that HitTest missed can still show its point. A false from ShowPointWindow ends the press.
    if (m_modes.PointWindowAnswers() && PositionContains(o.position, point))
        return ui::ShowPointWindow(o, &m_view.Station().station.state.database, &m_view);
    return true;
}

// Acknowledging changes the station's points and redraws the blinking objects before it sends its
// message; silencing only sends, and leaves the points as they are.
void ViewClicks::AlarmButton(int kind)
{
    if (kind == graphics::action::Acknowledge) {
        AcknowledgeAllAlarms(m_view.Station().station.state.points);
        m_view.RedrawBlinkingObjects();
        SendAlarmManu(kAlarmAcknowledge);
    } else {
        SendAlarmManu(kAlarmSilence);
    }
}

// Unlike the press, only the first hit button or hot spot acts. Leaving the loop by break still
// gives the second picture its turn, while a false from ReleaseObject skips it.
void ViewClicks::Release(QPoint point)
{
    m_road.ReleaseStarted();
    // A picture switch inside the loop gives the document a new first picture, so the loop walks
    // its own copy of the list.
    const graphics::DrawObjectList objects = m_view.GetDocument().GetObjectList(); // NOLINT(performance-unnecessary-copy-initialization)
    for (const auto& o : objects) {
        if ((!ClickedButton(*o) && !ClickedHot(*o)) || !o->HitTest(point.x(), point.y()))
            continue;
        if (!ReleaseObject(*o))
            return;
        break;
    }
    if (m_view.Configuration().twoPictureMode)
        ReleaseSecond(point);
}

bool ViewClicks::ReleaseObject(graphics::CDraw& o)
{
    CQVButton* button = ClickedButton(o);
    if (button) {
        // The button comes up whatever the modes are, so one pressed before operations were locked
        // does not stay down.
        button->raised = 1;
        button->pressed = 0;
        Repaint(button->shapeRect);
    }
    // A cast to a reference throws when the object is not clickable, so this relies on Release
    // passing only buttons and hot spots.
    const auto& c = dynamic_cast<const graphics::ClickableObject&>(o);
    const int kind = c.actionKind;
    if (m_modes.OperatingActions()) {
        if (kind == graphics::action::Window)
            return OpenWindow(o, button == nullptr);
        if (kind == graphics::action::Program) {
            // The second argument is true for a hot spot, whose program opens maximised, and false
            // for a button, whose program opens normally.
            if (m_hooks.runProgram)
                m_hooks.runProgram(c.program, button == nullptr);
            return true;
        }
        if (kind == graphics::action::Command)
            return m_road.Release(*ui::ClickedFrom(o)) == commands::Flow::GoOn;
    }
    // Tested apart from OperatingActions because a picture switch only needs operations unlocked:
    // with operateMode 0 and operationEnable 1 the branches above are passed over, but this one
    // still runs.
    if (kind == graphics::action::Picture && m_modes.PictureSwitches()) {
        // Comes before the hooks, so the point window is off even if the switch then fails.
        m_modes.PictureSwitched();
        if (button && button->text == kBackButtonCaption) {
            if (m_hooks.previousPage)
                m_hooks.previousPage();
            return false;
        }
        return !m_hooks.switchPicture || m_hooks.switchPicture(c.pictureName, false);
    }
    return true;
}

bool ViewClicks::OpenWindow(graphics::CDraw& o, bool hotSpot)
{
    m_view.SetPopupTriggered();
    if (hotSpot)
        m_view.Station().display.groupRepaintSuppression = 1;
    int* open = ui::WindowOpenFlag(o);
    // An object without a flag, or with its window already open, is not a refusal: true lets the
    // release go on, and no further window is opened.
    if (!open || *open != 0)
        return true;
    // The flag is set only after the window has opened, so a refusal leaves it at 0 and a later
    // release can try again.
    if (!m_view.OpenPopupWindow(PopupRequestFor(m_view, dynamic_cast<const graphics::ClickableObject&>(o))))
        return false;
    *open = 1;
    return true;
}

// The modes are not asked, so these buttons work even while operations are locked. Hot spots and
// kinds other than the five tested below are passed over, and the walk does not stop at the first
// hit.
void ViewClicks::PressSecond(QPoint point)
{
    const graphics::DrawObjectList objects = m_view.GetDocument().GetSecondObjectList(); // NOLINT(performance-unnecessary-copy-initialization)
    for (const auto& o : objects) {
        CQVButton* b = ClickedButton(*o);
        if (!b || !o->HitTest(point.x(), point.y()))
            continue;
        const int kind = b->actionKind;
        if (kind != graphics::action::Picture && kind != graphics::action::Window && kind != graphics::action::Program && kind != graphics::action::Silence &&
            kind != graphics::action::Acknowledge)
            continue;
        b->pressed = 1;
        Repaint(b->shapeRect);
        if (kind == graphics::action::Silence || kind == graphics::action::Acknowledge)
            AlarmButton(kind);
    }
}

// Handles each hit button, not just the first. Silence and acknowledge already acted on the press,
// so here those buttons only come up.
void ViewClicks::ReleaseSecond(QPoint point)
{
    const graphics::DrawObjectList objects = m_view.GetDocument().GetSecondObjectList(); // NOLINT(performance-unnecessary-copy-initialization)
    for (const auto& o : objects) {
        CQVButton* b = ClickedButton(*o);
        if (!b || !o->HitTest(point.x(), point.y()))
            continue;
        b->pressed = 0;
        if (b->actionKind == graphics::action::Window && b->windowOpen == 0 && m_hooks.openSecondWindow) {
            m_view.SetPopupTriggered();
            m_hooks.openSecondWindow(*b);
        } else if (b->actionKind == graphics::action::Program && m_hooks.runProgram) {
            // Programs of the second picture open maximised, unlike those started by buttons of
            // the first.
            m_hooks.runProgram(b->program, true);
        } else if (b->actionKind == graphics::action::Picture && m_hooks.switchPicture) {
            // As on the first picture: a picture switch ends the point-window state.
            m_modes.PictureSwitched();
            m_hooks.switchPicture(b->pictureName, true);
        }
    }
}

} // namespace dcs::station
