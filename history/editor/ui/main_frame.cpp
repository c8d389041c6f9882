// Parvek's main window.
#include "history/editor/ui/main_frame.h"

#include "history/editor/parvek_commands.h"
#include "history/editor/ui/about_dlg.h"
#include "history/editor/ui/parvek_dialog.h"
#include "history/editor/ui/parvek_view.h"
#include "history/editor/ui/small_dlgs.h"
#include "history/editor/ui/tree_view.h"
#include "platform/process/process.h"
#include "platform/ui/command_action.h"
#include "platform/ui/help.h"
#include "platform/ui/programs.h"
#include "platform/ui/single_instance.h"
#include "platform/ui/status_bar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <stdexcept>

namespace dcs::history {

namespace {

// Builds the main window around a document it does not own and sends menu and toolbar commands
// through Dispatch to the document, the tree or the list. OnCreate has to succeed before commands
// are dispatched, because it creates the views, actions and panes the other methods use.
// m_treeActive, which follows the keyboard focus, decides which pane gets add, delete and
// properties. UpdateCommandUI recomputes the enabling on a timer, when a menu opens and around
// each command. Closing asks the document first, except during an orderly stop.
QIcon printIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(1, 6, 13, 6);
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 5);
    p.fillRect(11, 8, 2, 1, Qt::green);
    p.end();
    return QIcon(pixmap);
}

} // namespace

// Only the references are stored here, so the document and the log must outlive the window. The
// widgets wait for OnCreate, which can report failure.
CMainFrame::CMainFrame(CParvekDoc& doc, Log& log) : m_doc(doc), m_log(log)
{
    setObjectName("CMainFrame");
    setWindowTitle(QString::fromUtf8(kParvekTitle));
    setWindowIcon(ParvekIcon());
    resize(1024, 768);
}

// Defined here because destroying m_started needs the full ChildProcess type, which the header
// only declares.
CMainFrame::~CMainFrame() = default;

bool CMainFrame::OnCreate()
{
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName("splitter");
    m_tree = new CTree(m_doc, m_splitter);
    m_view = new CParvekView(m_doc, m_splitter);
    m_tree->resize(150, 150);
    m_view->resize(150, 150);
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(m_view);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({200, 800});
    setCentralWidget(m_splitter);
    // The views refer to each other, so both must exist before they are linked, and the links are
    // in place before either one's OnInitialUpdate.
    m_tree->SetListView(m_view);
    m_view->SetTree(m_tree);

    // The menu comes first: the toolbar and the status bar fetch their actions with m_actions.at,
    // which throws if the id is not there yet.
    BuildMenu();
    BuildToolBar();
    BuildStatusBar();
    // Set after the status bar has created the pane and before the first update, so that a count
    // reported during that update has somewhere to go.
    m_view->m_showCount = [this](const QString& text) { m_countPane->setText(text); };
    m_view->OnInitialUpdate();
    m_tree->OnInitialUpdate();

    // The pane used last takes the edit and print commands.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The focus may sit on a widget inside a pane, so the parents are climbed until a pane is
        // met. Focus elsewhere, or none, leaves the choice as it was, so a command picked from a
        // menu still reaches the pane used before.
        for (QWidget* w = now; w; w = w->parentWidget()) {
            if (w == m_tree)
                m_treeActive = true;
            else if (w == m_view)
                m_treeActive = false;
            else
                continue;
            break;
        }
    });

    try {
        // The returned object is kept as a member for as long as the window lives. On IpcError the
        // method returns before the timer is started.
        m_windowClass = ui::publishMainWindow(kParvekAppName, kParvekWindowClass, *this);
    } catch (const ipc::IpcError&) {
        return false;
    }
    connect(&m_updateTimer, &QTimer::timeout, this, &CMainFrame::UpdateCommandUI);
    // Five times a second, so that changes made outside a command also reach the menus and
    // buttons.
    m_updateTimer.start(200);
    UpdateCommandUI();
    return true;
}

