// The main frame.
#include "diagram/ui/main_frame.h"

#include "diagram/ui/about_dlg.h"
#include "diagram/ui/command_icons.h"
#include "diagram/ui/core/dovo_globals.h"
#include "diagram/ui/core/dovo_texts.h"
#include "diagram/ui/core/frame_tables.h"
#include "diagram/ui/core/insertion_commands.h"
#include "diagram/ui/core/station_rules.h"
#include "diagram/ui/dovo_app.h"
#include "diagram/ui/dovo_view.h"
#include "diagram/ui/online_commands.h"
#include "diagram/ui/palette_tool_bar.h"
#include "diagram/ui/project_name_dlg.h"
#include "diagram/ui/run_file_commands.h"
#include "diagram/ui/zoom_combo_box.h"
#include "platform/ui/command_action.h"
#include "platform/ui/help.h"
#include "platform/ui/programs.h"
#include "platform/ui/single_instance.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QWhatsThis>

#include <cstdio>
#include <set>

namespace dcs::diagram {

namespace {

// Builds the main window and turns menu, tool bar and palette commands into calls. OnCreate()
// makes the view, the menus and the bars; MakeAction() registers an action in m_actions under its
// command id and has it call Dispatch(), which offers the id to the view first and then to the
// frame's own handlers. UpdateCommandUI() copies the state of the document, the view and the bars
// back into the actions. Closing runs through closeEvent() and OnClose(), which may keep the
// window open.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// Commands that have an accelerator but no menu item.
constexpr int kHiddenCommands[] = {cmd::kReopen, cmd::kHelp, cmd::kContextHelp};

} // namespace

// Sets only the window's look; the view, bars and actions come with OnCreate(), which can report a
// failure.
CMainFrame::CMainFrame(CDovoApp& app) : m_app(app)
{
    setObjectName("CMainFrame");
    setWindowIcon(DovoIcon());
    setWindowTitle(QString::fromUtf8(kTitle));
    resize(1024, 768);
}

CMainFrame::~CMainFrame() = default;

// Gives false when the window cannot be published, and then the update timer is not started. The
// order of the steps matters: the menu's actions exist before the standard bar and the
// accelerators look them up by id, and the zoom box and the coordinate pane exist before they are
// joined to the view.
bool CMainFrame::OnCreate()
{
    m_view = new CDovoView(m_app);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName("viewScroll");
    // The scroll area takes ownership of the view, which was made without a parent.
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    setCentralWidget(m_scroll);
    m_view->OnInitialUpdate();

    BuildMenu();
    BuildStandardBar();
    BuildStatusBar();
    BuildPalettes();
    BindAccelerators();
    BindOnlineCommands();
    m_view->AttachZoomBox(m_zoomBox);
    connect(m_view, &CDovoView::coordinatesChanged, m_coordinatePane, &QLabel::setText);
    connect(m_view, &CDovoView::commandStateChanged, this, &CMainFrame::UpdateCommandUI);

    try {
        m_windowClass = ui::publishMainWindow(kAppName, kMainWindowClass, *this);
    } catch (const ipc::IpcError&) {
        return false;
    }
    // "dovoGetData" is answered with 0: nothing is done.
    connect(m_windowClass.get(), &ipc::WindowNotifier::messageReceived, this, [](const ipc::WindowMessage&) {});

    // Repeats the update five times a second, for state that changes without a signal to the
    // frame.
    connect(&m_updateTimer, &QTimer::timeout, this, &CMainFrame::UpdateCommandUI);
    m_updateTimer.start(200);
    UpdateCommandUI();
    return true;
}

// The action is found again through Action(id). A second action made for the same id would replace
// the first in m_actions, so a caller that may meet an id twice looks it up first, as
// BuildStandardBar() does.
QAction* CMainFrame::MakeAction(int id, const QString& label)
{
    QAction* a = ui::makeCommandAction(*this, id, label, CommandIcon(id), text(ToolTipOf(id)),
                                       [this](int command) { Dispatch(command); });
    // An insertion command's prompt goes to the status bar, its tool tip stays on the button.
    if (const std::string_view prompt = PromptOf(id); !prompt.empty())
        a->setStatusTip(text(prompt));
    m_actions[id] = a;
    return a;
}

void CMainFrame::BuildMenu()
{
    for (const MenuPopup& popup : MainMenu()) {
        QMenu* menu = menuBar()->addMenu(text(popup.text));
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        for (const MenuItem& item : popup.items) {
            QAction* a = MakeAction(item.id, text(item.text));
            // Shell items work from the start; View items stay disabled until UpdateCommandUI()
            // asks the view about them.
            a->setEnabled(item.handler == Handler::Shell);
            if (item.handler == Handler::View)
                m_viewActions.push_back(a);
            if (PaletteOfSwitch(item.id)) {
                // A radio mark while the palette is shown.
                a->setCheckable(true);
                // A group of its own gives the item the radio look without tying it to the other
                // palettes, and ExclusiveOptional lets it be unchecked again.
                auto* group = new QActionGroup(this);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
                group->addAction(a);
            } else if (item.id == cmd::kViewToolBar || item.id == cmd::kViewStatusBar || item.id == cmd::kPageFrame ||
                       item.id == cmd::kGrid || item.id == cmd::kBlockNumbers || item.id == cmd::kPointNames ||
                       item.id == cmd::kPageList ||
                       (item.id >= cmd::kPaperA4 && item.id <= cmd::kPaperB5)) {
                a->setCheckable(true);
            }
            menu->addAction(a);
        }
    }
    // No menu holds these, so they are added to the frame itself; a shortcut works only for an
    // action that belongs to a widget.
    for (int id : kHiddenCommands)
        addAction(MakeAction(id, QString()));
}

void CMainFrame::BuildStandardBar()
{
    m_standardBar = addToolBar(QString::fromUtf8("工具栏"));
    m_standardBar->setObjectName("standardBar");
    m_standardBar->setIconSize(QSize(18, 18));
    m_standardBar->setAllowedAreas(Qt::AllToolBarAreas);
    for (int id : StandardToolBar()) {
        if (id == 0) {
            m_standardBar->addSeparator();
        } else if (id == cmd::kZoomBox) {
            m_zoomBox = new CZoomComboBox(m_standardBar);
            m_standardBar->addWidget(m_zoomBox);
        } else {
            // An action made by BuildMenu() is reused, so button and menu item share one enabled
            // and checked state.
            QAction* a = Action(id);
            if (!a) {
                a = MakeAction(id, text(ToolTipOf(id)));
                if (ShapeOfCommand(id)) {
                    a->setCheckable(true); // the text tool's button shows pressed while it is chosen
                    m_viewActions.push_back(a);
                } else {
                    a->setEnabled(false); // no handler yet
                }
            }
            m_standardBar->addAction(a);
        }
    }
}

void CMainFrame::BuildStatusBar()
{
    m_coordinatePane = new QLabel(text(kCoordinatePaneText), this);
    m_coordinatePane->setObjectName(QString("pane%1").arg(kCoordinatePane));
    m_coordinatePane->setMinimumWidth(kCoordinatePaneWidth);
    m_coordinatePane->setFrameShape(QFrame::Panel);
    m_coordinatePane->setFrameShadow(QFrame::Sunken);
    statusBar()->setObjectName("statusBar");
    statusBar()->addPermanentWidget(m_coordinatePane);
}

void CMainFrame::BuildPalettes()
{
    // The same group is handed to each palette; its ExclusiveOptional policy allows at most one
    // checked action, and also none.
    m_paletteRadio = new QActionGroup(this);
    m_paletteRadio->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const PaletteSpec& def : diagram::Palettes()) {
        auto* palette = new CPaletteToolBar(def, *m_paletteRadio, this);
        // Each palette in a column of its own, so that shown palettes stand side by side.
        if (!m_palettes.empty())
            addToolBarBreak(Qt::LeftToolBarArea);
        addToolBar(Qt::LeftToolBarArea, palette);
        // Palettes start hidden; their menu switches show them through OnPaletteSwitch().
        palette->hide();
        connect(palette, &CPaletteToolBar::commandChosen, this, [this](int id) {
            // The command runs before paletteCommand is emitted, so listeners are told after the
            // fact.
            Dispatch(id);
            emit paletteCommand(id);
        });
        // Closed by the user (its own close button or the tool bar menu): the switch follows.
        connect(palette, &QToolBar::visibilityChanged, this, [this] { UpdateCommandUI(); });
        m_palettes.push_back(palette);
    }
}

