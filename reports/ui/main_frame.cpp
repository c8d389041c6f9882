// The report program's main window.
#include "reports/ui/main_frame.h"

#include "platform/file/file.h"
#include "platform/process/process.h"
#include "platform/ui/about_box.h"
#include "platform/ui/command_action.h"
#include "platform/ui/feedback.h"
#include "platform/ui/programs.h"
#include "platform/ui/single_instance.h"
#include "platform/ui/status_bar.h"
#include "reports/ui/dialog_parts.h"
#include "reports/ui/manage_dlgs.h"
#include "reports/ui/report_prop_dlg.h"
#include "reports/ui/tabulo_texts.h"
#include "reports/ui/tabulo_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <stdexcept>

namespace dcs::reports {

namespace {

// Runs the report program's main window. Menu, toolbar and F1 send a command number to Dispatch,
// which refreshes the commands, drops a disabled one and calls the handler. The handlers work on
// the report list in the shared document m_ctx.doc; adding and deleting set its save flag, which
// in turn enables Save and makes closeEvent ask before the window goes. OnCreate must run before
// the window is used, since the constructor makes neither the actions nor the view.
QIcon toolIcon(int id)
{
    QStyle* s = QApplication::style();
    switch (id) {
    case tabulo_cmd::kFileSave: return s->standardIcon(QStyle::SP_DialogSaveButton);
    case tabulo_cmd::kAddReport: return s->standardIcon(QStyle::SP_FileDialogNewFolder);
    case tabulo_cmd::kDeleteReport: return s->standardIcon(QStyle::SP_TrashIcon);
    case tabulo_cmd::kOverview: return s->standardIcon(QStyle::SP_FileDialogDetailedView);
    case tabulo_cmd::kShowReport: return s->standardIcon(QStyle::SP_FileDialogContentsView);
    default: return s->standardIcon(QStyle::SP_MessageBoxQuestion);
    }
}

} // namespace

// The switch has no default, so a number cast to ReportKind that names no kind ends at the null
// pointer; OnAddReport then adds nothing.
std::shared_ptr<CForm> NewReportDefinition(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Shift: return std::make_shared<CReliefForm>();
    case ReportKind::Day: return std::make_shared<CDayForm>();
    case ReportKind::Month: return std::make_shared<CMonthForm>();
    case ReportKind::Year: return std::make_shared<CYearForm>();
    case ReportKind::Current: return std::make_shared<CCurrentForm>();
    case ReportKind::Memory: return std::make_shared<CMemoryForm>();
    case ReportKind::Soe: return std::make_shared<CSoeForm>();
    case ReportKind::System: return std::make_shared<CSystemForm>();
    }
    return nullptr;
}

CMainFrame::CMainFrame(TabuloContext& ctx, IReportBuilder& builder) : m_ctx(ctx), m_builder(builder)
{
    setObjectName("CMainFrame");
    setWindowTitle(qs(kTabuloTitle));
    setWindowIcon(TabuloIcon());
    m_chooseSaveAsPath = [this]() -> std::optional<std::filesystem::path> {
        const QString file = QFileDialog::getSaveFileName(this, qs("另存为"), QString::fromStdString(m_ctx.workDir.string()),
                                                          qs("Report (*.rf);;所有文件 (*)"));
        if (file.isEmpty())
            return std::nullopt;
        return std::filesystem::path(file.toStdString());
    };
}

CMainFrame::~CMainFrame() = default;

// The menu is built first: the toolbar takes its texts and prompts from the menu's actions, and
// both bars find their check marks through m_actions.at, which throws for a missing command. The
// window class is published only when the window is complete.
bool CMainFrame::OnCreate()
{
    m_view = new CTabuloView(this);
    setCentralWidget(m_view);
    BuildMenu();
    BuildToolBar();
    ui::buildStandardStatusBar(*statusBar(), qs("就绪"));
    connect(m_actions.at(tabulo_cmd::kViewStatusBar), &QAction::toggled, statusBar(), &QStatusBar::setVisible);
    try {
        m_windowClass = ui::publishMainWindow(kTabuloAppName, kTabuloWindowClass, *this);
    } catch (const ipc::IpcError&) {
        return false;
    }
    // Runs after the toolbar button has been tied to the menu action, so both start with the same
    // state of Save.
    UpdateCommandUI();
    return true;
}

