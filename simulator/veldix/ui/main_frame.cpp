// The main frame of VELDIX_COM_W8DCS: construction, menus, tool bar and status bar, the handlers
// and the closing.
#include "simulator/veldix/ui/main_frame.h"

#include "platform/ipc/qt/window_notifier.h"
#include "platform/thread_call/thread_call.h"
#include "platform/ui/command_action.h"
#include "simulator/station_strip/station_strip.h"
#include "simulator/veldix/core/list_rows.h"
#include "simulator/veldix/ui/veldix_dialogs.h"
#include "simulator/veldix/ui/veldix_view.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <unistd.h>

namespace dcs::veldix {

namespace {

constexpr const char* kTitle = "VELDIX_COM_W8DCS";
// Each menu text belongs to the value at the same index in ExchangeSettings::kDeadBands or
// kPeriods, so the tables must be reordered together. The refresh texts have no value table: index
// i stands for the multiple i + 1.
constexpr const char* kDeadBandTexts[] = {"0.1", "0.01", "0.001", "0.0001", "0.00001"};
constexpr const char* kPeriodTexts[] = {"50ms", "100ms", "150ms", "200ms", "250ms", "500ms"};
constexpr const char* kRefreshTexts[] = {"1倍通信周期", "2倍通信周期", "3倍通信周期",
                                         "4倍通信周期", "5倍通信周期", "6倍通信周期"};

QString q(const char* text) { return QString::fromUtf8(text); }

} // namespace

// The hooks look up m_link, m_view and m_supervision when they are called, not when they are set,
// so the configuration can be built before those exist. The link comes first because the
// supervision and the command sender take its address book, and the sender also takes the
// supervision's tables. OnCreate comes last, since the menus and the log window need the link.
CMainFrame::CMainFrame(Log& log, FrameOptions options)
    : m_log(log), m_options(std::move(options)), m_logLines(CCommInfoDlg::kMaxLines)
{
    setObjectName("CMainFrame");
    setWindowTitle(q(kTitle));

    VeldixConfig config;
    config.programFolder = m_options.programFolder;
    config.ports = m_options.ports;
    config.addressSource = m_options.addressSource;
    // The timer lives in the frame's thread, and Qt lets a timer be started and stopped only
    // there, so both timer hooks have to be called on that thread. The period is in milliseconds.
    config.frame.setTimer = [this](int period) { m_exchangeTimer.start(period); };
    config.frame.killTimer = [this] { m_exchangeTimer.stop(); };
    config.frame.showCommInfo = [this] { showCommInfoDialog(m_link->settings().DisplayOn); };
    // The tick's commands reach the frame after the tick, as a queued call of this program.
    config.tick.postCommand = [this](int number, int n) {
        QMetaObject::invokeMethod(this, [this, number, n] { OnDPUCommand(number, n); }, Qt::QueuedConnection);
    };
    config.tick.refreshValues = [this] {
        if (auto* doc = m_link->document())
            m_view->RefreshValues(doc->m_relationArray, doc->m_commandValues);
    };
    // One progress dialog is made at the first use and then reused, so the caption, range, value
    // and station squares are all set anew at each beginning.
    config.progress.begin = [this](const char* caption, std::size_t range) {
        if (!m_progress)
            m_progress = new CProgressDlg(this);
        m_progress->setWindowTitle(q(caption));
        // The bar counts in int, so a larger range is cut to 1073741824 before the conversion. A
        // range of 0 turns it into Qt's busy bar.
        m_progress->bar()->setRange(0, static_cast<int>(std::min<std::size_t>(range, 1 << 30)));
        m_progress->bar()->setValue(0);
        // The squares show which stations were online when the progress began; the later steps do
        // not update them.
        std::vector<StationSquare> squares;
        for (const std::int32_t n : stationNumbers())
            squares.push_back({n, m_supervision->tables().published(n).Online == 1});
        m_progress->setStations(std::move(squares));
        m_progress->show();
    };
    config.progress.setCaption = [this](const char* caption) {
        if (m_progress)
            m_progress->setWindowTitle(q(caption));
    };
    config.progress.step = [this] {
        if (m_progress)
            m_progress->bar()->setValue(m_progress->bar()->value() + 1);
    };
    config.progress.end = [this] {
        if (m_progress)
            m_progress->hide();
    };
    config.beforeDatabaseRead = [this] { m_supervision->BeforeDatabaseRead(); };
    // The timer is started only when it is idle, because starting a running QTimer begins its
    // interval afresh.
    config.afterDatabaseRead = [this] {
        m_supervision->AfterDatabaseRead();
        if (!m_supervisionTimer.isActive())
            m_supervisionTimer.start(kSupervisionPeriod);
    };
    m_link = std::make_unique<VeldixLink>(m_log, std::move(config));
    m_supervision = std::make_unique<NetworkSupervision>(
        m_log, m_link->addresses(), [this] { return stationAddresses(); },
        [this](const std::string& title) { setWindowTitle(QString::fromStdString(title)); },
        m_options.supervisionPorts);
    m_commands = std::make_unique<InstructorCommandSender>(m_link->messageLog(), m_link->addresses(),
                                                           m_supervision->tables(),
                                                           [this] { return stationNumbers(); }, m_options.commandPorts);

    m_exchangeTimer.setObjectName("exchangeTimer");
    connect(&m_exchangeTimer, &QTimer::timeout, this, [this] { m_link->OnTimer(); });
    m_supervisionTimer.setObjectName("supervisionTimer");
    connect(&m_supervisionTimer, &QTimer::timeout, this, &CMainFrame::OnSupervisionTick);
    OnCreate();
}

// A frame destroyed without a close event is shut down here; after a normal close this second call
// returns at once.
CMainFrame::~CMainFrame() { OnClose(); }

// Gives one entry for each station number in the database, with the address of the first node that
// belongs to it. With stations 1 and 2 and two nodes that both belong to station 2, the result is
// station 1 with an empty address and station 2 with the address of the first node.
std::vector<StationAddressText> CMainFrame::stationAddresses() const
{
    std::vector<StationAddressText> out;
    const auto* doc = m_link ? m_link->document() : nullptr;
    if (!doc)
        return out;
    for (const std::int32_t n : doc->m_database.StationNumbers) {
        std::string address;
        for (const auto& node : doc->m_database.nodes)
            if (node->m_station == n) {
                address = node->m_address;
                break;
            }
        out.push_back({n, address});
    }
    return out;
}

// The list is returned by value, so a caller can go on using it while the document is being
// rebuilt. Without a document it is empty.
std::vector<std::int32_t> CMainFrame::stationNumbers() const
{
    const auto* doc = m_link ? m_link->document() : nullptr;
    return doc ? doc->m_database.StationNumbers : std::vector<std::int32_t>{};
}

// Registers the action under its id for UpdateCommandUI and the tool bar. Each command is followed
// by a refresh, so ticks show the settings and not merely Qt's own toggling of the clicked action.
// With a null menu the action is registered but appears in no menu.
QAction* CMainFrame::addCommand(QMenu* menu, int id, const char* text, std::function<void()> run)
{
    QAction* a = ui::makeCommandAction(*this, id, q(text), QIcon(), QString(), [this, run = std::move(run)](int) {
        run();
        UpdateCommandUI();
    });
    if (menu)
        menu->addAction(a);
    m_actions[id] = a;
    return a;
}

void CMainFrame::buildMenus()
{
    // The handlers below keep this reference, so the link and its settings have to live as long as
    // the actions do.
    ExchangeSettings& s = m_link->settings();
    m_fileMenu = menuBar()->addMenu(q("文件(&F)"));
    addCommand(m_fileMenu, kFileOpen, "打开(&O)...\tCtrl+O", [this] {
        const QString file = QFileDialog::getOpenFileName(this, q("打开"), QString::fromStdString(m_options.programFolder.string()));
        // A cancelled file dialog returns an empty name, and nothing is opened.
        if (!file.isEmpty())
            OpenDocumentFile(file.toStdString());
    });
    m_recentSeparator = m_fileMenu->addSeparator();
    // All places of the recent list are made once, blank, and updateRecentFiles names or hides
    // them. The file is looked up by position at the click, because the list changes with each
    // successful open.
    for (std::size_t i = 0; i < simulator::RecentFileList::kSize; ++i) {
        QAction* a = addCommand(m_fileMenu, kFirstRecentFile + static_cast<int>(i), "", [this, i] {
            if (i < m_recent.files().size())
                OpenDocumentFile(m_recent.files()[i]);
        });
        m_recentActions.push_back(a);
    }
    m_fileMenu->addSeparator();
    addCommand(m_fileMenu, kAppExit, "退出(&X)", [this] { close(); });

    QMenu* comm = menuBar()->addMenu(q("通讯(&C)"));
    addCommand(comm, kCommStart, "开始通讯", [this] { m_link->OnCommStart(); });
    addCommand(comm, kCommStop, "停止通讯", [this] { m_link->OnCommStop(); });
    addCommand(comm, kResendAll, "重发所有数据一次", [&s] { s.FullSendTicks = 0; });
    comm->addSeparator();
    // SendAll holds the user's choice and SendMode the mode in force. They are set together here,
    // and the panel command copies SendAll to SendMode again when it starts the exchange.
    addCommand(comm, kSendAll, "全部发送", [&s] {
        s.SendAll = true;
        s.SendMode = true;
        s.FullSendTicks = 0;
    });
    addCommand(comm, kExceptionReport, "列外报告", [&s] {
        s.SendAll = false;
        s.SendMode = false;
        s.FullSendTicks = 0;
    });
    QMenu* deadBand = comm->addMenu(q("死区"));
    // The ids run on from kDeadBandFirst in table order, and UpdateCommandUI uses the same
    // arithmetic: i = 2 is the id kDeadBandFirst + 2 with the text "0.001" and the value
    // kDeadBands[2].
    for (int i = 0; i < 5; ++i)
        addCommand(deadBand, kDeadBandFirst + i, kDeadBandTexts[i],
                   [&s, i] { s.DeadBand = ExchangeSettings::kDeadBands[i]; });
    comm->addSeparator();
    addCommand(comm, kByName, "按点名通讯", [&s] { s.ByName = true; });
    addCommand(comm, kByIndex, "按索引号通讯", [&s] { s.ByName = false; });
    QMenu* period = comm->addMenu(q("通信周期"));
    for (int i = 0; i < 6; ++i)
        addCommand(period, kPeriodFirst + i, kPeriodTexts[i], [&s, i] { s.ExchangePeriod = ExchangeSettings::kPeriods[i]; });
    comm->addSeparator();
    addCommand(comm, kConfigAddresses, "配置网段地址", [this] { OnConfigAddresses(); });

    QMenu* display = menuBar()->addMenu(q("显示(&D)"));
    QMenu* refresh = display->addMenu(q("刷新周期"));
    // Here the ids come from a table and the setting is the index plus one, so kRefreshCommands[3]
    // sets the multiple 4.
    for (int i = 0; i < 6; ++i)
        addCommand(refresh, kRefreshCommands[i], kRefreshTexts[i], [&s, i] { s.RefreshMultiple = i + 1; });
    addCommand(display, kShowCommInfo, "显示收发DPU数据信息", [this] { OnShowCommInfo(); });

    QMenu* debug = menuBar()->addMenu(q("调试(&B)"));
    addCommand(debug, kStopReadingSim, "停止读取Hoza数据", [this, &s] {
        s.StopReadingSim = !s.StopReadingSim;
        const auto& library = m_link->simLibrary();
        const auto* doc = m_link->document();
        if (!library)
            return;
        if (doc && doc->m_libraryOpened) {
            if (library->fn().SimOpen)
                library->fn().SimOpen();
        } else if (library->fn().SimClose) {
            library->fn().SimClose();
        }
    });
    // This switch and the next flip a flag of the exchange itself, not of the settings.
    // UpdateCommandUI disables them while the exchange runs, so they are chosen before a start.
    addCommand(debug, kStopPacking, "停止打包和发包",
               [this] { m_link->exchange().StopPacking = !m_link->exchange().StopPacking; });
    addCommand(debug, kStopReceiving, "停止接包和解包",
               [this] { m_link->exchange().StopReceiving = !m_link->exchange().StopReceiving; });

    QMenu* view = menuBar()->addMenu(q("查看(&V)"));
    // The legend has no menu entry and is reached from the tool bar, but it must be registered
    // before the tool bar loop asks for its id.
    addCommand(nullptr, kColourLegend, "颜色说明", [this] { OnColourLegend(); });
    m_toolBar = new QToolBar(q("工具栏"), this);
    m_toolBar->setObjectName("toolBar128");
    // Qt keeps this action in step with the tool bar's visibility. It has no id in m_actions, so
    // UpdateCommandUI leaves it alone.
    QAction* toolBarSwitch = m_toolBar->toggleViewAction();
    toolBarSwitch->setText(q("工具栏(&T)"));
    view->addAction(toolBarSwitch);
    QAction* statusSwitch = view->addAction(q("状态栏(&S)"));
    statusSwitch->setCheckable(true);
    statusSwitch->setChecked(true);
    connect(statusSwitch, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });

    QMenu* help = menuBar()->addMenu(q("帮助(&H)"));
    addCommand(help, kAppAbout, "关于 VELDIX_COM_W8DCS(&A)...", [this] { OnAppAbout(); });

    // The tool bar shares the menus' action objects, so one change of state shows in both places.
    // The call to at() throws for an id that has not been registered, which is why this loop
    // follows the menus.
    for (int id : {kCommStart, kCommStop, kResendAll, kShowCommInfo, kColourLegend, kConfigAddresses})
        m_toolBar->addAction(m_actions.at(id));
    const int boxWidth = fontMetrics().horizontalAdvance(q("周")) * 8;
    for (int id : {kFindSimName, kFindDcsName}) {
        m_toolBar->addSeparator();
        auto* box = new QComboBox(m_toolBar);
        box->setObjectName(QString("combo%1").arg(id));
        box->setEditable(true);
        // Qt must not add the text by itself on Return; OnFindEnter keeps the history, with its
        // own order and limit.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setFixedWidth(boxWidth);
        box->setToolTip(q(id == kFindSimName ? "查找模型侧变量名" : "查找DCS侧变量名"));
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this, id] { OnFindEnter(id); });
        m_toolBar->addWidget(box);
        m_findBoxes[id] = box;
    }
    addToolBar(m_toolBar);

    auto* findNext = new QAction(this);
    findNext->setShortcut(QKeySequence(Qt::Key_F3));
    connect(findNext, &QAction::triggered, this, [this] { FindNext(false); });
    auto* findPrevious = new QAction(this);
    findPrevious->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    connect(findPrevious, &QAction::triggered, this, [this] { FindNext(true); });
    // The two F3 actions are in no menu, so they have to be added to the frame for their shortcuts
    // to work.
    addAction(findNext);
    addAction(findPrevious);

    // The range tests rely on how the ids are numbered: an unrelated command whose id fell between
    // kStopReadingSim and kStopReceiving, or between the first and last refresh command, would
    // become checkable too.
    for (auto& [id, a] : m_actions) {
        const bool checkable = id == kSendAll || id == kExceptionReport || id == kByName || id == kByIndex ||
                               id == kShowCommInfo || (id >= kDeadBandFirst && id < kDeadBandFirst + 5) ||
                               (id >= kPeriodFirst && id < kPeriodFirst + 6) ||
                               (id >= kStopReadingSim && id <= kStopReceiving) ||
                               (id >= kRefreshCommands[0] && id <= kRefreshCommands[5]);
        a->setCheckable(checkable);
    }
    // The state is refreshed whenever a menu opens, submenus included, because the exchange can
    // also stop without a menu command, for example when a document is opened.
    for (QMenu* m : menuBar()->findChildren<QMenu*>())
        connect(m, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
}