// Runs after the menu and bars are built, because keys are bound to actions found by id; a key
// whose id has no action is dropped. Keys are gathered per id first, since one command can have
// several.
void CMainFrame::BindAccelerators()
{
    std::set<std::string_view> used;
    std::map<int, QList<QKeySequence>> keys;
    for (const Accelerator& acc : Accelerators()) {
        if (!used.insert(acc.keys).second)
            continue; // the earlier entry of a key takes effect
        keys[acc.id].append(QKeySequence::fromString(text(acc.keys), QKeySequence::PortableText));
    }
    // Beside the key its menu text shows, which the action already takes.
    for (const auto& [id, sequences] : keys) {
        if (QAction* a = Action(id)) {
            // setShortcuts() replaces the whole list, so the keys already there are carried over.
            QList<QKeySequence> all = a->shortcuts();
            for (const QKeySequence& k : sequences)
                if (!all.contains(k))
                    all.append(k);
            a->setShortcuts(all);
        }
    }
}

QAction* CMainFrame::Action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

CPaletteToolBar* CMainFrame::Palette(int switchCommand) const
{
    for (CPaletteToolBar* p : m_palettes)
        if (p->definition().switchCommand == switchCommand)
            return p;
    return nullptr;
}

bool CMainFrame::PaletteVisible(int switchCommand) const
{
    const CPaletteToolBar* p = Palette(switchCommand);
    // isHidden() tells whether the palette itself was hidden; isVisible() would also be false
    // while the frame is not on screen.
    return p && !p->isHidden();
}

