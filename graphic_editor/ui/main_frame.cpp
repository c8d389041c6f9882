// Graphic's main window.
#include "graphic_editor/ui/main_frame.h"

#include "graphic_editor/doc/autosave.h"
#include "graphic_editor/doc/drawing_tools.h"
#include "graphic_editor/doc/frame_tables.h"
#include "graphic_editor/doc/graphic_profile.h"
#include "graphic_editor/doc/graphic_texts.h"
#include "graphic_editor/doc/project_paths.h"
#include "graphic_editor/doc/view_texts.h"
#include "graphic_editor/ui/child_frame.h"
#include "graphic_editor/ui/graphic_app.h"
#include "graphic_editor/ui/graphic_view.h"
#include "graphic_editor/ui/tool_icons.h"
#include "graphics/model/draw_tool_box_layout.h"
#include "platform/file/file.h"
#include "platform/ipc/window_socket.h"
#include "platform/ui/command_action.h"
#include "platform/ui/single_instance.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QMoveEvent>
#include <QPageSetupDialog>
#include <QScreen>
#include <QStatusBar>
#include <QStyleOptionTitleBar>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace dcs::graphics {

// Runs the main window: it builds the menus and the tool box from tables and routes their commands
// to the application, the active document or the active view. Menu actions and tool box buttons
// both end in Dispatch, and UpdateCommandUI uses the same HandlerOf classification to decide what
// is enabled. OnCreate has to succeed before the tool box and the actions can be used, and
// PlaceToolBox follows once the frame is shown. Closing sets m_closing, which silences the palette
// and the question about saving. The free functions first compute the window rectangles.
QPoint ToolBoxStartPoint(const QRect& clientOnScreen)
{
    return QPoint(clientOnScreen.width() / 2 + 350, clientOnScreen.height() / 2);
}

// Each edge of the window keeps its distance from the client area while the client grows to the
// screen. With a window from 100,100 to 899,699, a client from 110,150 to 889,689 and a screen of
// 1920 by 1080, the result runs from -10,-50 to 1929,1089, which puts the client at 0,0 to
// 1919,1079.
QRect FullScreenRect(const QRect& window, const QRect& client, const QSize& screen)
{
    return QRect(QPoint(window.left() - client.left(), window.top() - client.top()),
                 QPoint(window.right() + screen.width() - 1 - client.right(),
                        window.bottom() + screen.height() - 1 - client.bottom()));
}

QRect CascadePlace(const QSize& area, int step, int k)
{
    // The step is a divisor below, so zero or less must not get through.
    step = std::max(step, 1);
    // The diagonal runs a third of the shorter side, so that a tall and narrow area holds it too.
    const int places = std::max(1, std::min(area.width(), area.height()) / (3 * step)) + 1;
    // An area of 900 by 600 with step 20 gives 600 / 60 + 1 = 11 places, a shift of 200 and
    // windows of 700 by 400. Window 10 starts at 200,200 and just reaches the far corner; window
    // 11 starts again at 0,0.
    const int shift = (places - 1) * step;
    const QSize size(std::max(area.width() - shift, area.width() / 2), std::max(area.height() - shift, area.height() / 2));
    const int at = (k % places) * step;
    return QRect(QPoint(at, at), size);
}

CMainFrame::CMainFrame(CGraphicApp& app) : m_app(app)
{
    setObjectName("mainFrame");
    setAcceptDrops(true);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName("mdiArea");
    m_mdi->setBackground(QBrush(QColor(128, 128, 128)));
    setCentralWidget(m_mdi);
    // The area can move inside the frame without the frame moving, and the filter is how the frame
    // hears of it.
    m_mdi->installEventFilter(this);
    // The child views are told about every change, the losing ones with false. When no window is
    // active the pointer is null, so each of them gets false.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        for (QMdiSubWindow* w : m_mdi->subWindowList())
            if (auto* child = dynamic_cast<CChildFrame*>(w))
                child->View()->Activated(w == window);
        UpdateTitle();
        UpdateCommandUI();
    });
}

