// Nexlo's main window, its second file: the search boxes with F3, the start and stop of the
// exchange with the value column, the message list (dialog 134), the colour legend (dialog 133),
// the address settings (dialog 135), the station strip and the messages of the simulator host.
#include "simulator/addresses/controller_addresses.h"
#include "simulator/frame/frame_commands.h"
#include "simulator/frame/value_column.h"
#include "simulator/station_strip/station_strip.h"
#include "simulator/ui/broadcast_address_dialog.h"
#include "simulator/ui/comm_info_dlg.h"
#include "simulator/ui/data_relation_view.h"
#include "simulator/ui/emluator_data_base_view.h"
#include "simulator/ui/enter_combo_box.h"
#include "simulator/ui/kr7700_data_base_view.h"
#include "simulator/ui/main_frame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolBar>

namespace dcs::simulator {

namespace {

// Watches a search box for F3; the key goes on to the box (it is not swallowed).
class FindNextKeys : public QObject {
public:
    // The box is the filter's QObject parent, so Qt deletes the filter together with the box and
    // m_box stays valid for as long as keys can arrive. The frame is held by reference and has to
    // outlive the box.
    FindNextKeys(CMainFrame& frame, CEnterComboBox& box) : QObject(&box), m_frame(frame), m_box(box) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The modifiers are masked, so F3 with some other modifier still searches forwards;
            // Shift alone decides the direction.
            if (key->key() == Qt::Key_F3)
                m_frame.OnFindNext(&m_box, (key->modifiers() & Qt::ShiftModifier) != 0);
        }
        return false;
    }

private:
    CMainFrame& m_frame;
    CEnterComboBox& m_box;
};

} // namespace

// Relies on the standard bar and the search boxes being there already: the strip's bar is placed
// relative to m_standardBar, and the key filters go on the boxes found in m_searchBoxes.
void CMainFrame::CreateExchangeParts()
{
    // The station strip, in a bar of its own right under the menu bar.
    auto* stripBar = new QToolBar(QString::fromUtf8("站状态"), this);
    stripBar->setObjectName("stationBar");
    stripBar->setMovable(false);
    stripBar->setFloatable(false);
    m_strip = new ui::StationStrip(stripBar);
    m_strip->setFixedHeight(fontMetrics().height() + 14);
    stripBar->addWidget(m_strip);
    // insertToolBar puts the strip's bar before the standard bar, and the break inserted before
    // the standard bar then pushes that one onto the next line. Without the break both would share
    // a row.
    insertToolBar(m_standardBar, stripBar);
    insertToolBarBreak(m_standardBar);

    // The search reads and changes the simulator list's filter through these two functions, so
    // m_filter stays the one copy of that state and a change made by a search runs through the
    // same command as one from the menu.
    SearchHooks hooks;
    hooks.simulatorFilter = [this] { return m_filter; };
    hooks.setSimulatorFilter = [this](int command) { OnSimulatorFilter(command); };
    m_search = std::make_unique<SearchBar>(
        m_session.editing(), [this] { return m_session.app().simulator().tables(); }, m_session.log(), hooks);
    // The box is its line edit's focus proxy: the keys typed into it reach the box first.
    for (const auto& [id, box] : m_searchBoxes)
        if (SearchBar::findsNext(id))
            box->installEventFilter(new FindNextKeys(*this, *box));

    // The timer is only prepared here; OnStartExchange starts it with the period from the
    // settings.
    m_valueTimer.setObjectName("valueTimer");
    connect(&m_valueTimer, &QTimer::timeout, this, &CMainFrame::OnValueTimer);

    // Without a window class there is no source of messages to connect. Passing the frame as
    // context ends the connection when the frame is destroyed.
    if (m_windowClass)
        connect(m_windowClass.get(), &ipc::WindowNotifier::messageReceived, this,
                [this](const ipc::WindowMessage& m) { OnWindowMessage(m.name, m.wParam, m.lParam); });
}

