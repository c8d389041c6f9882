// Nexlo's main window.
#include "simulator/ui/main_frame.h"
#include "platform/thread_call/thread_call.h"
#include "platform/ui/command_action.h"
#include "platform/ui/programs.h"
#include "platform/ui/single_instance.h"
#include "simulator/editing/column_widths.h"
#include "simulator/frame/frame_commands.h"
#include "simulator/frame/locate_commands.h"
#include "simulator/frame/pane_layout.h"
#include "simulator/ui/check_type_dialog.h"
#include "simulator/ui/data_relation_view.h"
#include "simulator/ui/emluator_data_base_view.h"
#include "simulator/ui/enter_combo_box.h"
#include "simulator/ui/kr7700_data_base_view.h"
#include "simulator/ui/main_splitter_wnd.h"
#include "simulator/ui/nexlo_icons.h"
#include "simulator/ui/nexlo_view.h"
#include "simulator/ui/auto_match_command.h"
#include "simulator/ui/merge_file_dlg.h"
#include "simulator/ui/transfer_commands.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace dcs::simulator {

namespace {

// Builds the main window and ties its panes, menus and bars to the session. The constructor fills
// the session's hooks; OnCreate must follow it to build the actions, bars and panes. Menu and
// toolbar commands reach Dispatch by id, which calls a handler or the session, and UpdateCommandUI
// recomputes enabled and checked states after commands and on a 200 ms timer. Message lines from
// other threads are gathered and shown on the window's own thread. Closing stops the timers and
// the session, and the destructor detaches the hooks.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

constexpr int kSettingsCommands[] = {32826, 32827, 32828, 32829, 32830, 32831, 32832,
                                     32833, 32834, 32835, 32836, 32837, 32838, 32839};
// Commands whose windows come with later work: shown, disabled.
constexpr int kNotYetCommands[] = {cmd::kToolBarSpare};

// Both ends belong to the range: 32826 and 32839 pass, 32840 does not. Dispatch and
// UpdateCommandUI send such ids to the session's settings.
bool isSettingsCommand(int id) { return id >= 32826 && id <= 32839; }

} // namespace

