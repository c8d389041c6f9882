// The main view's operator actions.
#include "station/turvel/view_popup_actions.h"

#include "graphics/model/clickable.h"
#include "station/objects/cond_pop.h"
#include "station/turvel/pelmon_view.h"
#include "station/ui/popup_action_dlg.h"

namespace dcs::station {

// Timer 3 of the road on the view's action timers (not in an unnamed namespace: the view's bound
// state holds one).
class ViewRepeat : public commands::RepeatTimer {
public:
    explicit ViewRepeat(CPelmonView& view) : m_view(view) {}
    void Start(commands::Millis period) override { m_view.SetActionTimer(kViewRepeatTimer, static_cast<int>(period.count())); }
    void Stop() override { m_view.KillActionTimer(kViewRepeatTimer); }

private:
    CPelmonView& m_view;
};

struct TurvelViewActions::Bound {
    Bound(CPelmonView& view, commands::CommandLink& link, commands::CommandClock& clock)
        : state(view.Station().station.state),
          command(state.tables, view.Station().station.users, link, clock, view.Lines()), dialogs(&view),
          repeat(view), road(command, commands::Caller::View, dialogs, repeat),
          clicks(road, false,
                 ui::PopupClicks::Hooks{[&view](graphics::CDraw& opener) { return OpenWindowOf(view, opener); },
                                        [&view](const CRect&) { view.Invalidate(); }},
                 true)
    {
        TurvelStation& s = view.Station();
        command.programFolder = s.programFolder;
        popup = {&state.points, &state.tables, &state.database, &s.display, &command, &view.Lines(), s.programFolder};
    }
    // The operator and the modes as they stand now.
    void Refresh(CPelmonView& view)
    {
        const OperatorStation& s = view.Station().station;
        command.currentOperatorLevel = s.currentOperatorLevel;
        command.currentOperatorName = s.currentUser;
        command.historyStationAddress = s.historyStationAddress;
        command.operateModeOn = view.Station().display.operation.operateMode;
        command.operationsEnabled = view.Station().display.operation.operationEnable;
    }
    static bool OpenWindowOf(CPelmonView& view, graphics::CDraw& opener)
    {
        auto* c = dynamic_cast<graphics::ClickableObject*>(&opener);
        int* flag = ui::WindowOpenFlag(opener);
        if (!c || !flag)
            return true;
        PopupRequest request;
        request.rect = c->popupRect;
        request.windowFile = view.Configuration().pictureFolder / c->windowName;
        request.fileName = c->windowName;
        request.objectIndex = c->index;
        request.title = PopupWindowTitle(c->windowName);
        if (view.OpenPopupWindow(request))
            *flag = 1;
        return true;
    }

    StationState& state;
    commands::CommandStation command;
    ui::WindowCommandDialogs dialogs;
    ViewRepeat repeat;
    commands::CommandRoad road;
    ui::PopupClicks clicks;
    ui::PopupStation popup;
};

TurvelViewActions::TurvelViewActions()
    : TurvelViewActions(std::make_unique<commands::TcpCommandLink>(), std::make_unique<commands::SystemCommandClock>())
{
}

TurvelViewActions::TurvelViewActions(std::unique_ptr<commands::CommandLink> link,
                                     std::unique_ptr<commands::CommandClock> clock)
    : m_link(std::move(link)), m_clock(std::move(clock))
{
}

TurvelViewActions::~TurvelViewActions() = default;

TurvelViewActions::Bound& TurvelViewActions::Bind(CPelmonView& view)
{
    if (!m_bound)
        m_bound = std::make_unique<Bound>(view, *m_link, *m_clock);
    m_bound->Refresh(view);
    return *m_bound;
}

commands::CommandStation& TurvelViewActions::Commands(CPelmonView& view)
{
    return Bind(view).command;
}

QWidget* TurvelViewActions::CreatePopupWindow(CPelmonView& view, const PopupRequest& request)
{
    Bound& b = Bind(view);
    auto* window = new ui::CPopupActionDlg(b.popup);
    window->position = request.rect;
    window->fileName = request.fileName;
    window->objectIndex = request.objectIndex;
    window->SetOwner(&view, [&view](int index, ui::PopupPictureWindow*) { view.OnPopupClosed(index); });
    window->Create();
    return window;
}

void TurvelViewActions::OnLButtonDown(CPelmonView& view, unsigned, QPoint point)
{
    Bind(view).clicks.Press(view.GetDocument().GetObjectList(), point.x(), point.y());
}

void TurvelViewActions::OnLButtonUp(CPelmonView& view, unsigned, QPoint point)
{
    Bind(view).clicks.Release(view.GetDocument().GetObjectList(), point.x(), point.y());
}

void TurvelViewActions::OnLButtonDblClk(CPelmonView& view, unsigned, QPoint point)
{
    Bind(view).clicks.DoubleClick(view.GetDocument().GetObjectList(), point.x(), point.y());
}

void TurvelViewActions::OnMouseMove(CPelmonView& view, QPoint point)
{
    if (m_bound)
        Bind(view).road.PointerMoved(point.x(), point.y());
}

void TurvelViewActions::OnTimer(CPelmonView& view, int id)
{
    if (id == kViewRepeatTimer)
        Bind(view).road.OnRepeatTimer();
}

} // namespace dcs::station