CMainFrame::~CMainFrame()
{
    // The area's activation changes while the window goes: nothing of the frame is asked then.
    disconnect(m_mdi, nullptr, this, nullptr);
    // The area is a child widget and is destroyed after this destructor has run, so its late
    // events must not be sent to eventFilter.
    m_mdi->removeEventFilter(this);
}

bool CMainFrame::OnCreate()
{
    // The class is claimed before anything is built. When that fails the tool box, the actions and
    // the timer do not exist yet, so the caller must not go on with the frame.
    try {
        m_windowClass = dcs::ui::publishMainWindow(kAppName, kMainWindowClass, *this);
    } catch (const ipc::IpcError&) {
        return false;
    }
    BuildMenu();
    BuildToolBox();
    g_workingFolder = std::filesystem::current_path();
    m_pictureFolder = PictureFolder();
    m_autosaveTimer = new QTimer(this);
    m_autosaveTimer->setObjectName("autosaveTimer");
    connect(m_autosaveTimer, &QTimer::timeout, this, [this] { OnAutosave(); });
    m_autosaveTimer->start(m_app.autosaveInterval);
    // The tool box is shown once the frame is (PlaceToolBox): shown before it, it reaches the
    // window manager before its owner, which then does not keep it above the maximised frame.
    if (const auto state = LoadToolBoxState()) {
        m_toolBox->move(state->x, state->y);
        m_toolBoxShown = state->visible;
        // Keeps PlaceToolBox from replacing the restored position with the first one.
        m_toolBoxPlaced = true;
    }
    UpdateTitle();
    UpdateCommandUI();
    return true;
}

// Enters the action in m_actions, where UpdateCommandUI and Action find it. The id is the key: a
// second action with the same id would take the first one's entry, and the first would no longer
// be enabled or disabled.
QAction* CMainFrame::MakeAction(int id, const QString& text, QMenu* menu)
{
    QAction* action =
        dcs::ui::makeCommandAction(*this, id, text, QIcon(), QString(), [this](int command) { Dispatch(command); });
    menu->addAction(action);
    m_actions[id] = action;
    return action;
}

void CMainFrame::BuildMenu()
{
    for (const MenuPopup& popup : MainMenu()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.title.data(), static_cast<int>(popup.title.size())));
        for (const MenuItem& item : popup.items) {
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = MakeAction(item.id, QString::fromUtf8(item.text.data(), static_cast<int>(item.text.size())), menu);
            if (item.id == cmd::kExit)
                m_exitAction = action;
            if (item.id == cmd::kToolBox)
                action->setCheckable(true);
        }
        // The popup is recognised by its exact title, so this text and the one in the menu table
        // must change together: m_fileMenu and m_exitAction are used below without a check.
        if (popup.title == "文件(&F)")
            m_fileMenu = menu;
        if (popup.title == "工具(&T)") {
            menu->addSeparator();
            QMenu* outline = menu->addMenu(QString::fromUtf8(kOutlineShapesMenu.data(),
                                                             static_cast<int>(kOutlineShapesMenu.size())));
            for (const MenuItem& item : OutlineShapeItems())
                MakeAction(item.id, QString::fromUtf8(item.text.data(), static_cast<int>(item.text.size())), outline);
        }
    }
    // The recent files stand before "退出(&X)".
    QAction* separator = m_fileMenu->insertSeparator(m_exitAction);
    for (int k = 0; k < static_cast<int>(RecentFileList::kSize); ++k) {
        auto* action = new QAction(m_fileMenu);
        action->setObjectName(QString("command%1").arg(cmd::kRecentFile1 + k));
        m_fileMenu->insertAction(separator, action);
        // The action is tied to its slot, not to a file; Dispatch looks up which file holds the
        // slot at the moment of the click.
        const int id = cmd::kRecentFile1 + k;
        connect(action, &QAction::triggered, this, [this, id] { Dispatch(id); });
        m_recentActions.push_back(action);
        m_actions[id] = action;
    }
    // "今日提示" with its one command.
    QMenu* tips = menuBar()->addMenu(QString::fromUtf8(kTipMenuTitle));
    MakeAction(cmd::kTipOfTheDay, QString::fromUtf8(kTipCommandText), tips);
    UpdateRecentFiles();
}