// Menus come first, since the refreshes at the end work on the registered actions and the
// recent-file entries. The log window is set after the widgets have been made.
void CMainFrame::OnCreate()
{
    buildMenus();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_strip = new ui::StationStrip(central);
    m_strip->setRunStateShown(false);
    m_view = new CVELDIX_COM_W8DCSView(central);
    layout->addWidget(m_strip);
    layout->addWidget(m_view, 1);
    setCentralWidget(central);

    // These ten take the indices 0 to 9 in m_panes and the three indicators below follow them, so
    // statusPane(10) is "CAP" and statusPane(12) is "SCRL".
    for (int i = 0; i < 10; ++i) {
        auto* pane = new QLabel(statusBar());
        pane->setObjectName(QString("pane%1").arg(i));
        pane->setFixedWidth(kPaneWidths[i]);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addPermanentWidget(pane);
        m_panes.push_back(pane);
    }
    for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
        auto* pane = new QLabel(statusBar());
        pane->setObjectName(QString("indicator%1").arg(indicator));
        pane->setFixedWidth(fontMetrics().horizontalAdvance(indicator) + 10);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addPermanentWidget(pane);
        m_panes.push_back(pane);
    }

    // The log window is this frame: a line logged on any thread joins those on their way here, and
    // the first of them asks for the one call that shows them all. The text is taken from its
    // slot at once (no other line is logged meanwhile), so a slot that comes round again before
    // the call changes no line.
    m_link->messageLog().setLogWindow([this](int slot) {
        if (m_logLines.add(m_link->messageLog().slotText(slot)))
            postToThread(*this, [this] { OnLogLine(); });
    });

    if (m_options.windowClass) {
        try {
            // A class of this process's own: "NSGetData" is broadcast to every window.
            std::string name = kTitle;
            // The process id keeps the names of two running instances apart: process 4321
            // registers "VELDIX_COM_W8DCS.4321".
            name.append(".").append(std::to_string(::getpid()));
            m_windowClass = std::make_unique<ipc::WindowNotifier>(std::move(name));
            connect(m_windowClass.get(), &ipc::WindowNotifier::messageReceived, this,
                    [this](const ipc::WindowMessage& m) {
                        if (m.name == "NSGetData")
                            OnNSGetData();
                    });
        } catch (const std::exception& e) {
            // A failed registration is logged and the frame carries on, without receiving
            // "NSGetData".
            m_log.message(std::string("NSGetData: ") + e.what());
        }
    }
    m_recent.ReadList();
    updateRecentFiles();
    UpdateCommandUI();
}

