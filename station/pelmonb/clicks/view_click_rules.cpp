// The clicks of a PelmonB picture view and of its menu view.
#include "station/pelmonb/clicks/view_click_rules.h"

#include "graphics/model/clickable.h"
#include "graphics/model/type_codes.h"
#include "station/core/alarm_program.h"
#include "station/objects/cond_pop.h"
#include "station/pelmonb/commands/clicked_objects.h"
#include "station/pelmonb/objects/hot_spot.h"
#include "station/pelmonb/objects/qv_button.h"

namespace dcs::station::pelmonb {

namespace {

namespace code = graphics::type_code;
namespace act = graphics::action;
using commands::Flow;

CQVButton* ButtonOf(graphics::CDraw& o)
{
    return o.typeCode == code::CQVButton ? dynamic_cast<CQVButton*>(&o) : nullptr;
}

CHot* HotOf(graphics::CDraw& o)
{
    return o.typeCode == code::CHot ? dynamic_cast<CHot*>(&o) : nullptr;
}

bool ShowsPressedFrame(int kind)
{
    return kind >= act::Picture && kind <= act::Command;
}

// The red frame is drawn with a pen 2 wide on the outline: its repaint takes one pixel more.
CRect FrameArea(const CRect& device)
{
    return {device.left - 2, device.top - 2, device.right + 2, device.bottom + 2};
}

// The list as it stands when the walk starts: an action may switch the picture under it.
graphics::DrawObjectList Snapshot(const graphics::DrawObjectList& objects)
{
    return objects;
}

} // namespace

ViewClicks::ViewClicks(PelmonCommands& commands, ViewClickHost& host, ViewClickPlaces places, Log& log)
    : m_commands(commands), m_host(host), m_places(std::move(places)), m_log(log)
{
    // A box of a press takes its button-up: the red frame goes before the box shows.
    m_commands.SetFaceUp([this](const commands::ClickedObject& clicked) {
        // The walk that pressed the object holds it while the road works on it.
        auto* o = const_cast<graphics::CDraw*>(clicked.source); // NOLINT(cppcoreguidelines-pro-type-const-cast)
        CQVButton* b = o ? ButtonOf(*o) : nullptr;
        if (!b || b->pressed == 0)
            return;
        b->pressed = 0;
        m_host.Invalidate(FrameArea(b->deviceRect));
    });
}

void ViewClicks::Press(const graphics::DrawObjectList& objects, int x, int y)
{
    if (m_places.menuView) {
        MenuPress(objects, x, y);
        return;
    }
    PicturePress(objects, x, y, false);
}

void ViewClicks::Repeat(const graphics::DrawObjectList& objects, int x, int y)
{
    // A box of this view is open (the command code box, a confirmation, a keypad), or a delivery
    // waits: the held press waits for it instead of stacking boxes and commands behind it.
    if (m_commands.Dialogs().AnyOpen() || m_commands.Busy() || m_places.menuView)
        return;
    PicturePress(objects, x, y, true);
}

void ViewClicks::Acknowledge()
{
    m_host.AcknowledgeAllPoints();
    m_host.WriteGraphName(kAcknowledgeAllText);
    m_host.SignalAlarmProgram(kAlarmAcknowledge);
}

CQVButton* ViewClicks::HitButton(graphics::CDraw& object, int x, int y)
{
    CQVButton* b = ButtonOf(object);
    if (!b)
        return nullptr;
    m_host.RefreshDeviceRect(object);
    return b->HitTest(x, y) ? b : nullptr;
}

void ViewClicks::MenuPress(const graphics::DrawObjectList& objects, int x, int y)
{
    for (const auto& o : Snapshot(objects)) {
        CQVButton* b = HitButton(*o, x, y);
        if (!b)
            continue;
        b->raised = 0;
        m_host.Invalidate(b->deviceRect);
        if (ShowsPressedFrame(b->actionKind)) {
            b->pressed = 1;
            m_host.Invalidate(FrameArea(b->deviceRect));
        }
        if (b->actionKind == act::Silence) {
            m_host.SignalAlarmProgram(kAlarmSilence);
        } else if (b->actionKind == act::Acknowledge) {
            m_host.WriteGraphName(kAcknowledgeAllText);
            m_host.AcknowledgeInEveryView();
        }
    }
}

void ViewClicks::PicturePress(const graphics::DrawObjectList& objects, int x, int y, bool repeat)
{
    if (!repeat)
        m_commands.PressStarted();
    bool repeated = false;
    // The road repeats the held command itself (with its ramp); a repeat asks it once.
    const auto command = [&](const commands::ClickedObject& clicked) {
        if (!repeat)
            return m_commands.Press(clicked);
        if (repeated || clicked.actionKind != act::Command)
            return Flow::GoOn;
        repeated = true;
        m_commands.OnRepeatTimer();
        return Flow::GoOn;
    };
    for (const auto& o : Snapshot(objects)) {
        if (ButtonOf(*o)) {
            CQVButton* b = HitButton(*o, x, y);
            if (!b)
                continue;
            m_commands.Dialogs().Message(b->command.code);
            // The box took the click's button-up.
            m_commands.BoxShown();
            const int kind = b->actionKind;
            if (ShowsPressedFrame(kind)) {
                b->pressed = 1;
                m_host.Invalidate(FrameArea(b->deviceRect));
            }
            if (kind == act::Silence)
                m_host.SignalAlarmProgram(kAlarmSilence);
            else if (kind == act::Acknowledge)
                Acknowledge();
            else if (kind == act::Command && command(ClickedFrom(*b)) == Flow::Stop)
                return;
            else if (kind == act::Keypad) {
                command(ClickedFrom(*b));
                return;
            }
        } else if (CHot* h = HotOf(*o)) {
            m_host.RefreshDeviceRect(*o);
            if (!h->HitTest(x, y))
                continue;
            if (h->actionKind == act::Command || h->actionKind == act::Keypad)
                command(ClickedFrom(*h));
            return;
        }
    }
}

void ViewClicks::Release(const graphics::DrawObjectList& objects, int x, int y)
{
    m_commands.ReleaseStarted();
    if (m_places.menuView) {
        MenuRelease(objects, x, y);
        return;
    }
    for (const auto& o : Snapshot(objects)) {
        CQVButton* b = ButtonOf(*o);
        CHot* h = HotOf(*o);
        if (!b && !h)
            continue;
        m_host.RefreshDeviceRect(*o);
        if (!o->HitTest(x, y))
            continue;
        graphics::ClickableObject& c = b ? static_cast<graphics::ClickableObject&>(*b) : *h;
        if (b) {
            b->pressed = 0;
            m_host.Invalidate(FrameArea(b->deviceRect));
        }
        switch (c.actionKind) {
        case act::Window:
            OpenObjectWindow(*o);
            break;
        case act::Program:
            m_host.StartProgram({c.program, /*maximised=*/h != nullptr});
            break;
        case act::Command:
            m_commands.Release(b ? ClickedFrom(*b) : ClickedFrom(*h));
            break;
        case act::Picture:
            SwitchPicture(c.pictureName);
            break;
        default:
            break;
        }
        return;
    }
}

void ViewClicks::MenuRelease(const graphics::DrawObjectList& objects, int x, int y)
{
    // Only the first hit picture button shows its picture, but every hit button is raised again:
    // stopping the walk there would leave the buttons after it sunken, as the press left them.
    bool shown = false;
    for (const auto& o : Snapshot(objects)) {
        CQVButton* b = HitButton(*o, x, y);
        if (!b)
            continue;
        b->raised = 1;
        b->pressed = 0;
        m_host.Invalidate(FrameArea(b->deviceRect));
        if (b->actionKind == act::Picture && !shown) {
            shown = true;
            m_host.WriteGraphName(b->pictureName);
            m_host.ShowInLastFocusedView(b->pictureName);
        }
    }
}

void ViewClicks::SwitchPicture(const std::string& pictureName)
{
    const PictureTarget target = PictureSwitchTarget(m_places.pictureFolder, pictureName);
    if (target.notAPicture) {
        m_commands.Dialogs().Message(kNotAPictureFile);
        return;
    }
    if (target.file.empty() || !m_host.SwitchPicture(target.file, pictureName))
        return;
    m_host.WriteGraphName(pictureName);
}

void ViewClicks::OpenObjectWindow(graphics::CDraw& object)
{
    CQVButton* b = ButtonOf(object);
    CHot* h = HotOf(object);
    if (!b && !h)
        return;
    graphics::ClickableObject& c = b ? static_cast<graphics::ClickableObject&>(*b) : *h;
    int& windowOpen = b ? b->windowOpen : h->windowOpen;
    if (windowOpen != 0)
        return;
    if (m_host.PopupCount() >= kMaxViewPopups) {
        m_commands.Dialogs().Message(kTooManyPopups);
        return;
    }
    if (m_host.OpenPopup(MakePopupOpening(m_places.pictureFolder, c.windowName, c.popupRect, c.index, m_log)))
        windowOpen = 1;
}

void ViewClicks::DoubleClick(const graphics::DrawObjectList& objects, int x, int y)
{
    m_commands.PressStarted();
    for (const auto& o : Snapshot(objects)) {
        CQVButton* b = HitButton(*o, x, y);
        if (!b)
            continue;
        if (ShowsPressedFrame(b->actionKind)) {
            b->pressed = 1;
            m_host.Invalidate(FrameArea(b->deviceRect));
        }
        if (b->actionKind == act::Command && m_commands.DoubleClick(ClickedFrom(*b)) == Flow::Stop)
            return;
    }
}

} // namespace dcs::station::pelmonb