void CMainFrame::BuildToolBox()
{
    m_toolBox = new ui::CDrawToolBox(this);
    m_toolBox->setWindowTitle(QString::fromUtf8(kToolBoxTitle));
    for (const ToolBoxButton& b : ToolBoxButtons())
        m_toolBox->AddTool(b.id, ToolIcon(b.id), QString::fromUtf8(b.tip.data(), static_cast<int>(b.tip.size())));
    m_toolBox->SetColumns(DrawToolBoxLayout::kFrameColumns);
    m_toolBox->onToolChosen = [this](int id) { Dispatch(id); };
    CheckToolBoxButton(cmd::kSelect);
}

void CMainFrame::PlaceToolBox()
{
    if (!m_toolBoxPlaced) {
        m_toolBoxPlaced = true;
        // Only the size of the area counts: 1200 by 800 gives the point 950,400.
        m_toolBox->move(ToolBoxStartPoint(m_mdi->rect()));
    }
    m_toolBox->setVisible(m_toolBoxShown);
}

QAction* CMainFrame::Action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::CheckToolBoxButton(int id)
{
    // Buttons are found by object name, "tool" and the command id. A command without a button, or
    // a call before the tool box exists, does nothing.
    if (auto* button = m_toolBox ? m_toolBox->findChild<QToolButton*>(QString("tool%1").arg(id)) : nullptr)
        button->setChecked(true);
}

void CMainFrame::UpdateTitle()
{
    QString title = QString::fromUtf8(kTitle);
    if (const CGraphicDoc* doc = m_app.ActiveDocument())
        title += " - " + QString::fromStdString(doc->GetTitle());
    // Stored before the caption is set, because setWindowTitle raises the change event at once and
    // changeEvent would put the older m_title back.
    m_title = title;
    setWindowTitle(title);
}

// Putting the caption back raises the same event again; by then the title equals m_title, so the
// recursion stops after one step. Before the first UpdateTitle m_title is empty and the caption is
// left alone.
void CMainFrame::changeEvent(QEvent* event)
{
    // The multiple-document area writes a maximized picture's title into the caption as well;
    // the caption keeps its own form.
    if (event->type() == QEvent::WindowTitleChange && !m_title.isEmpty() && windowTitle() != m_title)
        setWindowTitle(m_title);
    QMainWindow::changeEvent(event);
}

void CMainFrame::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    PictureAreaMoved();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mdi && event->type() == QEvent::Move)
        PictureAreaMoved();
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::PictureAreaMoved()
{
    // Once closing has begun the documents are being taken down, so the active view is no longer
    // asked.
    if (m_closing)
        return;
    if (CGraphicView* view = m_app.ActiveView())
        view->PlacePalette();
}