// Looks the box up by its pointer. The result 0 stands for an unknown box and both callers test
// for it, so 0 cannot serve as the id of a search box.
int CMainFrame::searchBoxId(const CEnterComboBox* box) const
{
    for (const auto& [id, b] : m_searchBoxes)
        if (b == box)
            return id;
    return 0;
}

// ---- search ----------------------------------------------------------------------------------------

void CMainFrame::OnFindEnter(CEnterComboBox* box)
{
    const int id = searchBoxId(box);
    if (!id || !m_search)
        return;
    const std::string typed = box->currentText().toStdString();
    // The size and a copy of the first entry are kept to tell whether the search changed the
    // history. With A, B before, a history of C, A, B differs in size and one of B, A in its first
    // entry, so both refill the drop-down list; A, B again leaves it alone.
    const std::size_t before = m_search->history(id).texts().size();
    const std::string first = before ? m_search->history(id).texts().front() : std::string();
    m_search->OnFindEnter(id, typed);
    const auto& texts = m_search->history(id).texts();
    if (texts.size() != before || (!texts.empty() && texts.front() != first)) {
        // The drop-down list shows the history; the typed text stays in the box.
        const QSignalBlocker block(box);
        // clear() empties the edit field too, and the first item added to an empty combo box
        // becomes its current text, so the typed text is saved here and put back after the list is
        // filled.
        const QString shown = box->currentText();
        box->clear();
        for (const std::string& t : texts)
            box->addItem(QString::fromStdString(t));
        box->setEditText(shown);
    }
}

bool CMainFrame::OnFindNext(CEnterComboBox* box, bool backwards)
{
    const int id = searchBoxId(box);
    // The tests run from left to right: an unknown box, or a key pressed before the search exists,
    // gives false without touching m_search.
    return id && m_search && m_search->FindNext(id, box->currentText().toStdString(), backwards);
}

// ---- the exchange ----------------------------------------------------------------------------------

void CMainFrame::OnStartExchange()
{
    if (!m_session.StartExchange())
        return;
    // The message list is brought to its start state first, because ShowCommInfo returns at once
    // while the list does not exist.
    m_commInfo.ShowAtExchangeStart();
    ShowCommInfo();
    // The period is read once, at the start. A period changed while the exchange runs is taken
    // over by this timer at the next start.
    m_valueTimer.start(m_session.settings().periodMs.load());
}

void CMainFrame::OnStopExchange()
{
    // The value timer stops first, so that no further tick reads values for an exchange that is
    // being ended. The function handed to the session writes the message about a stuck receive
    // thread to the log.
    m_valueTimer.stop();
    m_session.StopExchange([this] { m_session.log().message(NexloSession::kReceiveThreadStuck); });
}

void CMainFrame::OnValueTimer()
{
    // The exchange can also be stopped at the session directly, as OnMergeFiles does, which leaves
    // this timer running. The next tick notices it here and stops the timer.
    if (!m_session.exchangeRunning()) {
        m_valueTimer.stop();
        return;
    }
    // A tick that finds nothing to draw on is skipped but the timer goes on, so the values return
    // with the first tick after the window is shown again or the refresh is switched on.
    if (!isVisible() || isMinimized() || !m_session.settings().dynamicRefresh.load() || !m_views.relation)
        return;
    CDataRelationView* view = m_views.relation;
    RelationList& list = m_session.editing().relations();
    SimulatorMemory& memory = m_session.app().simulator();
    const SimulatorValues values{memory.area(SimulatorMemory::AnalogValues),
                                 memory.area(SimulatorMemory::DigitalValues)};
    // Only the rows in sight are refreshed, which keeps a tick cheap for a long table. rowAt gives
    // -1 where there is no row, and the first row then counts as 0.
    const int first = std::max(0, view->rowAt(0));
    int last = view->rowAt(view->viewport()->height() - 1);
    // The rows end above the lower edge, so the last row of the list is the limit: 10 rows in a
    // view with room for 30 give 9. An empty list gives -1 and the loop does not run.
    if (last < 0)
        last = list.size() - 1;
    // The bound on the list's size holds even if the view still shows more rows than the list has.
    // A cell is written only when its text differs, which spares the view needless updates; a row
    // without a relation or without a value text keeps what it shows.
    for (int r = first; r <= last && r < list.size(); ++r)
        if (const auto relation = list.relationAt(r))
            if (const auto text = RelationValueText(*relation, values); text && list.text(r, RelationList::Value) != *text)
                list.setValue(r, *text);
}