// Gives nullptr for an id that has no menu item, so callers have to check.
QAction* CMainFrame::Action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::BuildMenu()
{
    const QIcon none;
    for (const ParvekMenuPopup& popup : ParvekMenu()) {
        QMenu* menu = menuBar()->addMenu(qs(std::string(popup.text)));
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        for (const ParvekMenuItem& item : popup.items) {
            // The action takes the key its menu text shows after the tab.
            QAction* a = ui::makeCommandAction(*this, item.id, qs(std::string(item.text)), none, {},
                                               [this](int id) { Dispatch(id); });
            if (item.id == cmd::kViewToolBar || item.id == cmd::kViewStatusBar) {
                a->setCheckable(true);
                // Checked before the toggled signals are connected in BuildToolBar and
                // BuildStatusBar, so this first change does not touch the bars.
                a->setChecked(true);
            }
            addAction(a);
            menu->addAction(a);
            m_actions[item.id] = a;
        }
    }
}

void CMainFrame::BuildToolBar()
{
    m_toolBar = addToolBar(QString::fromUtf8("工具栏"));
    m_toolBar->setObjectName("128");
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    const QIcon save = style()->standardIcon(QStyle::SP_DialogSaveButton);
    for (const int id : ParvekToolBar()) {
        QAction* menuAction = m_actions.at(id);
        // The tooltip text is the menu text up to the tab, without the mnemonic mark:
        // "&Save\tCtrl+S" would become "Save".
        QAction* b = ui::makeCommandAction(*this, id, menuAction->text().section('\t', 0, 0).remove('&'),
                                           id == cmd::kFileSave ? save : printIcon(), {},
                                           [this](int command) { Dispatch(command); });
        b->setObjectName(QString("toolbar%1").arg(id));
        m_toolBar->addAction(b);
        // The button follows its menu item's enabling.
        connect(menuAction, &QAction::changed, b, [b, menuAction] { b->setEnabled(menuAction->isEnabled()); });
    }
    connect(m_actions.at(cmd::kViewToolBar), &QAction::toggled, m_toolBar, &QToolBar::setVisible);
}

void CMainFrame::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    ui::buildStandardStatusBar(*bar, QString::fromUtf8("就绪"));
    m_countPane = new QLabel(bar);
    m_countPane->setObjectName("pane1");
    m_countPane->setFixedWidth(150);
    m_countPane->setFrameShape(QFrame::Panel);
    m_countPane->setFrameShadow(QFrame::Sunken);
    bar->insertPermanentWidget(0, m_countPane);
    connect(m_actions.at(cmd::kViewStatusBar), &QAction::toggled, bar, &QStatusBar::setVisible);
}

void CMainFrame::UpdateCommandUI()
{
    const auto enable = [this](int id, bool on) {
        if (QAction* a = Action(id))
            a->setEnabled(on);
    };
    enable(cmd::kFileSave, m_doc.OnUpdateFileSave());
    enable(cmd::kFilePrint, m_view->OnUpdatePrint());
    enable(cmd::kFilePrintPreview, m_view->OnUpdatePrint());
    enable(cmd::kSearchNext, m_doc.OnUpdateSearchNext());
    // These three commands take their state from the pane in use. The choice has to match the one
    // in Dispatch, or a command would be enabled for one pane and run in the other.
    if (m_treeActive) {
        enable(cmd::kAdd, m_tree->OnUpdateAddGroup());
        enable(cmd::kDelete, m_tree->OnUpdateGroupCommand());
        enable(cmd::kProperties, m_tree->OnUpdateGroupCommand());
    } else {
        enable(cmd::kAdd, m_view->OnUpdateAdd());
        enable(cmd::kDelete, m_view->OnUpdateDelete());
        enable(cmd::kProperties, m_view->OnUpdateProperties());
    }
    enable(cmd::kHisStationAddress, m_doc.CanEdit());
}

