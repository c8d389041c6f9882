// The picture view's clicks: the left button's press, release and double click on buttons and hot
// spots (in the picture view and the menu view) with the held press on timer 3, window B opened
// from the view, a zoom drag (which presses nothing), the release over an X-Y curve that exchanges
// its trace with its copy's, and the point information of a right click.
#include "station/pelmonb/ui/pelmonb_view.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/type_codes.h"
#include "platform/ui/programs.h"
#include "station/commands/command_clock.h"
#include "station/commands/command_link.h"
#include "station/core/alarm_program.h"
#include "station/pelmonb/clicks/view_click_rules.h"
#include "station/pelmonb/dialogs/pelmon_window_dialogs.h"
#include "station/pelmonb/dialogs/point_info_dlg.h"
#include "station/pelmonb/objects/pelmon_object.h"
#include "station/pelmonb/objects/xy_curve.h"
#include "station/ui/handler_scope.h"
#include "station/ui/thread_delivery_waiter.h"

#include <cmath>

namespace dcs::station::pelmonb {

// Timer 3 as the command road starts and stops it: the view repeats the press it was started in.
class ViewRepeatTimer final : public commands::RepeatTimer {
public:
    explicit ViewRepeatTimer(CPelmonBView& view) : m_view(view) {}
    void Start(commands::Millis) override { m_view.StartRepeatTimer(flags, point.x, point.y); }
    void Stop() override { m_view.KillRepeatTimer(); }

    // The press being handled.
    unsigned flags = 0;
    CPoint point;

private:
    CPelmonBView& m_view;
};

struct CPelmonBView::ClickState final : ViewClickHost {
    explicit ClickState(CPelmonBView& v)
        : view(v), dialogs(&v), timer(v),
          commands(v.Shell().station, v.Shell().programFolder, CommandWindow::View, dialogs, timer,
                   PelmonCommandServices{link, clock, v.Boxes(), &waiter}),
          clicks(commands, *this, {}, v.Boxes())
    {
    }
    // The view goes (its picture window closes, the program ends): a press that went out is released.
    ~ClickState() override { commands.Close(); }

    void RefreshDeviceRect(graphics::CDraw& object) override { view.RefreshDeviceRect(object); }
    void Invalidate(const CRect& device) override { view.InvalidateRect(device); }
    void SignalAlarmProgram(std::int64_t what) override { SendAlarmManu(what); }
    void AcknowledgeAllPoints() override
    {
        AcknowledgeAllAlarms(view.Shell().station.state.points);
        view.InvalidateBlinkingObjects();
    }
    void AcknowledgeInEveryView() override
    {
        PelmonFrameSide& frame = view.Shell().Frame();
        for (int i = 0; i < view.Shell().openPictures; ++i)
            if (CPelmonBView* next = frame.ActivateNextPicture())
                next->PostShowPicture(kAcknowledgeAllText);
    }
    void ShowInLastFocusedView(const std::string& pictureName) override
    {
        PelmonFrameSide& frame = view.Shell().Frame();
        // Each activation moves the focus, and a view that loses it becomes the last focused: the
        // window is the one that had the focus before, and it stays the last focused.
        CPelmonBView* const target = frame.LastFocusedView();
        if (!target)
            return;
        for (int i = 0; i < view.Shell().openPictures; ++i) {
            CPelmonBView* next = frame.ActivateNextPicture();
            if (next && next == target) {
                frame.SetLastFocusedView(target);
                next->PostShowPicture(pictureName);
                return;
            }
        }
        frame.SetLastFocusedView(target);
    }
    bool SwitchPicture(const std::filesystem::path& file, const std::string& title) override
    {
        return view.ShowPicture(file, title);
    }
    int PopupCount() const override { return view.m_popupCount; }
    bool OpenPopup(const PopupOpening& o) override
    {
        return view.OpenActionWindow(ActionWindowRequest{o.rect, o.file, o.windowName, o.tag, o.title});
    }
    void StartProgram(const ProgramRequest& request) override
    {
        dcs::ui::startCommandLine(clicks.Places().programFolder, request.commandLine, dcs::ui::StartOptions{request.maximised});
    }
    void WriteGraphName(const std::string& text) override { view.Shell().Frame().WriteGraphName(text); }

    // The held press as all picture windows see it (the pointer leaving it releases it): the
    // pressed rectangle in this view's pixels, set by a held command and cleared by its release.
    void ShareHold()
    {
        PelmonShell& shell = view.Shell();
        const commands::DeviceRect& r = commands.Hold().rect;
        if (r.IsEmpty()) {
            shell.pressedRect = {};
            return;
        }
        shell.pressedRect = CRect{r.left, r.top, r.right, r.bottom};
        shell.pressFlag = 1;
        shell.pressState = 1;
    }

