// The main view's operator actions.
#include "station/turvel/view_popup_actions.h"

#include "graphics/model/clickable.h"
#include "station/objects/cond_pop.h"
#include "station/turvel/pelmon_view.h"
#include "station/turvel/view_clicks.h"
#include "station/ui/popup_action_dlg.h"

#include "platform/ui/programs.h"

namespace dcs::station {

namespace {

// A program text stored in a picture: started from the station's program folder by full path,
// with its arguments and without a shell; a text that names no program there starts nothing,
// silently.
void StartStoredProgram(const std::filesystem::path& programFolder, const std::string& text, bool maximised)
{
    dcs::ui::startCommandLine(programFolder, text, {.maximised = maximised});
}

} // namespace

// Timer 3 of the road on the view's action timers (not in an unnamed namespace: the view's bound
// state holds one).
class ViewRepeat : public commands::RepeatTimer {
public:
    // The repeat drives no timer of its own: Start and Stop only set and clear timer 3 on the
    // view, and its ticks come back through TurvelViewActions::OnTimer to the road.
    explicit ViewRepeat(CPelmonView& view) : m_view(view) {}
    void Start(commands::Millis period) override { m_view.SetActionTimer(kViewRepeatTimer, static_cast<int>(period.count())); }
    void Stop() override { m_view.KillActionTimer(kViewRepeatTimer); }

private:
    CPelmonView& m_view;
};

// What the actions need once a view is known: the command station, the road over it, the two click
// handlers and the pop-up station, wired to each other by reference. It is built once, by Bind,
// and stays at one heap address, which the captured this and the pointers in popup rely on.
struct TurvelViewActions::Bound {
    Bound(CPelmonView& view, commands::CommandLink& link, commands::CommandClock& clock)
        : state(view.Station().station.state),
          command(state.tables, view.Station().station.users, link, clock, view.Lines()), dialogs(&view),
          repeat(view), road(command, commands::Caller::View, dialogs, repeat),
          clicks(road, false,
                 ui::PopupClicks::Hooks{[&view](graphics::CDraw& opener) { return OpenWindowOf(view, opener); },
                                        [&view](const CRect&) { view.Invalidate(); }},
                 true),
          viewClicks(view, road, {})
    {
        TurvelStation& s = view.Station();
        command.programFolder = s.programFolder;
        // popup points into this object and into the view's station, so windows built on it must
        // go before the Bound does.
        popup = {&state.points, &state.tables, &state.database, &s.display, &command, &view.Lines(), s.programFolder};
        // A keypad's current value is looked up among the objects on show. The list is a copy, so
        // in two-picture mode the second picture's objects can be appended without changing the
        // document's own list.
        road.SetCurrentValueSource([this, &view](const graphics::KeypadBlock& keypad) {
            graphics::DrawObjectList shown = view.GetDocument().GetObjectList();
            if (view.Configuration().twoPictureMode) {
                const graphics::DrawObjectList& second = view.GetDocument().GetSecondObjectList();
                shown.insert(shown.end(), second.begin(), second.end());
            }
            return commands::KeypadCurrentValue(popup.CurrentValues(), keypad, shown);
        });
        // Set here rather than in the initialiser list because the hooks capture this and reach
        // popup and secondWindows.
        viewClicks.SetHooks(ClickHooks(view));
    }
    ~Bound()
    {
        // The destructor body runs while popup and the other members still exist. A window already
        // deleted has left its QPointer null, and deleting null does nothing.
        for (const QPointer<QWidget>& w : secondWindows)
            delete w.data();
    }
    ViewClicks::Hooks ClickHooks(CPelmonView& view)
    {
        ViewClicks::Hooks h;
        h.switchPicture = [&view](const std::string& name, bool second) { return view.SwitchPicture(name, second); };
        h.previousPage = [&view] { view.OnPreviousPage(); };
        h.runProgram = [&view](const std::string& text, bool maximised) {
            StartStoredProgram(view.Station().programFolder, text, maximised);
        };
        h.openSecondWindow = [this, &view](graphics::CDraw& opener) { OpenSecondWindow(view, opener); };
        return h;
    }
    // A window of a second-picture button: not in the view's list, untitled; its close clears the
    // opener's flag in the second picture only.
    void OpenSecondWindow(CPelmonView& view, graphics::CDraw& opener)
    {
        auto* c = dynamic_cast<graphics::ClickableObject*>(&opener);
        int* flag = ui::WindowOpenFlag(opener);
        // An opener that is not clickable, or has no open flag, gets no window.
        if (!c || !flag)
            return;
        auto* window = new ui::CPopupActionDlg(popup, &view);
        window->position = c->popupRect;
        window->fileName = c->windowName;
        window->pictureFolder = view.Configuration().pictureFolder;
        window->objectIndex = c->index;
        // On close the index set above comes back and finds the opener whose flag is cleared.
        // deleteLater leaves the deletion to the event loop, so the window is not destroyed inside
        // its own callback.
        window->SetOwner(&view, [&view](int index, ui::PopupPictureWindow* w) {
            ClearWindowOpen(view.GetDocument().GetSecondObjectList(), index);
            if (w)
                w->deleteLater();
        });
        window->Create();
        window->setWindowTitle(QString());
        // Closed windows leave null entries; dropping them before each addition keeps the list
        // from growing. With three entries of which two are closed, one remains and the new window
        // makes two.
        secondWindows.erase(std::remove(secondWindows.begin(), secondWindows.end(), nullptr), secondWindows.end());
        secondWindows.emplace_back(window);
        *flag = 1;
    }
    // The operator and the modes as they stand now.
    void Refresh(CPelmonView& view)
    {
        // The command station holds copies of these values, so Bind repeats this before each
        // action; otherwise a change of operator or mode would go unnoticed after the first use.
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
        // The flag is raised only if the view did open the window. The result is true on each
        // path, so a caller cannot tell from it whether a window appeared.
        if (view.OpenPopupWindow(PopupRequestFor(view, *c)))
            *flag = 1;
        return true;
    }