// Gives null for a command without an action, where m_actions.at would throw; Dispatch and
// UpdateCommandUI count on the null.
QAction* CMainFrame::Action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::BuildMenu()
{
    for (const TabuloPopup& popup : kTabuloMenu) {
        QMenu* menu = menuBar()->addMenu(qs(popup.text));
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        for (const TabuloCommand& item : popup.items) {
            // An id of 0 ends the popup's items even if the array goes on, and a negative id
            // stands for a separator; only positive ids become commands.
            if (item.id == 0)
                break;
            if (item.id < 0) {
                menu->addSeparator();
                continue;
            }
            QAction* a = ui::makeCommandAction(*this, item.id, qs(item.text), {}, qs(item.prompt),
                                               [this](int id) { Dispatch(id); });
            if (item.id == tabulo_cmd::kViewToolBar || item.id == tabulo_cmd::kViewStatusBar) {
                // Checked before the toggled signals are connected, so building the menu neither
                // shows nor hides a bar.
                a->setCheckable(true);
                a->setChecked(true);
            }
            addAction(a);
            menu->addAction(a);
            // There is room for one action per command: were a command listed twice, only its
            // later action would be found here and follow the save flag.
            m_actions[item.id] = a;
        }
    }
    // F1 asks for the main topic like the menu's help topics.
    QAction* f1 = ui::makeCommandAction(*this, tabulo_cmd::kHelpF1, qs("帮助"), {}, qs("显示帮助"),
                                        [this](int id) { Dispatch(id); });
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    f1->setShortcutContext(Qt::WindowShortcut);
    addAction(f1);
    m_actions[tabulo_cmd::kHelpF1] = f1;
}

void CMainFrame::BuildToolBar()
{
    m_toolBar = addToolBar(qs("工具栏"));
    m_toolBar->setObjectName("128");
    for (const int id : kTabuloToolBar) {
        // Here 0 is a separator, not the end of the list as in the menu table.
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* menuAction = m_actions.at(id);
        // The shortcut part and the mnemonic sign are cut from the menu text: "保存(&S)\tCtrl+S"
        // would become "保存(S)".
        QAction* b = ui::makeCommandAction(*this, id, menuAction->text().section('\t', 0, 0).remove('&'), toolIcon(id),
                                           menuAction->statusTip(), [this](int command) { Dispatch(command); });
        b->setObjectName(QString("toolbar%1").arg(id));
        m_toolBar->addAction(b);
        // The button has an action of its own, which m_actions does not hold, so UpdateCommandUI
        // never reaches it; its enabled state is copied each time the menu action changes.
        connect(menuAction, &QAction::changed, b, [b, menuAction] { b->setEnabled(menuAction->isEnabled()); });
    }
    connect(m_actions.at(tabulo_cmd::kViewToolBar), &QAction::toggled, m_toolBar, &QToolBar::setVisible);
}

void CMainFrame::UpdateCommandUI()
{
    if (QAction* save = Action(tabulo_cmd::kFileSave))
        save->setEnabled(m_ctx.doc.m_bNeedSave != 0);
}

void CMainFrame::Dispatch(int id)
{
    // A toolbar button or F1 can arrive without a menu having opened, so the state is refreshed
    // before it is tested.
    UpdateCommandUI();
    // A command without an action in m_actions goes on to the switch; only a disabled action stops
    // it.
    if (QAction* a = Action(id); a && !a->isEnabled())
        return;
    switch (id) {
    case tabulo_cmd::kFileSave: m_ctx.doc.SaveReportList(m_ctx.workDir, m_ctx.log); break;
    case tabulo_cmd::kFileSaveAs: OnFileSaveAs(); break;
    case tabulo_cmd::kAppExit: close(); break;
    case tabulo_cmd::kAddReport: OnAddReport(); break;
    case tabulo_cmd::kDeleteReport: OnDeleteReport(); break;
    case tabulo_cmd::kOverview: OnOverview(); break;
    case tabulo_cmd::kShowReport: OnShowReport(); break;
    case tabulo_cmd::kViewToolBar:
    case tabulo_cmd::kViewStatusBar: break; // the check mark shows and hides the bar
    case tabulo_cmd::kHelpTopics:
    case tabulo_cmd::kHelpF1: m_ctx.help(kHelpTopicMain); break;
    case tabulo_cmd::kAppAbout: OnAppAbout(); break;
    // Other numbers are tried as a software switch, which ignores those not in its table.
    default: OnSoftwareSwitch(id); break;
    }
    UpdateCommandUI();
}