// An unknown id gives null and adds no entry to the map, as operator[] would.
QAction* CMainFrame::action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

QComboBox* CMainFrame::findBox(int id) const
{
    const auto it = m_findBoxes.find(id);
    return it == m_findBoxes.end() ? nullptr : it->second;
}

QLabel* CMainFrame::statusPane(int i) const
{
    return i >= 0 && i < static_cast<int>(m_panes.size()) ? m_panes[static_cast<std::size_t>(i)] : nullptr;
}

// Entries beyond the end of the list are hidden, not removed, so the actions keep their positions.
// The separator disappears with the last file.
void CMainFrame::updateRecentFiles()
{
    const auto& files = m_recent.files();
    for (std::size_t i = 0; i < m_recentActions.size(); ++i) {
        QAction* a = m_recentActions[i];
        a->setVisible(i < files.size());
        // The first file reads "&1" and its path, which makes the digit its menu key. The path is
        // filled in last, so a "%1" within it is not taken for a placeholder.
        if (i < files.size())
            a->setText(QString("&%1 %2").arg(i + 1).arg(QString::fromStdString(files[i].string())));
    }
    m_recentSeparator->setVisible(!files.empty());
}

// Brings the commands in line with the settings and the exchange. The periods and the three debug
// switches are locked during an exchange, and those switches then show no tick whatever their
// flags hold; dead band, refresh and send mode stay open to change.
void CMainFrame::UpdateCommandUI()
{
    const ExchangeSettings& s = m_link->settings();
    const bool running = m_link->exchange().ExchangeRunning();
    auto set = [this](int id, bool enabled, bool checked) {
        if (QAction* a = action(id)) {
            a->setEnabled(enabled);
            // The tick passed for plain commands such as start and stop is ignored here, so their
            // callers just give false.
            if (a->isCheckable())
                a->setChecked(checked);
        }
    };
    set(kCommStart, !running, false);
    set(kCommStop, running, false);
    set(kResendAll, running, false);
    set(kSendAll, true, s.SendAll.load());
    set(kExceptionReport, true, !s.SendAll.load());
    // A dead band that equals no table entry leaves all five unticked.
    for (int i = 0; i < 5; ++i)
        set(kDeadBandFirst + i, true, s.DeadBand.load() == ExchangeSettings::kDeadBands[i]);
    set(kByName, true, s.ByName);
    set(kByIndex, true, !s.ByName);
    for (int i = 0; i < 6; ++i)
        set(kPeriodFirst + i, !running, s.ExchangePeriod.load() == ExchangeSettings::kPeriods[i]);
    for (int i = 0; i < 6; ++i)
        set(kRefreshCommands[i], true, s.RefreshMultiple == i + 1);
    set(kShowCommInfo, true, s.DisplayOn);
    set(kStopReadingSim, !running, !running && s.StopReadingSim);
    set(kStopPacking, !running, !running && m_link->exchange().StopPacking);
    set(kStopReceiving, !running, !running && m_link->exchange().StopReceiving);
}