    // Members are initialised in this order: command reads state, road takes command, dialogs and
    // repeat, and both click handlers take road. Keep each one below what it uses.
    StationState& state;
    commands::CommandStation command;
    ui::WindowCommandDialogs dialogs;
    ViewRepeat repeat;
    commands::CommandRoad road;
    ui::PopupClicks clicks;
    ui::PopupStation popup;
    ViewClicks viewClicks;
    std::vector<QPointer<QWidget>> secondWindows;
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

// Defined here, where Bound is complete, as the unique_ptr needs. m_bound is declared last and so
// destroyed first, while the link and clock it refers to still exist.
TurvelViewActions::~TurvelViewActions() = default;

// Only the first call's view is bound; later calls merely refresh the operator and modes from the
// view they are given. One object of this class must therefore serve one view.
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
    auto* window = new ui::CPopupActionDlg(b.popup, &view);
    window->position = request.rect;
    window->fileName = request.fileName;
    // The folder comes from the requested file itself: for pics/a/w.x it is pics/a.
    window->pictureFolder = request.windowFile.parent_path();
    window->objectIndex = request.objectIndex;
    // Unlike a second-picture window, this one is not kept in secondWindows: its closing is
    // reported to the view by index, and the callback deletes nothing.
    window->SetOwner(&view, [&view](int index, ui::PopupPictureWindow*) { view.OnPopupClosed(index); });
    window->Create();
    return window;
}

void TurvelViewActions::OnLButtonDown(CPelmonView& view, unsigned, QPoint point)
{
    Bind(view).viewClicks.Press(point);
}

void TurvelViewActions::OnLButtonUp(CPelmonView& view, unsigned, QPoint point)
{
    Bind(view).viewClicks.Release(point);
}

void TurvelViewActions::OnPictureBrowsed(CPelmonView& view)
{
    Bind(view).viewClicks.Modes().PictureSwitched();
}

void TurvelViewActions::OnViewGone(CPelmonView&)
{
    // Without a Bound no press ever reached the road, so there is nothing to close and none is
    // built just for that.
    if (m_bound)
        m_bound->road.Close();
}

ViewClicks& TurvelViewActions::Clicks(CPelmonView& view)
{
    return Bind(view).viewClicks;
}

void TurvelViewActions::OnLButtonDblClk(CPelmonView& view, unsigned, QPoint point)
{
    Bind(view).clicks.DoubleClick(view.GetDocument().GetObjectList(), point.x(), point.y());
}

void TurvelViewActions::OnMouseMove(CPelmonView& view, QPoint point)
{
    // Pointer moves before the first bound action are ignored, which spares building everything
    // for a mere move.
    if (m_bound)
        Bind(view).road.PointerMoved(point.x(), point.y());
}

void TurvelViewActions::OnTimer(CPelmonView& view, int id)
{
    if (id == kViewRepeatTimer)
        Bind(view).road.OnRepeatTimer();
}

} // namespace dcs::station