void CMainFrame::UpdateRecentFiles()
{
    const auto& files = m_app.Recent().Files();
    for (std::size_t k = 0; k < m_recentActions.size(); ++k) {
        QAction* action = m_recentActions[k];
        if (k < files.size()) {
            // Entry k shows file k, the same index that Dispatch uses. The number is filled in
            // before the name, so a percent sign in a file name is not taken for a place marker.
            action->setText(QString("&%1 %2").arg(k + 1).arg(QString::fromStdString(files[k].filename().string())));
            action->setToolTip(QString::fromStdString(files[k].string()));
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
}

void CMainFrame::UpdateCommandUI()
{
    const bool hasView = m_app.ActiveView() != nullptr;
    auto enabled = [&](int id) {
        // Recent file entries stay enabled without a picture; UpdateRecentFiles hides the unused
        // ones instead.
        if (id >= cmd::kRecentFile1 && id < cmd::kRecentFile1 + static_cast<int>(RecentFileList::kSize))
            return true;
        switch (HandlerOf(id)) {
        case Handler::Shell:
            return id != cmd::kWindowNew || hasView;
        case Handler::Document: return hasView;
        // The test of hasView must come first, since the active view is null when no picture is
        // open.
        case Handler::View: return hasView && m_app.ActiveView()->CommandEnabled(id);
        case Handler::None: return false;
        }
        return false;
    };
    for (const auto& [id, action] : m_actions)
        action->setEnabled(enabled(id));
    // A checkable action flips its own mark when it is clicked, so the mark is set from the real
    // visibility of the box.
    if (QAction* toolBox = Action(cmd::kToolBox))
        toolBox->setChecked(m_toolBox->isVisible());
    // The tool buttons are not in m_actions and need their own pass with the same rule.
    for (const ToolBoxButton& b : ToolBoxButtons())
        if (auto* button = m_toolBox->findChild<QToolButton*>(QString("tool%1").arg(b.id)))
            button->setEnabled(enabled(b.id));
}

void CMainFrame::Dispatch(int id)
{
    if (id >= cmd::kRecentFile1 && id < cmd::kRecentFile1 + static_cast<int>(RecentFileList::kSize)) {
        const auto& files = m_app.Recent().Files();
        const std::size_t k = static_cast<std::size_t>(id - cmd::kRecentFile1);
        if (k < files.size()) {
            // A copy, because files refers to the live list, and opening or removing an entry can
            // change that list while the path is still needed.
            const std::filesystem::path file = files[k];
            if (!m_app.OpenDocumentFile(file))
                m_app.Recent().Remove(file);
            UpdateRecentFiles();
        }
        UpdateCommandUI();
        return;
    }
    switch (HandlerOf(id)) {
    case Handler::Shell:
        switch (id) {
        case cmd::kNew: m_app.OnFileNew(); break;
        case cmd::kOpen: m_app.OnFileOpen(); break;
        case cmd::kPrintSetup: {
            QPageSetupDialog dlg(&m_app.Printer(), this);
            dlg.exec();
            break;
        }
        // This goes through closeEvent, so the window stays open if saving the modified pictures
        // is not completed.
        case cmd::kExit: close(); break;
        case cmd::kAbout: m_app.OnAbout(); break;
        case cmd::kTipOfTheDay: m_app.OnTipOfTheDay(); break;
        case cmd::kWindowNew: m_app.OnWindowNew(); break;
        case cmd::kWindowCascade: OnWindowCascade(); break;
        case cmd::kWindowTile: m_mdi->tileSubWindows(); break;
        case cmd::kWindowArrange: m_mdi->tileSubWindows(); break;
        case cmd::kToolBox: OnToolBox(); break;
        case cmd::kFullScreen: OnFullScreen(); break;
        default: break;
        }
        break;
    case Handler::Document:
        if (CGraphicDoc* doc = m_app.ActiveDocument()) {
            if (id == cmd::kSave)
                doc->OnFileSave(m_app);
            else if (id == cmd::kSaveAs)
                doc->OnFileSaveAs(m_app);
        }
        break;
    case Handler::View:
        if (CGraphicView* view = m_app.ActiveView()) {
            // The button is pressed before the command runs; if the command itself switches to
            // another tool, that later press wins.
            if (FindToolCommand(id))
                CheckToolBoxButton(id);
            view->OnCommand(id);
        }
        break;
    case Handler::None: break;
    }
    UpdateTitle();
    UpdateCommandUI();
}

void CMainFrame::OnToolBox()
{
    m_toolBox->setVisible(!m_toolBox->isVisible());
    UpdateCommandUI();
}

void CMainFrame::OnWindowCascade()
{
    QMdiSubWindow* active = m_mdi->currentSubWindow();
    // This order has the most recently activated window last. Raising the windows in turn
    // therefore leaves it on top and gives it the lowest place on the diagonal.
    QList<QMdiSubWindow*> windows = m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder);
    windows.removeIf([](const QMdiSubWindow* w) { return w->isMinimized(); });
    if (windows.isEmpty())
        return;
    QStyleOptionTitleBar option;
    option.initFrom(windows.front());
    const int step = windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, windows.front());
    const QSize area = m_mdi->viewport()->size();
    int k = 0;
    for (QMdiSubWindow* w : windows) {
        // A maximized window must return to its normal state first, or the geometry set next would
        // not apply to what is shown.
        w->showNormal();
        w->setGeometry(CascadePlace(area, step, k++));
        w->raise();
    }
    // The active window was noted before the loop, because showing and raising the others can
    // shift the activation.
    if (active)
        m_mdi->setActiveSubWindow(active);
}