void CMainFrame::SetTitle(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

// Runs from the timer, before a menu opens, after a dispatched command and on the view's
// commandStateChanged, so it has to stay cheap and must not start a command.
void CMainFrame::UpdateCommandUI()
{
    if (QAction* save = Action(cmd::kSave))
        save->setEnabled(m_app.Commands().SaveEnabled());
    for (CPaletteToolBar* p : m_palettes)
        if (QAction* a = Action(p->definition().switchCommand))
            a->setChecked(!p->isHidden());
    if (QAction* a = Action(cmd::kViewToolBar))
        a->setChecked(!m_standardBar->isHidden());
    if (QAction* a = Action(cmd::kViewStatusBar))
        a->setChecked(!statusBar()->isHidden());
    if (QAction* a = Action(cmd::kPageFrame))
        a->setChecked(m_view && m_view->m_showFrame);
    if (!m_view)
        return;
    for (QAction* a : m_viewActions) {
        const int id = a->data().toInt();
        a->setEnabled(m_view->CommandEnabled(id));
        if (a->isCheckable())
            a->setChecked(m_view->CommandChecked(id));
    }
    // A palette button shows pressed exactly while its kind is the one to draw.
    for (CPaletteToolBar* p : m_palettes)
        for (const PaletteButton& b : p->definition().buttons)
            if (QAction* a = p->buttonAction(b.id))
                a->setChecked(m_view->CommandChecked(b.id));
}

// The first taker wins: the view, then a palette switch, then a program to start, then the
// commands of the frame itself. An id that none of them knows does nothing. The actions are
// refreshed at the end whichever branch ran.
void CMainFrame::Dispatch(int id)
{
    if (m_view && m_view->HandlesCommand(id)) {
        m_view->OnCommand(id);
    } else if (PaletteOfSwitch(id)) {
        OnPaletteSwitch(id);
    } else if (SoftwareProgramOf(id)) {
        OnSoftwareSwitch(id);
    } else {
        switch (id) {
        case cmd::kStationSwitch:
            m_app.Commands().OnNewDocument();
            break;
        case cmd::kReopen:
            m_app.Commands().Open();
            break;
        case cmd::kSave:
            // Asked again because the action's enabled state is only as fresh as the last
            // UpdateCommandUI().
            if (m_app.Commands().SaveEnabled())
                m_app.Commands().Save();
            break;
        case cmd::kSaveForOtherStation:
            m_app.Commands().SaveForOtherStation();
            break;
        case cmd::kCompile:
            RunFileCommands(m_app).OnCompile();
            break;
        case cmd::kUpload:
            RunFileCommands(m_app).OnUpload();
            break;
        case cmd::kProjectName:
            OnProjectName();
            break;
        case cmd::kPageFrame:
            OnPageFrame();
            break;
        case cmd::kFaultGroups:
            OnFaultGroups();
            break;
        case cmd::kExit:
            // Goes through closeEvent(), so the question about unsaved changes is asked here too.
            close();
            break;
        case cmd::kViewToolBar:
            m_standardBar->setVisible(m_standardBar->isHidden());
            break;
        case cmd::kViewStatusBar:
            statusBar()->setVisible(statusBar()->isHidden());
            break;
        case cmd::kHelpTopics:
        case cmd::kHelp:
            OnHelp();
            break;
        case cmd::kContextHelp:
            QWhatsThis::enterWhatsThisMode();
            break;
        case cmd::kAbout:
            OnAbout();
            break;
        default:
            break;
        }
    }
    UpdateCommandUI();
}

void CMainFrame::OnPaletteSwitch(int switchCommand)
{
    CPaletteToolBar* p = Palette(switchCommand);
    if (!p)
        return;
    if (p->isHidden()) {
        p->show();
    } else {
        p->hide();
    }
    UpdateCommandUI();
}

void CMainFrame::OnHelp() { ui::showHelp(kHelpTopic, m_app.log()); }

void CMainFrame::OnAbout()
{
    CAboutDlg dlg(this);
    dlg.exec();
}

void CMainFrame::OnSoftwareSwitch(int id)
{
    // A program that cannot be started gives no message.
    if (const SoftwareProgram* program = SoftwareProgramOf(id))
        ui::startProgram(program->executable);
}

// Needs the view made by OnCreate(). A cancelled dialog leaves the name untouched; otherwise the
// view is repainted with the new one.
void CMainFrame::OnProjectName()
{
    CProjectNameDlg dlg(m_view->m_projectName, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    m_view->m_projectName = dlg.name();
    m_view->update();
}

void CMainFrame::OnPageFrame()
{
    // Kept as 0 or 1; UpdateCommandUI() reads the same value for the check mark.
    m_view->m_showFrame = m_view->m_showFrame ? 0 : 1;
    m_view->update();
}

// Gives true when the window may close. Cancel or a failed save returns before anything is given
// up; No goes on without saving. Only then are the stops sent and the station released, so a
// program that stays open keeps its station.
bool CMainFrame::OnClose()
{
    CDovoDoc& doc = m_app.Document();
    if (m_app.Commands().HasChangesToSave()) {
        const Answer a = m_app.log().Ask(
            Message{FormatText(kAskSaveOnClose, doc.m_station), kQuestionCaption, MessageKind::Question},
            Buttons::YesNoCancel);
        if (a == Answer::Cancel)
            return false;
        // A save that fails keeps the program open with the changes.
        if (a == Answer::Yes && !m_app.Commands().Save())
            return false;
    }
    // A controller left reporting a page would report it for as long as it runs.
    if (m_view)
        m_view->Online().SendStopsBeforeEnd();
    m_app.Session().Release(doc.m_station);
    return true;
}

// Ends the program on a signal: unsaved changes are dropped, not saved, and a line on stderr says
// so.
void CMainFrame::OnOrderlyStop(int signal)
{
    CDovoDoc& doc = m_app.Document();
    if (m_app.Commands().HasChangesToSave()) {
        std::fprintf(stderr, "Dovo: stop signal %d: the unsaved changes of station %d were discarded\n", signal,
                     doc.m_station);
        // Cleared before close(), which runs OnClose() and its check for unsaved changes.
        doc.SetChanged(0);
    } else {
        std::fprintf(stderr, "Dovo: stop signal %d\n", signal);
    }
    close();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (OnClose()) {
        // Stopped only once the close is certain; after a refusal the window stays in use and
        // still needs its updates.
        m_updateTimer.stop();
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace dcs::diagram