// Opening may stop a running exchange, so the commands are refreshed whether or not the file could
// be read. Only a file that was opened enters the recent list.
bool CMainFrame::OpenDocumentFile(const std::filesystem::path& path)
{
    const bool opened = m_link->OpenDocument(path);
    // The document object exists even after a failed first open, so the view is given its array in
    // that case as well.
    if (auto* doc = m_link->document())
        m_view->OnUpdate(doc->m_relationArray);
    if (opened) {
        m_recent.Add(path);
        updateRecentFiles();
    }
    // Supervision has to run even when the open did not reach the hook after the database read,
    // which otherwise starts this timer.
    if (!m_supervisionTimer.isActive())
        m_supervisionTimer.start(kSupervisionPeriod);
    DrawCaptionStations();
    UpdateCommandUI();
    return opened;
}

void CMainFrame::OnDPUCommand(int number, int n)
{
    // Commands arrive as queued calls, so one posted by a late tick can still come in after the
    // closing has begun; m_closing drops it.
    if (number < 0 || number > kLastCommand || m_closing)
        return;
    if (number == kPanelCommand) {
        ExchangeSettings& s = m_link->settings();
        // For the panel command the sign of n decides: a negative n disables the exchange, while
        // zero or more resets the counters and enables it.
        if (n < 0) {
            s.ExchangeEnabled = false;
            return;
        }
        s.FullSendTicks = 0;
        s.SendMode = s.SendAll.load();
        s.DisplayTicks = 0;
        m_link->messageLog().resetSlot();
        // The dialog comes before the first log line because showing it also enables the message
        // log.
        showCommInfoDialog(s.DisplayOn);
        if (s.DisplayOn)
            m_link->messageLog().AddLogText("数据收发开始。");
        // Enabled last, after the send mode, the counters and the log slot have been reset, so the
        // exchange does not start on old values.
        s.ExchangeEnabled = true;
        return;
    }
    // A number and value that yield no request send nothing.
    if (auto request = MakeCommandRequest(number, n))
        m_commands->Send(std::move(*request));
}