void CMainFrame::Dispatch(int id)
{
    // The enabling may be up to 200 ms old, so it is refreshed before the test. A command whose
    // action is disabled is dropped; an id without an action goes on to the switch.
    UpdateCommandUI();
    if (QAction* a = Action(id); a && !a->isEnabled())
        return;
    switch (id) {
    case cmd::kFileSave:
        // The dirty mark is cleared only after a successful save, so a failed one still counts as
        // unsaved changes.
        if (m_doc.SaveHistoryDefinition())
            m_doc.SetDirty(0);
        break;
    case cmd::kFilePrint: m_view->OnFilePrint(m_printer); break;
    case cmd::kFilePrintPreview: m_view->OnFilePrintPreview(m_printer); break;
    case cmd::kFilePrintSetup: OnFilePrintSetup(); break;
    case cmd::kAppExit: close(); break;
    case cmd::kAdd:
        if (m_treeActive)
            m_tree->AddGroup();
        else
            m_view->OnAdd();
        break;
    case cmd::kDelete:
        if (m_treeActive)
            m_tree->OnDeleteGroup();
        else
            m_view->OnDelete();
        break;
    case cmd::kProperties:
        if (m_treeActive)
            m_tree->OnGroupProperties();
        else
            m_view->OnProperties();
        break;
    case cmd::kHisStationAddress: OnHisStationAddress(m_doc, this); break;
    case cmd::kSearchRecord: OnSearch(false); break;
    case cmd::kSearchNext: OnSearch(true); break;
    case cmd::kViewToolBar:
    case cmd::kViewStatusBar: break; // the check mark shows and hides the bar
    case cmd::kHelpTopics: OnHelpTopics(); break;
    case cmd::kAppAbout: OnAppAbout(); break;
    // Ids not listed above are tried as programs of the software switch, which ignores an id it
    // has no program for.
    default: OnSoftwareSwitch(id); break;
    }
    UpdateCommandUI();
}

void CMainFrame::OnSearch(bool next)
{
    const SearchHit hit = next ? m_doc.OnSearchNext() : OnSearchRecord(m_doc, this);
    if (!hit.found)
        return;
    m_tree->SelectKindNode(hit.kind, hit.group);
    // Set directly as well, because setFocus moves the focus only once the window is active, and
    // the next edit command should already go to the list.
    m_treeActive = false;
    m_view->setFocus();
    // A hit on a group is selected by its number with an empty name, other hits by the text
    // searched for.
    if (hit.openGroup)
        m_view->SelectRow({}, hit.group);
    else
        m_view->SelectRow(m_doc.m_strSearch);
}

void CMainFrame::OnSoftwareSwitch(int id)
{
    const SoftwareProgram* program = SoftwareProgramOf(id);
    if (!program)
        return;
    // Programs that ended are reaped; a program that cannot be started gives no message.
    std::erase_if(m_started, [](ChildProcess& c) { return !c.running(); });
    const auto path = ui::programPath(program->executable);
    if (!path)
        return;
    try {
        // The process object is kept so that a later switch can see whether the program has ended
        // and remove it.
        m_started.push_back(ChildProcess::startAs(path->string(), std::string(program->commandLine), {}));
    } catch (const std::runtime_error&) {
    }
}

void CMainFrame::OnHelpTopics() { ui::showHelp(kParvekHelpTopic, m_log); }

void CMainFrame::OnAppAbout()
{
    CAboutDlg dlg(this);
    // Run through RunNested, so an installed runner can stand in for exec().
    ParvekDialog::RunNested(dlg);
}

void CMainFrame::OnFilePrintSetup()
{
    // The dialog changes m_printer itself, and printing and preview are given the same object, so
    // the settings carry over to them.
    QPageSetupDialog dlg(&m_printer, this);
    ParvekDialog::RunNested(dlg);
}

void CMainFrame::OnOrderlyStop()
{
    // Must be set before close(), because closeEvent reads it to skip CanCloseFrame.
    m_stopping = true;
    m_doc.ReleaseWithoutSaving();
    close();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!m_stopping && !m_doc.CanCloseFrame()) {
        event->ignore();
        return;
    }
    // Stopped only when the window really closes; a refused close leaves the updates running.
    m_updateTimer.stop();
    event->accept();
}

} // namespace dcs::history