    CPelmonBView& view;
    commands::TcpCommandLink link{kPelmonSocketTimeout};
    commands::SystemCommandClock clock;
    ui::ThreadDeliveryWaiter waiter;
    PelmonWindowDialogs dialogs;
    ViewRepeatTimer timer;
    PelmonCommands commands;
    ViewClicks clicks;
    // The view's repeat count when its clicks last saw it: timer 3 raises it before repeating.
    int seenRepeat = 0;
};

CPelmonBView::ClickState& CPelmonBView::Clicks()
{
    if (!m_clickState)
        m_clickState = {new ClickState(*this), [](ClickState* s) { delete s; }};
    m_clickState->clicks.SetPlaces({m_pictureFolder, Shell().programFolder, m_menuView});
    return *m_clickState;
}

void CPelmonBView::OnLButtonDown(unsigned flags, int x, int y)
{
    const HandlerScope handler(*this);
    ClickState& c = Clicks();
    if (m_repeatCount != c.seenRepeat) {
        c.seenRepeat = m_repeatCount;
        c.clicks.Repeat(m_document.GetObjectList(), x, y);
        return;
    }
    if (m_zoomSelecting == 1 && (flags & kMkLButton) != 0) {
        m_dragStart = m_dragLast = CPoint{x, y};
        m_rubberBand = CRect{x, y, x, y};
        // The press begins the zoom rectangle: it presses nothing under it.
        return;
    }
    c.timer.flags = flags;
    c.timer.point = CPoint{x, y};
    c.clicks.Press(m_document.GetObjectList(), x, y);
    c.ShareHold();
}

void CPelmonBView::OnLButtonUp(unsigned /*flags*/, int x, int y)
{
    const HandlerScope handler(*this);
    ClickState& c = Clicks();
    c.commands.ReleaseStarted();
    KillRepeatTimer();
    m_repeatCount = c.seenRepeat = 0;
    if (m_zoomSelecting == 1) {
        const auto zoom = ZoomSelection(m_dragStart, x, y);
        if (!zoom)
            return;
        // The dragged pixels as the picture's units under the mapping shown now.
        const Mapping m = OnPrepareDC();
        const auto logical = [](int pixel, double origin, double scale) {
            return static_cast<int>(std::lround((pixel - origin) / (scale != 0 ? scale : 1.0)));
        };
        m_visibleRect = graphics::NormalizeRect(
            CRect{logical(zoom->left, m.originX, m.scaleX), logical(zoom->top, m.originY, m.scaleY),
                  logical(zoom->right, m.originX, m.scaleX), logical(zoom->bottom, m.originY, m.scaleY)});
        m_zoomState = 1;
        m_zoomSelecting = 0;
        Invalidate();
        // The release ends the drag: nothing of the zoomed picture under it is pressed.
        return;
    }
    ExchangeCurveTraces(x, y);
    c.clicks.Release(m_document.GetObjectList(), x, y);
    c.ShareHold();
}

void CPelmonBView::ExchangeCurveTraces(int x, int y)
{
    for (const auto& object : m_document.GetObjectList()) {
        auto* curve = dynamic_cast<CXYCurve*>(object.get());
        if (!curve || object->typeCode != graphics::type_code::CXYCurve)
            continue;
        RefreshDeviceRect(*curve);
        if (graphics::StrictlyInside(graphics::InflateRect(curve->deviceRect, 5, 5), x, y) &&
            m_savedCurves.ExchangeTrace(*curve))
            Invalidate();
    }
}

void CPelmonBView::OnLButtonDblClk(unsigned /*flags*/, int x, int y)
{
    const HandlerScope handler(*this);
    Clicks().clicks.DoubleClick(m_document.GetObjectList(), x, y);
}

void CPelmonBView::OnRButtonDown(unsigned /*flags*/, int x, int y)
{
    const HandlerScope handler(*this);
    const DialogWatch::Open open(Clicks().commands.Dialogs());
    const auto hit = [&](graphics::CDraw& object) {
        RefreshDeviceRect(object);
        const PelmonObject* p = AsPelmonObject(object);
        // Left and top inside, right and bottom outside.
        return p && x >= p->deviceRect.left && x < p->deviceRect.right && y >= p->deviceRect.top &&
               y < p->deviceRect.bottom;
    };
    const PointInfoWalk walk = ShowPointInfoAt(this, Shell().station.state.database, m_document.GetObjectList(), hit);
    m_pressAnswered = walk.shown > 0;
}

void CPelmonBView::OpenObjectWindow(graphics::CDraw& object) { Clicks().clicks.OpenObjectWindow(object); }

void CPelmonBView::SwitchPictureOnRelease(const std::string& pictureName) { Clicks().clicks.SwitchPicture(pictureName); }

} // namespace dcs::station::pelmonb