void CMainFrame::OnFullScreen()
{
    m_fullScreen = m_fullScreen ? 0 : 1;
    if (m_fullScreen) {
        // Taken in screen coordinates, as geometry() is for a top-level window, so that the
        // differences in FullScreenRect are the true margins. The menu bar and the other
        // surroundings end up beyond the screen edges.
        const QRect client(m_mdi->mapToGlobal(QPoint(0, 0)), m_mdi->size());
        QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->size() : QSize(1920, 1080);
        m_fullScreenRect = FullScreenRect(geometry(), client, size);
        showNormal();
        setGeometry(m_fullScreenRect);
    } else {
        // Leaving full screen maximizes the window, whatever its size was before.
        showMaximized();
    }
    m_app.ResetToSelectTool();
}

void CMainFrame::OnAutosave()
{
    CGraphicDoc* doc = m_app.ActiveDocument();
    if (!doc || (doc->GetPathName().empty() && doc->m_objects.empty()))
        return;
    // The file opened in a window of its own is left to that window.
    std::string failure;
    // Finding the file's place can throw as well; that error is reported in the same way as a
    // failed write.
    try {
        if (const auto file = AutosaveFile(); m_app.ShownElsewhere(*doc, file))
            failure = CGraphicApp::ShownElsewhereText(file);
    } catch (const FileError& e) {
        failure = e.what();
    }
    // The write is tried only if nothing has failed so far, and an empty result means that it
    // succeeded.
    if (failure.empty())
        failure = WriteAutosave(*doc);
    if (failure.empty()) {
        m_autosaveFailureTold = false;
        return;
    }
    if (m_autosaveFailureTold)
        return;
    m_autosaveFailureTold = true;
    // Room for the format, the failure text and the closing null. If the format takes the text
    // once as %s, the two marker characters are spare: 20 bytes of format and 30 of text need 49
    // of the 51 bytes.
    std::vector<char> text(std::strlen(kAutosaveFailed) + failure.size() + 1);
    std::snprintf(text.data(), text.size(), kAutosaveFailed, failure.c_str());
    statusBar()->showMessage(QString::fromUtf8(text.data()));
}

void CMainFrame::SaveBarState()
{
    SaveToolBoxState(ToolBoxState{m_toolBox->x(), m_toolBox->y(), m_toolBox->isVisible()});
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    // Several files can be dropped at once; addresses that are not local files are passed over.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            m_app.OpenDocumentFile(url.toLocalFile().toStdString());
    event->acceptProposedAction();
    UpdateTitle();
    UpdateCommandUI();
}

void CMainFrame::CloseWithoutQuestions()
{
    // Set before close(), so that closeEvent skips SaveAllModified.
    m_closing = true;
    close();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!m_closing && !m_app.SaveAllModified()) {
        event->ignore();
        return;
    }
    m_closing = true;
    // Must come before the tool box is hidden below; otherwise it would be stored as hidden and
    // stay away at the next start.
    SaveBarState();
    m_app.CloseAllDocuments();
    m_toolBox->hide();
    event->accept();
}

} // namespace dcs::graphics
