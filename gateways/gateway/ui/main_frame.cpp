// Gateway's frame and its standard commands.
#include "gateways/gateway/ui/main_frame.h"

#include "gateways/gateway/ui/about_dlg.h"
#include "gateways/gateway/ui/ui_text.h"
#include "platform/log/log.h"
#include "platform/ui/command_action.h"
#include "platform/ui/status_bar.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>

namespace dcs::gateway {

namespace {

// Builds the frame's menu, tool bar and status bar from tables and routes their commands through
// Dispatch. MakeAction stores each action in m_actions under its id, where the tool bar and
// UpdateCommandUI look it up, so the menu has to be built before either. File commands work on
// m_doc; opening a file or saving it under a chosen name also refreshes the recent files and the
// title.
QIcon commandIcon(int id)
{
    QStyle* s = QApplication::style();
    switch (id) {
    case cmd::kFileNew: return s->standardIcon(QStyle::SP_FileIcon);
    case cmd::kFileOpen: return s->standardIcon(QStyle::SP_DialogOpenButton);
    case cmd::kFileSave: return s->standardIcon(QStyle::SP_DialogSaveButton);
    case cmd::kEditCut: return s->standardIcon(QStyle::SP_DialogDiscardButton);
    case cmd::kEditCopy: return s->standardIcon(QStyle::SP_FileDialogContentsView);
    case cmd::kEditPaste: return s->standardIcon(QStyle::SP_DialogApplyButton);
    case cmd::kPrint: return s->standardIcon(QStyle::SP_DriveFDIcon);
    case cmd::kAbout: return s->standardIcon(QStyle::SP_MessageBoxQuestion);
    default: return {};
    }
}

QString tipOf(int id)
{
    // The tips have no entry for separators (id 0), so k counts only the buttons passed. In a bar
    // of 5, 6, 0, 7, id 7 sits at i = 3 but k = 2 and takes the third tip. An id that is not on
    // the bar gets an empty tip.
    for (std::size_t i = 0, k = 0; i < kToolBar.size(); ++i) {
        if (kToolBar[i] == 0)
            continue;
        if (kToolBar[i] == id)
            return QText(kToolTips[k]);
        ++k;
    }
    return {};
}

} // namespace

CMainFrame::CMainFrame(Log& log, Log& lines)
    : m_log(log), m_recent(kProfileKey, kAppName, kRecentFiles)
{
    setObjectName("CMainFrame");
    // The frame is the view's Qt parent and deletes it; m_view only points to it.
    m_view = new CGatewayView(log, lines, this);
    setCentralWidget(m_view);
}

bool CMainFrame::OnCreate()
{
    // The order matters: the tool bar takes its actions from those the menu made, and the recent
    // files need the file menu and its separator.
    BuildMenu();
    BuildToolBar();
    BuildStatusBar();
    m_recent.Load();
    UpdateRecentFiles();
    m_doc.OnNewDocument();
    UpdateTitle();
    UpdateCommandUI();
    resize(480, 320);
    return true;
}

QAction* CMainFrame::MakeAction(int id, const QString& text, const QString& tip)
{
    QAction* a = ui::makeCommandAction(*this, id, text, commandIcon(id), tip, [this](int c) { Dispatch(c); });
    m_actions[id] = a;
    return a;
}

QAction* CMainFrame::Action(int id) const
{
    // Null for an id without an action. UpdateCommandUI uses the result unchecked, so the ids it
    // lists must all be made in BuildMenu.
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::BuildMenu()
{
    for (const MenuPopup& popup : kMainMenu) {
        QMenu* menu = menuBar()->addMenu(QText(popup.text));
        // Refreshing as the menu opens catches changes made outside Dispatch, such as a tool bar
        // hidden from Qt's own context menu.
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        // The first popup of the table is taken as the file menu, whatever its text.
        if (!m_fileMenu)
            m_fileMenu = menu;
        for (const MenuItem& item : popup.items) {
            // Id 0 ends a popup's items early, and a negative id stands for a separator.
            if (item.id == 0)
                break;
            if (item.id < 0) {
                QAction* separator = menu->addSeparator();
                // Each separator of the file menu replaces the one before, so the last one stays
                // and the recent files go in above it.
                if (menu == m_fileMenu)
                    m_exitSeparator = separator;
                continue;
            }
            QAction* a = MakeAction(item.id, QText(item.text), tipOf(item.id));
            a->setCheckable(item.id == cmd::kViewToolBar || item.id == cmd::kViewStatusBar);
            menu->addAction(a);
        }
    }
    // The print button has no menu item: the empty view prints nothing.
    MakeAction(cmd::kPrint, QString(), tipOf(cmd::kPrint));
}

void CMainFrame::BuildToolBar()
{
    m_toolBar = new QToolBar(QText("工具栏"), this);
    m_toolBar->setObjectName("toolBar");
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
}

void CMainFrame::BuildStatusBar() { ui::buildStandardStatusBar(*statusBar(), QText(kIdleMessage)); }

void CMainFrame::UpdateCommandUI()
{
    // The empty document has nothing to undo, cut, copy, paste or print.
    for (const int id : {cmd::kEditUndo, cmd::kEditCut, cmd::kEditCopy, cmd::kEditPaste, cmd::kPrint})
        Action(id)->setEnabled(false);
    // isVisible() is false while the frame itself is not shown, so the ticks set during OnCreate
    // are off until a later refresh.
    Action(cmd::kViewToolBar)->setChecked(m_toolBar && m_toolBar->isVisible());
    Action(cmd::kViewStatusBar)->setChecked(statusBar()->isVisible());
}

void CMainFrame::UpdateTitle()
{
    const QString name = m_doc.pathName().empty() ? QText(kUntitled)
                                                  : QString::fromStdString(m_doc.pathName().filename().string());
    setWindowTitle(name + " - " + QText(kAppName));
}

void CMainFrame::UpdateRecentFiles()
{
    for (QAction* a : m_recentActions)
        m_fileMenu->removeAction(a);
    qDeleteAll(m_recentActions);
    m_recentActions.clear();
    const auto& files = m_recent.files();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString file = QString::fromStdString(files[i]);
        // The number is filled in before the path, so a percent sign in a file name is left alone.
        // The first entry reads "&1 path", which makes the digit its shortcut key.
        auto* a = new QAction(QString("&%1 %2").arg(i + 1).arg(file), m_fileMenu);
        a->setObjectName(QString("recentFile%1").arg(i + 1));
        connect(a, &QAction::triggered, this, [this, file] { OpenFile(file); });
        // Inserting each entry before the same separator keeps the order of the list.
        m_fileMenu->insertAction(m_exitSeparator, a);
        m_recentActions.push_back(a);
    }
    // With no recent files no extra separator appears. Otherwise it goes in front of the first
    // entry and joins m_recentActions, so the next rebuild removes it too: two files give three
    // actions.
    if (!m_recentActions.empty()) {
        auto* separator = new QAction(m_fileMenu);
        separator->setSeparator(true);
        m_fileMenu->insertAction(m_recentActions.front(), separator);
        m_recentActions.insert(m_recentActions.begin(), separator);
    }
}

void CMainFrame::OpenFile(const QString& file)
{
    std::string error;
    // On failure the recent files and the title stay as they were.
    if (!m_doc.OnOpenDocument(file.toStdString(), error)) {
        m_log.Show({error, {}, MessageKind::Warning});
        return;
    }
    m_recent.Add(file.toStdString());
    UpdateRecentFiles();
    UpdateTitle();
}

void CMainFrame::SaveAs()
{
    const QString file = QFileDialog::getSaveFileName(this, QText("另存为"));
    // A cancelled dialog returns an empty name.
    if (file.isEmpty())
        return;
    std::string error;
    if (!m_doc.OnSaveDocument(file.toStdString(), error)) {
        m_log.Show({error, {}, MessageKind::Warning});
        return;
    }
    m_recent.Add(file.toStdString());
    UpdateRecentFiles();
    UpdateTitle();
}

void CMainFrame::Dispatch(int id)
{
    switch (id) {
    case cmd::kFileNew:
        m_doc.OnNewDocument();
        UpdateTitle();
        break;
    case cmd::kFileOpen: {
        const QString file = QFileDialog::getOpenFileName(this, QText("打开"));
        if (!file.isEmpty())
            OpenFile(file);
        break;
    }
    case cmd::kFileSave:
        // A document without a path has to be given one first, so Save turns into Save As.
        if (m_doc.pathName().empty()) {
            SaveAs();
        } else {
            std::string error;
            if (!m_doc.OnSaveDocument(m_doc.pathName(), error))
                m_log.Show({error, {}, MessageKind::Warning});
        }
        break;
    case cmd::kFileSaveAs: SaveAs(); break;
    case cmd::kExit: close(); break;
    // Toggles by what is on screen, not by the action's tick, which UpdateCommandUI sets
    // afterwards.
    case cmd::kViewToolBar: m_toolBar->setVisible(!m_toolBar->isVisible()); break;
    case cmd::kViewStatusBar: statusBar()->setVisible(!statusBar()->isVisible()); break;
    case cmd::kAbout: {
        CAboutDlg about(this);
        about.exec();
        break;
    }
    default: break;
    }
    UpdateCommandUI();
}

} // namespace dcs::gateway