void CMainFrame::OnFileSaveAs()
{
    const auto file = m_chooseSaveAsPath();
    if (!file)
        return;
    // The list goes to the other file; the save flag stays as it was.
    try {
        // The list is turned into bytes inside the try as well, so a failure there gives the same
        // message as a failed write.
        writeFileAtomic(*file, storeReportList(m_ctx.doc.m_FormList));
    } catch (const std::exception&) {
        m_ctx.log.Show(Message{kSaveFailedMessage, "错误", MessageKind::Error});
    }
}

void CMainFrame::OnAddReport()
{
    CAddReportDlg add(m_ctx, this);
    if (m_ctx.runModal(add) != QDialog::Accepted)
        return;
    // m_nKind is the position in the dialog's kind box, which is filled in the order of the kind
    // codes, so position 2 is the kind with code 2. Another order in the box would create the
    // wrong kind here.
    std::shared_ptr<CForm> form = NewReportDefinition(static_cast<ReportKind>(add.m_nKind));
    if (!form)
        return;
    form->m_nKind = add.m_nKind;
    form->m_strFormName = add.m_strName;
    // The report joins the list under its name before its properties open, because the property
    // dialog looks up the points in the list by name and kind.
    m_ctx.doc.m_FormList.AddTail(form);
    m_ctx.doc.SetNeedSave(1);
    // Cancel keeps the new report with its defaults.
    if (EditReportProperties(m_ctx, *form, this))
        m_ctx.doc.SetNeedSave(1);
}

void CMainFrame::OnDeleteReport()
{
    CSelectReportDlg select(m_ctx, this);
    if (m_ctx.runModal(select) != QDialog::Accepted)
        return;
    auto& items = m_ctx.doc.m_FormList.items();
    // Only the first report of the name is taken out; null entries are passed over and stay.
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const auto& form) { return form && form->m_strFormName == select.m_strSelected; });
    if (it != items.end())
        items.erase(it);
    m_ctx.doc.SetNeedSave(1);
}

void CMainFrame::OnOverview()
{
    COverviewDlg overview(m_ctx, this);
    m_ctx.runModal(overview);
}

void CMainFrame::OnShowReport()
{
    CSelectReportDlg select(m_ctx, this);
    if (m_ctx.runModal(select) != QDialog::Accepted)
        return;
    // The definition stays alive while its report is built, whatever the build does.
    std::shared_ptr<CForm> form;
    // The dialog gives back a name, so the report is searched again; the first one of that name is
    // built, and with no match form stays null and nothing happens.
    for (const auto& f : m_ctx.doc.m_FormList)
        if (f && f->m_strFormName == select.m_strSelected) {
            form = f;
            break;
        }
    if (!form)
        return;
    // Declared after the dialog has closed and held to the end of the function, so it spans the
    // whole build.
    const ui::WaitCursor wait;
    form->BuildReport(m_builder);
}

void CMainFrame::OnSoftwareSwitch(int id)
{
    const auto program = std::find_if(kSwitchPrograms.begin(), kSwitchPrograms.end(),
                                      [id](const SwitchProgram& p) { return p.id == id; });
    if (program == kSwitchPrograms.end())
        return;
    // Programs that have ended are dropped before each new start, so the list does not grow with
    // every switch.
    std::erase_if(m_started, [](ChildProcess& c) { return !c.running(); });
    // By full path from the program folder, never through a shell; an absent program: nothing.
    const auto path = ui::programPath(program->executable);
    if (!path)
        return;
    // A start that fails with a runtime_error is passed over without a message; an exception of
    // another type leaves the function.
    try {
        m_started.push_back(ChildProcess::startAs(path->string(), std::string(program->executable), {}));
    } catch (const std::runtime_error&) {
    }
}

void CMainFrame::OnAppAbout()
{
    ui::AboutBox about(windowIcon(), qs(kAboutCaption), qs(kAboutVersion), this);
    m_ctx.runModal(about);
}

void CMainFrame::OnOrderlyStop()
{
    // The flag must be set before close(), which calls closeEvent before it returns; otherwise the
    // question would appear.
    m_stopping = true;
    close();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // "No" closes and gives up the changes, "Yes" closes only after a successful save, and
    // "Cancel" keeps the window. An orderly stop or an unchanged list skips the question.
    if (!m_stopping && m_ctx.doc.m_bNeedSave) {
        const Answer answer =
            m_ctx.log.Ask(Message{kSaveQuestion, kTabuloTitle, MessageKind::Question}, Buttons::YesNoCancel);
        // A save that fails keeps the window open with the list.
        if (answer == Answer::Cancel || (answer == Answer::Yes && !m_ctx.doc.SaveReportList(m_ctx.workDir, m_ctx.log))) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

} // namespace dcs::reports