// With show false the dialog is made if needed but a visible one is not hidden, nor is the log
// disabled; OnShowCommInfo does that. Making it matters, because OnShowCommInfo does no more than
// flip the setting until the dialog exists.
void CMainFrame::showCommInfoDialog(bool show)
{
    if (!m_commInfo)
        m_commInfo = new CCommInfoDlg(this);
    if (show) {
        m_commInfo->show();
        m_link->messageLog().enable(true);
    }
}

void CMainFrame::OnLogLine()
{
    // The waiting lines are taken before the tests, so those that arrive while the display is off
    // or the dialog is hidden are dropped and not shown later.
    const std::vector<std::string> lines = m_logLines.take();
    if (lines.empty() || !m_link->settings().DisplayOn)
        return;
    if (!m_commInfo) {
        showCommInfoDialog(true);
    }
    if (!m_commInfo->isVisible())
        return;
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        texts << QString::fromStdString(line);
    m_commInfo->AddLines(texts);
}

// Switching off hides the dialog and disables the log. Switching on shows it at once only during
// an exchange; otherwise DisplayOn is remembered and the panel command shows the dialog at the
// next start.
void CMainFrame::OnShowCommInfo()
{
    ExchangeSettings& s = m_link->settings();
    const bool wasOn = s.DisplayOn;
    s.DisplayOn = !wasOn;
    if (!m_commInfo)
        return;
    if (wasOn || !m_link->exchange().ExchangeRunning()) {
        m_commInfo->hide();
        m_link->messageLog().enable(false);
    } else {
        m_commInfo->show();
        m_link->messageLog().enable(true);
    }
}

void CMainFrame::OnColourLegend()
{
    CColourLegendDlg dlg(this);
    dlg.exec();
}

void CMainFrame::OnAppAbout()
{
    CAboutDlg dlg(this);
    dlg.exec();
}

void CMainFrame::OnConfigAddresses() { veldix::OnConfigAddresses(m_link->addresses(), m_options.programFolder, m_addressRun); }