// ---- messages, legend, addresses ------------------------------------------------------------------

void CMainFrame::ShowCommInfo()
{
    if (!m_commInfo.exists())
        return;
    // The dialog is made once and is a child of the frame, which deletes it. Later calls just
    // refresh it from the list.
    if (!m_commInfoDlg)
        m_commInfoDlg = new CCommInfoDlg(m_commInfo, this);
    m_commInfoDlg->Refresh();
}

void CMainFrame::OnToggleCommInfo()
{
    if (!m_session.exchangeRunning())
        return;
    m_commInfo.OnToggleCommand();
    ShowCommInfo();
}

void CMainFrame::OnColourLegend()
{
    CNexloDoc& doc = m_session.doc();
    if (!runColourLegend(doc.m_colors, doc.m_crInvalid, m_chooseColour, this))
        return;
    // Item views draw their rows on the viewport, so that is the widget to repaint for the new
    // colours to appear.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_views.simulator.data()),
                                    static_cast<QAbstractItemView*>(m_views.relation.data()),
                                    static_cast<QAbstractItemView*>(m_views.dcs.data())})
        if (view)
            view->viewport()->update();
    // Reached only when the legend reports a change; the colours belong to the document, so it now
    // counts as modified.
    doc.SetModifiedFlag();
}

void CMainFrame::OnConfigureAddresses()
{
    CNexloApp& app = m_session.app();
    // The local addresses go in twice: as a value for the settings and as a function, with which
    // the dialog can ask for them again while it is open.
    ConfigureNetworkAddresses(app.addresses(), app.programFolder(), app.localAddresses(),
                              addressDialogRunner([&app] { return app.localAddresses(); }, m_session.log(),
                                                  [this] { return static_cast<QWidget*>(this); }));
}

// ---- stations and the simulator host ---------------------------------------------------------------

void CMainFrame::PaintStationStrip()
{
    // While the window is out of sight or the refresh is off, the strip keeps the lights it was
    // last given.
    if (!m_strip || !isVisible() || isMinimized() || !m_session.settings().dynamicRefresh.load())
        return;
    const StationMonitor& monitor = m_session.monitor();
    std::vector<ui::StationLight> lights;
    for (const std::int32_t n : m_session.stationNumbers()) {
        ui::StationLight light;
        light.station = n;
        light.online = monitor.states().published(n).online == 1;
        // The light counts its four words from 0 and the monitor from 1, so w = 2 reads word 3. A
        // word is lit when its value is above 0.
        for (int w = 0; w < 4; ++w)
            light.words[static_cast<std::size_t>(w)] = monitor.words().word(n, w + 1) > 0;
        light.running = monitor.words().runState(n) > 0;
        lights.push_back(light);
    }
    m_strip->setStations(std::move(lights));
}

void CMainFrame::OnWindowMessage(const std::string& name, std::int64_t wParam, std::int64_t lParam)
{
    // This message goes to the session without its parameters; every other name is passed on to
    // the host commands with both.
    if (name == "NSGetData") {
        m_session.OnNSGetData();
        return;
    }
    m_session.commands().OnRegisteredMessage(name, wParam, lParam);
}

} // namespace dcs::simulator
