// Kalq's main window.
#include "combustion/ui/main_frame.h"

#include "combustion/core/exit_password.h"
#include "combustion/core/kalq_texts.h"
#include "combustion/ui/about_dlg.h"
#include "combustion/ui/exit_dlg.h"
#include "combustion/ui/kalq_icons.h"
#include "combustion/ui/ui_text.h"
#include "platform/ui/command_action.h"
#include "platform/ui/orderly_stop.h"
#include "platform/ui/status_bar.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

namespace dcs::combustion {

namespace {

// The message pane's text while no command is described, and the key indicators' widths.
constexpr std::string_view kIdleMessage = "就绪";

// A menu text without its mnemonic and key, as a tool tip.
QString tipOf(std::string_view menuText)
{
    QString t = QText(menuText);
    t = t.left(t.indexOf('\t') < 0 ? t.size() : t.indexOf('\t'));
    const qsizetype mnemonic = t.indexOf("(&");
    if (mnemonic >= 0)
        t = t.left(mnemonic) + t.mid(t.indexOf(')', mnemonic) + 1);
    return t.remove("...");
}

} // namespace

CMainFrame::CMainFrame(Log& log, Log& lines) : m_log(log), m_lines(lines), m_restartProgram(OwnExecutable())
{
    setObjectName("CMainFrame");
    setWindowIcon(ProgramIcon());
    m_view = new CKalqView(log, this);
    setCentralWidget(m_view);
    resize(1024, 700);
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::OnCreate()
{
    m_recent.Load();
    BuildMenu();
    BuildToolBar();
    BuildStatusBar();
    BindDocumentKeys();
    connect(m_view, &CKalqView::pageChanged, this, &CMainFrame::UpdateCommandUI);
    connect(&m_timer3, &QTimer::timeout, this, [this] { OnTimer(3); });
    m_timer3.start(60000);
    UpdateCommandUI();
    return true;
}

QAction* CMainFrame::MakeAction(int id, const QString& label, const QString& tip)
{
    QAction* a =
        ui::makeCommandAction(*this, id, label, CommandIcon(id), tip, [this](int command) { Dispatch(command); });
    m_actions[id] = a;
    return a;
}

QAction* CMainFrame::Action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::BuildMenu()
{
    for (const MenuPopup& popup : kMainMenu) {
        QMenu* menu = menuBar()->addMenu(QText(popup.text));
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        for (const MenuItem& item : popup.items) {
            if (item.id == 0)
                break;
            QAction* a = MakeAction(item.id, QText(item.text), tipOf(item.text));
            a->setEnabled(item.enabled);
            const bool checkable = item.id == cmd::kChartPage || item.id == cmd::kParameterPage ||
                                   item.id == cmd::kViewToolBar || item.id == cmd::kViewStatusBar;
            a->setCheckable(checkable);
            menu->addAction(a);
        }
    }
    // Printing on the printer as set, without the dialog: a command without a menu item.
    addAction(MakeAction(cmd::kPrintDirect, QText("打印"), QString()));
}

void CMainFrame::BuildToolBar()
{
    m_toolBar = new QToolBar(QText("工具栏"), this);
    m_toolBar->setObjectName("toolBar");
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    for (const int id : kToolBar) {
        if (id == 0)
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(Action(id));
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    connect(m_toolBar, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateCommandUI);
}

void CMainFrame::BuildStatusBar() { ui::buildStandardStatusBar(*statusBar(), QText(kIdleMessage)); }

void CMainFrame::BindDocumentKeys()
{
    const struct {
        int id;
        const char* keys;
    } keys[] = {{cmd::kFileNew, "Ctrl+N"}, {cmd::kFileOpen, "Ctrl+O"}, {cmd::kFileSave, "Ctrl+S"}};
    for (const auto& k : keys) {
        QAction* a = MakeAction(k.id, QString(), QString());
        a->setShortcut(QKeySequence(k.keys));
        addAction(a);
    }
}

void CMainFrame::Dispatch(int id)
{
    switch (id) {
    case cmd::kChartPage: m_view->OnChartPage(); break;
    case cmd::kParameterPage: m_view->OnParameterPage(); break;
    case cmd::kPrint: m_view->OnFilePrint(); break;
    case cmd::kPrintDirect: m_view->OnFilePrintDirect(); break;
    case cmd::kPrintPreview: m_view->OnFilePrintPreview(); break;
    case cmd::kPrintSetup: m_view->OnFilePrintSetup(); break;
    case cmd::kExit: close(); break;
    case cmd::kViewToolBar: m_toolBar->setVisible(!m_toolBar->isVisible()); break;
    case cmd::kViewStatusBar: statusBar()->setVisible(!statusBar()->isVisible()); break;
    case cmd::kAbout: OnAbout(); break;
    case cmd::kFileNew: m_doc.OnNewDocument(); break;
    case cmd::kFileOpen: OnFileOpen(); break;
    case cmd::kFileSave: OnFileSave(); break;
    default: break;
    }
    UpdateCommandUI();
}

void CMainFrame::UpdateCommandUI()
{
    Action(cmd::kChartPage)->setChecked(m_view->Page() == GuidancePage::Chart);
    Action(cmd::kParameterPage)->setChecked(m_view->Page() == GuidancePage::Parameters);
    // (isHidden: hidden by the command, whether the frame is shown yet or not.)
    Action(cmd::kViewToolBar)->setChecked(!m_toolBar->isHidden());
    Action(cmd::kViewStatusBar)->setChecked(!statusBar()->isHidden());
}

void CMainFrame::OnAbout()
{
    CAboutDlg dialog(this);
    dialog.exec();
}

void CMainFrame::OnFileOpen()
{
    const QString file = QFileDialog::getOpenFileName(this, QString(), QString(), QText("所有文件 (*)"));
    if (file.isEmpty())
        return;
    std::string error;
    if (!m_doc.OnOpenDocument(file.toStdString(), error)) {
        m_log.Show(Message{error, {}, MessageKind::Warning});
        return;
    }
    m_recent.Add(m_doc.pathName());
}

void CMainFrame::OnFileSave()
{
    std::filesystem::path target = m_doc.pathName();
    if (target.empty()) {
        const QString file = QFileDialog::getSaveFileName(this, QString(), QString(), QText("所有文件 (*)"));
        if (file.isEmpty())
            return;
        target = file.toStdString();
    }
    std::string error;
    if (!m_doc.OnSaveDocument(target, error)) {
        m_log.Show(Message{error, {}, MessageKind::Warning});
        return;
    }
    m_recent.Add(target);
}

// ---------------------------------------------------------------------------------------------
// Closing and the restart.

void CMainFrame::OnTimer(int id)
{
    // (A frame that is closing starts nothing more.)
    if (id != 3 || m_closeWithoutAsking || !m_restart.Tick())
        return;
    const StartResult started = StartNewInstance(m_restartProgram);
    if (!started.pid) {
        m_lines.Show(Message{"Kalq: the restart could not start " + m_restartProgram.string() + " (" + started.error +
                                 "); this instance goes on and tries again in a minute",
                             {}, MessageKind::Warning});
        return;
    }
    m_restartedPid = started.pid;
    CloseWithoutAsking();
}

bool CMainFrame::OnClose()
{
    CExitDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return IsExitPassword(dialog.Password());
}

void CMainFrame::CloseWithoutAsking()
{
    m_closeWithoutAsking = true;
    // Over the loop of a dialog (the exit dialog of a close under way, a box of a command), the
    // frame is not closed under the handler that opened it: every loop ends, the dialogs return as
    // cancelled, and the frame closes as the exit dialog's close goes on, else after the program's
    // loop (ClosePending).
    if (ui::handlerLoopRunning()) {
        QCoreApplication::exit(0);
        return;
    }
    close();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A stop or the restart that came while the exit dialog was open closes it without asking.
    const bool closing = m_closeWithoutAsking || OnClose() || m_closeWithoutAsking;
    m_closeWithoutAsking = false;
    if (!closing) {
        event->ignore();
        return;
    }
    m_timer3.stop();
    event->accept();
}

} // namespace dcs::combustion