// Return looks for a cell equal to the whole text, case included, from the top row whatever is
// selected. F3 is looser: it accepts a part of the cell and goes on from the selection.
void CMainFrame::OnFindEnter(int id)
{
    QComboBox* box = findBox(id);
    if (!box)
        return;
    const QString text = box->currentText();
    if (text.isEmpty()) {
        m_log.message("请输入要查找的关键词!");
        return;
    }
    if (box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        // A full history loses its last entry before the new one goes in on top, so the count
        // stays at kFindHistory. A text already in the list is neither added again nor moved.
        if (box->count() > static_cast<int>(kFindHistory) - 1)
            box->removeItem(box->count() - 1);
        box->insertItem(0, text);
        box->setCurrentIndex(0);
    }
    const int column = id == kFindSimName ? kSimNameColumn : kDcsNameColumn;
    for (int row = 0; row < m_view->rowCount(); ++row) {
        const QTableWidgetItem* cell = m_view->item(row, column);
        // QTableWidget returns null for a cell that was never filled, hence the test before the
        // text is read.
        if (cell && cell->text() == text) {
            m_view->selectRow(row);
            m_view->setCurrentCell(row, 0);
            m_view->scrollToItem(m_view->item(row, 0));
            return;
        }
    }
    m_log.message("找不到!");
}

// Searches with the box that has the keyboard focus, and does nothing when neither has it. The
// focus is usually in the line edit inside the combo box, so ancestors count as well. Zero stands
// for no box and cannot serve as a box id.
void CMainFrame::FindNext(bool backwards)
{
    QWidget* focus = QApplication::focusWidget();
    int id = 0;
    for (const auto& [boxId, box] : m_findBoxes)
        if (focus && (focus == box || box->isAncestorOf(focus)))
            id = boxId;
    if (id)
        FindNextIn(id, backwards);
}

void CMainFrame::FindNextIn(int id, bool backwards)
{
    QComboBox* box = findBox(id);
    if (!box)
        return;
    const QString text = box->currentText();
    if (text.isEmpty())
        return;
    const int column = id == kFindSimName ? kSimNameColumn : kDcsNameColumn;
    const auto selected = m_view->selectionModel()->selectedRows();
    int row = 0;
    if (selected.isEmpty())
        row = backwards ? m_view->rowCount() - 1 : 0; // no selection: from the first (last) row itself
    else {
        // The topmost selected row is the starting point in both directions: with rows 3 and 5
        // selected, the search begins at row 4 forwards and at row 2 backwards.
        int first = selected.front().row();
        for (const auto& index : selected)
            first = std::min(first, index.row());
        row = backwards ? first - 1 : first + 1;
    }
    // The search does not wrap round. Going backwards from row 0, or in an empty table, starts at
    // -1 and the loop never runs.
    for (; row >= 0 && row < m_view->rowCount(); row += backwards ? -1 : 1) {
        const QTableWidgetItem* cell = m_view->item(row, column);
        if (cell && cell->text().contains(text)) {
            m_view->selectRow(row);
            m_view->setCurrentCell(row, 0);
            m_view->scrollToItem(m_view->item(row, 0));
            return;
        }
    }
    if (id == kFindDcsName)
        m_log.message("找不到该点!");
}

// The supervision works first, so that the lights are drawn from the states it has just published.
void CMainFrame::OnSupervisionTick()
{
    m_supervision->OnSupervisionTick();
    DrawCaptionStations();
}

void CMainFrame::OnNSGetData()
{
    m_supervision->OnNSGetData();
}

// The whole strip is rebuilt each time, so stations of a newly opened document appear and old ones
// go. A station is lit only when its published Online is exactly 1.
void CMainFrame::DrawCaptionStations()
{
    std::vector<ui::StationLight> lights;
    for (const std::int32_t n : stationNumbers()) {
        ui::StationLight light;
        light.station = n;
        light.online = m_supervision->tables().published(n).Online == 1;
        lights.push_back(light);
    }
    m_strip->setStations(std::move(lights));
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    OnClose();
    QMainWindow::closeEvent(event);
}

// Runs once, from the close event or the destructor, whichever comes first. There is no way back:
// the flags stay set, so a closed frame is not started again.
void CMainFrame::OnClose()
{
    if (m_closed)
        return;
    m_closed = true;
    m_closing = true;
    m_supervisionTimer.stop();
    // The exchange (its timer, packing and receive threads), the status source (its thread and
    // socket, or the mapped area), the command threads and the sockets with their acceptor end
    // here, before the frame, the document and the tables they use go.
    m_link->OnCommStop();
    m_supervision->Stop();
    m_commands->WaitIdle();
    m_link->sockets().Close();
    // The log callback holds this frame, so it is removed before the frame goes. It is removed
    // last, so lines logged while the other parts stop are still accepted.
    m_link->messageLog().clearLogWindow();
}

} // namespace dcs::veldix