std::optional<std::filesystem::path> runFileDialog(const FileDialogRequest& request, QWidget* parent)
{
    QFileDialog dialog(parent, request.caption, request.folder, request.filter);
    dialog.setObjectName("fileDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Added only to a name without a suffix: with "rst", "plant" becomes "plant.rst".
    dialog.setDefaultSuffix(request.suffix);
    if (!request.name.isEmpty())
        dialog.selectFile(request.name);
    // A cancelled dialog and an accepted one without a file both give nullopt, so callers have a
    // single test for "no file".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().first().toStdString());
}

CMainFrame::CMainFrame(NexloSession& session, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_views(session.editing())
{
    setObjectName("CMainFrame");
    setWindowTitle(QString::fromUtf8(kCaption));
    setWindowIcon(nexloIcon());
    resize(1200, 800);
    // The table file commands ask for a name through this function, not through the dialog itself;
    // chooseTableFile treats an empty function like a cancelled dialog.
    m_fileDialog = [this](const FileDialogRequest& request) { return runFileDialog(request, this); };

    // A reference into the session, so each assignment below takes effect there at once.
    SessionHooks& hooks = m_session.hooks();
    hooks.runCheckTypeDialog = [this] { return runCheckTypeDialog(this); };
    hooks.startStateTimer = [this] {
        // Starting a running QTimer begins its interval anew, so repeated requests would keep
        // pushing the next tick back.
        if (!m_stateTimer.isActive())
            m_stateTimer.start();
    };
    hooks.stopStateTimer = [this] { m_stateTimer.stop(); };
    // The pane pointers are tested one by one because a pane enters m_views only when it is set
    // up, as the DCS pane does in OnInitialUpdate; an update that comes earlier passes it over.
    hooks.updateAllViews = [this] {
        if (m_views.tree)
            m_views.tree->OnUpdate();
        if (m_views.relation)
            m_views.relation->OnUpdate();
        if (m_views.simulator)
            m_views.simulator->OnUpdate();
        if (m_views.dcs)
            m_views.dcs->OnUpdate();
    };
    hooks.showEditState = [this](EditState state, bool enabled) { showEditState(state, enabled); };
    hooks.redrawRelations = [this] {
        // Only asks for a repaint of the list area; Qt merges several such requests into one
        // paint.
        if (m_views.relation)
            m_views.relation->viewport()->update();
    };
    hooks.openFile = [](const std::filesystem::path& file) { ui::openDocument(file); };
    // Must be set before OnCreateClient: the DCS pane calls it in OnInitialUpdate and silently
    // skips the start when it is empty.
    m_views.startStationTimer = [this] { m_session.hooks().startStateTimer(); };

    m_stateTimer.setObjectName("stateTimer");
    m_stateTimer.setInterval(static_cast<int>(StationMonitor::kTick.count()));
    // The session handles the tick before the strip is painted, so the strip can show the outcome
    // of that same tick.
    connect(&m_stateTimer, &QTimer::timeout, this, [this] {
        m_session.OnStateTimer();
        PaintStationStrip();
    });
    m_updateTimer.setInterval(200);
    connect(&m_updateTimer, &QTimer::timeout, this, &CMainFrame::UpdateCommandUI);
}

CMainFrame::~CMainFrame()
{
    // Nothing reaches this window once it is gone: the message list, the timers, the session's hooks.
    m_session.ring().clearTarget();
    m_stateTimer.stop();
    m_session.setHooks({});
}

// Menus are built first so that the bars can share their actions, and the panes after the bars,
// since resizing the DCS pane sets the widths of the search boxes. Returns false with the reason
// in m_createFailure when the window cannot be published; the update timer has not been started
// then.
bool CMainFrame::OnCreate()
{
    BuildMenus();
    BuildStandardBar();
    BuildSearchBar();
    BuildStatusBar();
    OnCreateClient();

    // The message list's target: a line posted on any thread joins those on their way to the
    // list, and the first of them asks for the one call that shows them all. The text is taken
    // from its slot at once (the ring posts no other line meanwhile), so a slot that comes round
    // again before the call changes no line.
    m_session.ring().setTarget([this](int slot) {
        if (m_commLines.add(m_session.ring().slotText(slot)))
            postToThread(*this, [this] { OnCommMessages(); });
    });
    // Started once the panes and the message target exist, so whatever it reports finds both in
    // place.
    m_session.StartStatusListener();

    try {
        m_windowClass = ui::publishMainWindow(kApplication, kWindowClass, *this);
    } catch (const ipc::IpcError& e) {
        m_createFailure = e.what();
        return false;
    }
    CreateExchangeParts();
    m_recent.ReadList();
    FillRecentFiles();
    m_updateTimer.start();
    // Sets the states at once; the timer's first call comes only 200 ms later.
    UpdateCommandUI();
    return true;
}

// Makes the action of a command and records it under its id, where Action and UpdateCommandUI find
// it; a second call with the same id replaces the entry. The tip is the label without "&" and
// without the shortcut after the tab: "&Open\tCtrl+O" gives "Open".
QAction* CMainFrame::MakeAction(int id, const QString& label)
{
    QString tip = label;
    tip.remove('&');
    tip = tip.section('\t', 0, 0);
    QAction* a = ui::makeCommandAction(*this, id, label, nexloCommandIcon(id), tip, [this](int command) { Dispatch(command); });
    m_actions[id] = a;
    return a;
}

// Null when the id has no action yet, which the menu and bar builders take as the sign to make
// one.
QAction* CMainFrame::Action(int id) const
{
    const auto at = m_actions.find(id);
    return at == m_actions.end() ? nullptr : at->second;
}

// The edit state box is not kept in this map, so its id gives null here and lineUpSearchBar picks
// it out by itself.
CEnterComboBox* CMainFrame::searchBox(int id) const
{
    const auto at = m_searchBoxes.find(id);
    return at == m_searchBoxes.end() ? nullptr : at->second;
}

void CMainFrame::BuildMenus()
{
    // An id that already has an action gets the same one again, so a command shown in several
    // places has one text and one state.
    const auto add = [this](QMenu* menu, int id) {
        QAction* a = Action(id);
        if (!a)
            a = MakeAction(id, text(cmd::textOf(id)));
        menu->addAction(a);
        return a;
    };
    const auto menu = [this](const char* title) {
        QMenu* m = menuBar()->addMenu(QString::fromUtf8(title));
        // Refreshed as the menu opens, so that the states shown are not left over from the last
        // timer tick.
        connect(m, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        return m;
    };

    m_fileMenu = menu("文件(&F)");
    for (int id : {cmd::kFileNew, cmd::kFileOpen, cmd::kFileSave, cmd::kFileSaveAs})
        add(m_fileMenu, id);
    m_fileMenu->addSeparator();
    for (int id : {cmd::kImport, cmd::kExport, cmd::kMergeFiles})
        add(m_fileMenu, id);
    m_recentSeparator = m_fileMenu->addSeparator();
    // The entries are made in advance without a text; FillRecentFiles sets text and visibility
    // later. Ids count up from kFileMru1, so Dispatch gets the index back by subtraction.
    for (int i = 0; i < cmd::kRecentFiles; ++i) {
        QAction* a = MakeAction(cmd::kFileMru1 + i, QString());
        m_fileMenu->addAction(a);
        m_recentActions.push_back(a);
    }
    m_fileMenu->addSeparator();
    add(m_fileMenu, cmd::kAppExit);

    QMenu* edit = menu("编辑(&E)");
    // The entries are checkable but form no exclusive group: which of them bears the check comes
    // from the session's settings through UpdateCommandUI, not from Qt.
    const auto group = [&](const char* title, std::initializer_list<int> ids) {
        QMenu* sub = edit->addMenu(QString::fromUtf8(title));
        connect(sub, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        for (int id : ids)
            add(sub, id)->setCheckable(true);
    };
    group("发送方式", {32826, 32827});
    group("死区大小", {32829, 32830, 32831, 32832, 32833});
    group("发送周期", {32834, 32835, 32836, 32837, 32838, 32839});
    add(edit, 32828)->setCheckable(true);
    edit->addSeparator();
    add(edit, cmd::kConfigureAddresses);
    edit->addSeparator();
    add(edit, cmd::kAutoMatch);

    QMenu* view = menu("查看(&V)");
    for (int id : {cmd::kViewToolBar, cmd::kViewStatusBar})
        add(view, id)->setCheckable(true);
    view->addSeparator();
    for (int id : {cmd::kShowSimulatorList, cmd::kShowRelationList, cmd::kShowDcsList})
        add(view, id)->setCheckable(true);
    view->addSeparator();
    for (int id : {cmd::kAnalogOnly, cmd::kDigitalOnly, cmd::kAllPoints})
        add(view, id)->setCheckable(true);
    view->addSeparator();
    QMenu* locate = view->addMenu(QString::fromUtf8("定位"));
    // These actions are made without looking for existing ones, so the menus must be built before
    // the bars. A bar that had already made an action for the same id would keep it, while
    // m_actions and the state updates would follow only the newer one.
    for (const LocateCommand& c : locateCommands())
        locate->addAction(MakeAction(c.id, QString::fromStdString(locateCommandText(c))));
    view->addSeparator();
    add(view, cmd::kToggleCommInfo);
    add(view, cmd::kColourLegend);

    QMenu* data = menu("数据(&D)");
    for (int id : {cmd::kReloadDatabase, cmd::kResetDatabaseFile})
        add(data, id);
    data->addSeparator();
    for (int id : {cmd::kStartExchange, cmd::kStopExchange})
        add(data, id);

    QMenu* help = menu("帮助(&H)");
    add(help, cmd::kAppAbout);
}

void CMainFrame::BuildStandardBar()
{
    m_standardBar = addToolBar(QString::fromUtf8("工具栏"));
    m_standardBar->setObjectName("toolBar128");
    m_standardBar->setIconSize(QSize(20, 20));
    m_standardBar->setAllowedAreas(Qt::AllToolBarAreas);
    for (int id : cmd::standardToolBar()) {
        // An id of 0 in the table stands for a separator, not a command.
        if (id == 0) {
            m_standardBar->addSeparator();
            continue;
        }
        QAction* a = Action(id);
        if (!a)
            a = MakeAction(id, text(cmd::textOf(id)));
        m_standardBar->addAction(a);
    }
}

void CMainFrame::BuildSearchBar()
{
    addToolBarBreak();
    m_searchBar = addToolBar(QString::fromUtf8("查找"));
    m_searchBar->setObjectName("toolBar131");
    m_searchBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_searchBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // One unit is the width of a full-width character in the window's font: a place of width 8
    // with a 13-pixel unit starts 104 pixels wide. The widths from lineUpSearchBar replace these
    // later.
    const int unit = fontMetrics().horizontalAdvance(QString::fromUtf8("周"));
    for (const cmd::SearchBoxPlace& place : cmd::searchBoxes()) {
        QComboBox* box = nullptr;
        if (place.id == cmd::kEditState) {
            m_editState = new QComboBox(m_searchBar);
            for (std::string_view t : cmd::kEditStateTexts)
                m_editState->addItem(text(t));
            // Chosen before the signal is connected, so that filling the box does not call
            // OnEditState.
            m_editState->setCurrentIndex(cmd::entryOfEditState(EditState::ReadOnly));
            connect(m_editState, &QComboBox::currentIndexChanged, this, [this] { OnEditState(); });
            box = m_editState;
        } else {
            auto* find = new CEnterComboBox(m_searchBar);
            // Makes this window the target of the box; event() answers an EnterComboEvent by
            // handing its box to OnFindEnter.
            find->m_pTarget = this;
            m_searchBoxes[place.id] = find;
            box = find;
        }
        box->setObjectName(QString("combo%1").arg(place.id));
        box->setFixedWidth(static_cast<int>(place.width * unit));
        // Gives a list of about 100 pixels: a font height of 16 allows 100 / 16 = 6 entries. The
        // inner max prevents a division by zero, and the outer one keeps one entry when the font
        // is taller than 100 pixels.
        box->setMaxVisibleItems(std::max(1, 100 / std::max(1, fontMetrics().height())));
        m_searchBar->addWidget(box);
    }
    // The box got its entry without a signal, so the session is told of the read-only state here.
    // m_editState exists by now, so the showEditState hook can reach it.
    m_session.SetEditState(EditState::ReadOnly);
    for (int id = cmd::kFirstSearchBarButton; id <= cmd::kLastSearchBarButton; ++id) {
        QAction* a = Action(id);
        if (!a)
            a = MakeAction(id, text(cmd::textOf(id)));
        m_searchBar->addAction(a);
    }
}

void CMainFrame::BuildStatusBar()
{
    statusBar()->setObjectName("statusBar");
    const char* texts[] = {"CAP", "NUM", "SCRL", "", ""};
    // The loop follows the size of m_panes, which must not exceed the five texts above.
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        auto* pane = new QLabel(QString::fromUtf8(texts[i]), this);
        pane->setObjectName(QString("pane%1").arg(i + 1));
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        // Room for "SCRL" in the three key panes and for ten digits in the others, plus 10 pixels.
        pane->setMinimumWidth(fontMetrics().horizontalAdvance(i < 3 ? "SCRL" : "0000000000") + 10);
        // The lock keys' states cannot be read here: their panes stay grey, as an unlit key's.
        if (i < 3)
            pane->setEnabled(false);
        statusBar()->addPermanentWidget(pane);
        m_panes[i] = pane;
    }
    statusBar()->showMessage(QString::fromUtf8("就绪"));
}

void CMainFrame::OnCreateClient()
{
    m_outer = new CMainSplitterWnd(this);
    m_outer->setHandleWidth(0);
    auto* simulator = new CEmluatorDataBaseView(m_views, m_outer);
    auto* relation = new CDataRelationView(m_views, m_outer);
    m_inner = new QSplitter(Qt::Vertical, m_outer);
    m_inner->setObjectName("innerSplitter");
    m_inner->setHandleWidth(0);
    m_inner->setChildrenCollapsible(false);
    // A QSplitter takes in widgets made as its children in the order of their creation, so the DCS
    // list lies above the tree without any addWidget call.
    auto* dcs = new CKr7700DataBaseView(m_views, m_inner);
    auto* tree = new CNexloView(m_views, m_inner);
    // Left to right: simulator points, relations, then the inner splitter. The column widths set
    // in eventFilter go by this order.
    m_outer->addWidget(simulator);
    m_outer->addWidget(relation);
    m_outer->addWidget(m_inner);
    setCentralWidget(m_outer);
    m_outer->installEventFilter(this);
    dcs->lineUpSearchBar = [this](const std::array<int, 6>& widths) { lineUpSearchBar(widths); };
    // The initial updates wait until all four panes exist. The DCS pane comes last, as its update
    // also starts the station timer.
    tree->OnInitialUpdate();
    relation->OnInitialUpdate();
    simulator->OnInitialUpdate();
    dcs->OnInitialUpdate();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_outer && event->type() == QEvent::Resize) {
        // The panes follow the client area: columns w − b − a, b, a; rows 2h/3 and the rest.
        const QSize size = m_outer->size();
        m_outer->setColumnWidths(outerColumnWidths(size.width()));
        const auto rows = innerRowHeights(size.height());
        m_inner->setSizes({rows[0], rows[1]});
    }
    // The resize is not swallowed here, so the splitter still does its own handling after the new
    // widths and heights are set.
    return QMainWindow::eventFilter(watched, event);
}

// Widths and places are paired by position, so both must keep the same order. A width of zero or
// less leaves its box as it is, and an id without a box is passed over.
void CMainFrame::lineUpSearchBar(const std::array<int, 6>& widths)
{
    const auto places = cmd::searchBoxes();
    for (std::size_t i = 0; i < places.size() && i < widths.size(); ++i) {
        QWidget* box = places[i].id == cmd::kEditState ? static_cast<QWidget*>(m_editState) : searchBox(places[i].id);
        if (box && widths[i] > 0)
            box->setFixedWidth(widths[i]);
    }
}

// Spare entries are hidden rather than removed, and the separator goes when the list is empty.
// Entry i always shows file i, which lets OnOpenRecentFile use the entry's number as its index.
void CMainFrame::FillRecentFiles()
{
    const auto& files = m_recent.files();
    for (std::size_t i = 0; i < m_recentActions.size(); ++i) {
        QAction* a = m_recentActions[i];
        a->setVisible(i < files.size());
        // Numbers start at 1, so file 0 reads "&1" and its path, with 1 as the access key. The
        // path is filled in last, so a "%1" within it is not taken for a placeholder.
        if (i < files.size())
            a->setText(QString("&%1 %2").arg(i + 1).arg(QString::fromStdString(files[i].string())));
    }
    m_recentSeparator->setVisible(!files.empty());
}

void CMainFrame::showEditState(EditState state, bool enabled)
{
    // The session may report a state before BuildSearchBar has made the box.
    if (!m_editState)
        return;
    // Without this, showing a state would come back through OnEditState as if the user had chosen
    // it.
    const QSignalBlocker block(m_editState);
    m_editState->setCurrentIndex(cmd::entryOfEditState(state));
    m_editState->setEnabled(enabled);
}

// Commands that come in ranges or tables are tested first, and single ids go through the switch.
// An id that matches nothing only refreshes the command states.
void CMainFrame::Dispatch(int id)
{
    // The id kFileMru1 + 2 gives index 2, the third file of the list.
    if (id >= cmd::kFileMru1 && id < cmd::kFileMru1 + cmd::kRecentFiles) {
        OnOpenRecentFile(static_cast<std::size_t>(id - cmd::kFileMru1));
        return;
    }
    if (ColumnPanes::columnOfCommand(id)) {
        OnShowColumn(id);
        return;
    }
    if (locateCommand(id)) {
        OnLocate(id);
        return;
    }
    if (isSettingsCommand(id)) {
        m_session.settings().OnCommand(id);
        UpdateCommandUI();
        return;
    }
    switch (id) {
    case cmd::kFileNew:
        OnFileNew();
        break;
    case cmd::kFileOpen:
        OnFileOpen();
        break;
    case cmd::kFileSave:
        OnFileSave();
        break;
    case cmd::kFileSaveAs:
        OnFileSaveAs();
        break;
    case cmd::kAppExit:
        close();
        break;
    case cmd::kAppAbout:
        OnAbout();
        break;
    case cmd::kViewToolBar:
        m_standardBar->setVisible(!m_standardBar->isVisible());
        break;
    case cmd::kViewStatusBar:
        statusBar()->setVisible(!statusBar()->isVisible());
        break;
    case cmd::kAnalogOnly:
    case cmd::kDigitalOnly:
    case cmd::kAllPoints:
        OnSimulatorFilter(id);
        break;
    case cmd::kReloadDatabase:
        OnReloadDatabase();
        break;
    case cmd::kResetDatabaseFile:
        OnResetDatabaseFile();
        break;
    case cmd::kStartExchange:
        OnStartExchange();
        break;
    case cmd::kImport:
        OnImport(*this);
        break;
    case cmd::kExport:
        OnExport(*this);
        break;
    case cmd::kAutoMatch:
        OnAutoMatch(*this);
        break;
    case cmd::kMergeFiles:
        OnMergeFiles(*this);
        break;
    case cmd::kStopExchange:
        OnStopExchange();
        break;
    case cmd::kToggleCommInfo:
        OnToggleCommInfo();
        break;
    case cmd::kColourLegend:
        OnColourLegend();
        break;
    case cmd::kConfigureAddresses:
        OnConfigureAddresses();
        break;
    default:
        break;
    }
    // Qt has already flipped the check of a checkable action when it is clicked. This puts the
    // true state back, for instance when the active point filter is chosen again and
    // OnSimulatorFilter returns without a change.
    UpdateCommandUI();
}

// Works out every state afresh from the session, the panes and the bars instead of tracking
// changes, so it may be called at any time. An id that no branch names stays enabled and gets no
// check.
void CMainFrame::UpdateCommandUI()
{
    const bool running = m_session.exchangeRunning();
    for (const auto& [id, action] : m_actions) {
        bool enabled = true;
        // Left empty for a command without a check mark; its action is then not made checkable
        // here.
        std::optional<bool> checked;
        if (const auto column = ColumnPanes::columnOfCommand(id)) {
            enabled = m_columns.enabled(*column);
            checked = m_columns.checked(*column);
        } else if (id == cmd::kAnalogOnly || id == cmd::kDigitalOnly || id == cmd::kAllPoints) {
            // m_filter is 0 for analog, 1 for digital and 2 for all points, as OnSimulatorFilter
            // sets it.
            checked = (id == cmd::kAnalogOnly && m_filter == 0) || (id == cmd::kDigitalOnly && m_filter == 1) ||
                      (id == cmd::kAllPoints && m_filter == 2);
        } else if (isSettingsCommand(id)) {
            if (const auto state = m_session.settings().OnUpdateCommand(id)) {
                enabled = state->enabled;
                checked = state->checked;
            }
        } else if (id == cmd::kStopExchange || id == cmd::kToggleCommInfo) {
            enabled = running;
        } else if (id == cmd::kStartExchange) {
            enabled = !running;
        } else if (id == cmd::kViewToolBar) {
            checked = m_standardBar && m_standardBar->isVisible();
        } else if (id == cmd::kViewStatusBar) {
            checked = statusBar()->isVisible();
        } else if (id > cmd::kLastSettingsButton && id <= cmd::kLastSearchBarButton) {
            enabled = false; // no command
        } else if (std::find(std::begin(kNotYetCommands), std::end(kNotYetCommands), id) != std::end(kNotYetCommands)) {
            enabled = false;
        }
        action->setEnabled(enabled);
        if (checked) {
            // An action that is not checkable shows no check mark, so this goes before setChecked.
            action->setCheckable(true);
            action->setChecked(*checked);
        }
    }
}

// ---- file commands ------------------------------------------------------------------------------

std::optional<std::filesystem::path> CMainFrame::chooseTableFile(bool save)
{
    FileDialogRequest request;
    request.caption = QString::fromUtf8(save ? "另存为" : "打开");
    request.filter = "Relationship Table Files (*.rst);;All Files (*.*)";
    request.suffix = "rst";
    request.name = save ? QString() : QString("*.rst");
    request.save = save;
    return m_fileDialog ? m_fileDialog(request) : std::nullopt;
}

// True means that the caller may drop the document: it was unchanged, it was saved, or the user
// answered No. Cancel gives false, and the caller must stop.
bool CMainFrame::SaveModified()
{
    if (!m_session.doc().IsModified())
        return true;
    const QString name =
        m_documentPath.empty() ? QString::fromUtf8(kUntitled) : QString::fromStdString(m_documentPath.filename().string());
    const std::string question = QString::fromUtf8("是否保存对%1的更改？").arg(name).toStdString();
    switch (m_session.log().Ask(Message{question, {}, MessageKind::Question}, Buttons::YesNoCancel)) {
    case Answer::Yes:
        OnFileSave();
        // OnFileSave returns nothing, so the modified flag tells the outcome. A file dialog
        // cancelled in OnFileSaveAs leaves the flag set, and the caller stops instead of losing
        // the changes.
        return !m_session.doc().IsModified();
    case Answer::No:
        return true;
    default:
        return false;
    }
}

void CMainFrame::OnFileNew()
{
    if (!SaveModified())
        return;
    m_session.NewDocument();
    // An empty path marks an untitled document: the caption loses its file name and the next save
    // asks for one.
    setDocumentPath({});
}

void CMainFrame::OnFileOpen()
{
    // Unsaved changes are offered for saving first: opening would drop them.
    if (!SaveModified())
        return;
    if (const auto file = chooseTableFile(false))
        OpenDocumentFile(*file);
}

void CMainFrame::OnFileSave()
{
    if (!m_documentPath.empty())
        m_session.doc().OnSaveDocument(m_documentPath);
    else
        OnFileSaveAs();
}

void CMainFrame::OnFileSaveAs()
{
    const auto file = chooseTableFile(true);
    // The new path is taken over only after a successful save; otherwise the document keeps its
    // old name.
    if (file && m_session.doc().OnSaveDocument(*file))
        setDocumentPath(*file);
}

bool CMainFrame::OpenDocumentFile(const std::filesystem::path& file)
{
    // A table that cannot be opened leaves the document, and so its file, as they were.
    if (!m_session.OpenDocument(file))
        return false;
    setDocumentPath(file);
    return true;
}

// Changes path, caption and recent list together: "/data/plant.rst" puts "plant.rst - " before the
// caption and enters the file in the list. An empty path leaves the list alone.
void CMainFrame::setDocumentPath(const std::filesystem::path& file)
{
    m_documentPath = file;
    const QString caption = QString::fromUtf8(kCaption);
    setWindowTitle(file.empty() ? caption : QString::fromStdString(file.filename().string()) + " - " + caption);
    if (!file.empty()) {
        m_recent.Add(file);
        FillRecentFiles();
    }
}

void CMainFrame::OnOpenRecentFile(std::size_t index)
{
    if (index >= m_recent.files().size() || !SaveModified())
        return;
    // Copied, because a successful open adds the file to the recent list and may move or change
    // the entry behind a reference.
    const std::filesystem::path file = m_recent.files()[index];
    if (!OpenDocumentFile(file)) {
        // A failed open returns before it touches the recent list, so the index still names the
        // entry read above.
        m_recent.Remove(index);
        FillRecentFiles();
    }
}

// ---- frame commands ------------------------------------------------------------------------------

void CMainFrame::OnShowColumn(int command)
{
    const auto column = ColumnPanes::columnOfCommand(command);
    // The toggle is recorded in m_columns first and may be refused. Only an accepted one reaches
    // the splitter, which then follows the recorded state.
    if (!column || !m_columns.toggle(*column))
        return;
    if (m_columns.hidden(*column))
        m_outer->HideColumn(*column);
    else
        m_outer->ShowColumn(*column);
    UpdateCommandUI();
}

void CMainFrame::OnSimulatorFilter(int command)
{
    // Any id other than the two named here counts as "all points".
    const int filter = command == cmd::kAnalogOnly ? 0 : command == cmd::kDigitalOnly ? 1 : 2;
    if (filter == m_filter)
        return;
    SimulatorPointList& list = m_session.editing().simulatorPoints();
    if (filter == 0)
        list.ListAnalogPoints();
    else if (filter == 1)
        list.ListDigitalPoints();
    else
        list.ListAllPoints();
    m_filter = filter;
    UpdateCommandUI();
}

void CMainFrame::OnEditState()
{
    m_session.SetEditState(cmd::editStateOfEntry(m_editState->currentIndex()));
}

void CMainFrame::OnLocate(int command)
{
    m_session.Locate(command);
    // Ids from 32809 up belong to the simulator list and lower ones to the DCS list, so 32808
    // moves the focus to the DCS pane.
    const bool simulator = command >= 32809;
    if (NexloListView* list = simulator ? static_cast<NexloListView*>(m_views.simulator.data())
                                        : static_cast<NexloListView*>(m_views.dcs.data()))
        list->setFocus();
}

void CMainFrame::OnReloadDatabase()
{
    m_session.ReloadDatabase();
    UpdateCommandUI();
}

void CMainFrame::OnResetDatabaseFile() { m_session.app().ResetDatabaseFile(); }

void CMainFrame::OnAbout()
{
    QMessageBox box(this);
    box.setObjectName("aboutBox");
    box.setWindowTitle(QString::fromUtf8("关于 Nexlo"));
    box.setIconPixmap(nexloIcon().pixmap(32, 32));
    box.setText(QString::fromUtf8("Nexlo 1.0 版"));
    box.addButton(QString::fromUtf8("确定"), QMessageBox::AcceptRole);
    box.exec();
}

// ---- events ----------------------------------------------------------------------------------------

void CMainFrame::closeWithoutQuestions()
{
    // Must be set before close(), which runs closeEvent at once. It suppresses both the save
    // question and the message about a stuck receive thread.
    m_noQuestions = true;
    close();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A close event that comes after the shutdown has begun is accepted at once, so the steps
    // below run only one time.
    if (m_closing) {
        event->accept();
        return;
    }
    // The save question comes first: a close the user cancels leaves everything running.
    if (!m_noQuestions && !SaveModified()) {
        event->ignore();
        return;
    }
    // Set before the shutdown starts: from here on OnCommMessages drops its lines and an
    // activation appends no more simulator points.
    m_closing = true;
    m_updateTimer.stop();
    m_valueTimer.stop();
    m_windowClass.reset();
    m_session.Close([this] {
        if (!m_noQuestions)
            m_session.log().message(NexloSession::kReceiveThreadStuck);
    });
    // Comes after Close, so that a start requested through the startStateTimer hook in the
    // meantime does not last.
    m_stateTimer.stop();
    event->accept();
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Every activation counts: Qt does not tell an activation by a click from another.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_closing)
        m_session.editing().simulatorPoints().AppendNewSimulatorPoints();
}

bool CMainFrame::event(QEvent* event)
{
    // The cast below relies on this event type being used by EnterComboEvent alone.
    if (event->type() == EnterComboEvent::type()) {
        OnFindEnter(static_cast<EnterComboEvent*>(event)->box());
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::OnCommMessages()
{
    // Taking the lines empties the store, so the next line added counts as the first again and
    // asks for a new call. The take therefore comes before the test for closing.
    const std::vector<std::string> lines = m_commLines.take();
    if (m_closing || lines.empty())
        return;
    m_commInfo.OnCommMessages(lines);
    ShowCommInfo();
}

} // namespace dcs::simulator
