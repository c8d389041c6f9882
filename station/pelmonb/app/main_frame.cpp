// PelmonB's main frame.
#include "station/pelmonb/app/main_frame.h"

#include "platform/ipc/window_socket.h"
#include "platform/ui/single_instance.h"
#include "station/pelmonb/app/child_frame.h"
#include "station/pelmonb/core/frame_messages.h"
#include "station/pelmonb/core/live_value_scan.h"

#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>
#include <QTimerEvent>

namespace dcs::station::pelmonb {

namespace {

QString qText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

CMainFrame::CMainFrame(PelmonStation& station, PelmonShell& shell, PelmonAreas& areas, Log& boxes, Log& lines)
    : m_station(station), m_shell(shell), m_areas(areas), m_boxes(boxes), m_lines(lines), m_mdi(new QMdiArea(this))
{
    setObjectName("CMainFrame");
    m_mdi->setObjectName("MDIClient");
    m_mdi->setActivationOrder(QMdiArea::CreationOrder);
    setCentralWidget(m_mdi);
    PreCreateWindow();
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        // The window that lost the activation hands it back to the kept-in-front window.
        CChildFrame* kept = KeptInFrontFrame();
        if (!kept || window == kept || !window)
            return;
        QTimer::singleShot(0, this, [this] {
            if (CChildFrame* k = KeptInFrontFrame())
                k->OnKillFocus();
        });
    });
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::PreCreateWindow()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setMenuBar(nullptr);
}

bool CMainFrame::OnCreate(const std::filesystem::path& programFolder)
{
    try {
        m_windowClass = ui::publishMainWindow(kApplicationName, kMainWindowClass, *this,
                                              [this](const ipc::WindowMessage& m) { OnMessage(m); });
    } catch (const ipc::IpcError& e) {
        m_lines.message(std::string("PelmonB: cannot take its window class: ") + e.what());
        return false;
    }
    m_onTop.Clear();
    if (LoadPelmonStation(m_station, programFolder, m_boxes) != PelmonLoad::ScanReady)
        return true;
    m_scanTimer.start(kScanTimerMs, this);
    if (!m_scanTimer.isActive())
        m_boxes.message(kFailToCreateTimer);
    return true;
}

std::vector<CChildFrame*> CMainFrame::ChildFrames() const
{
    std::vector<CChildFrame*> frames;
    for (QMdiSubWindow* w : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (auto* child = dynamic_cast<CChildFrame*>(w))
            frames.push_back(child);
    return frames;
}

std::vector<CPelmonBView*> CMainFrame::PictureViews() const
{
    std::vector<CPelmonBView*> views;
    for (CChildFrame* child : ChildFrames())
        if (child->View())
            views.push_back(child->View());
    return views;
}

CChildFrame* CMainFrame::ActiveChildFrame() const { return dynamic_cast<CChildFrame*>(m_mdi->activeSubWindow()); }

CPelmonBView* CMainFrame::ActiveView() const
{
    CChildFrame* child = ActiveChildFrame();
    return child ? child->View() : nullptr;
}

std::string CMainFrame::PictureName(const CChildFrame& child) const
{
    return m_hooks.pictureName ? m_hooks.pictureName(child) : std::string();
}

bool CMainFrame::IsMenuWindow(const CChildFrame& child) const { return m_hooks.isMenuView && m_hooks.isMenuView(child); }

void CMainFrame::ActivateNextPicture() { m_mdi->activateNextSubWindow(); }

void CMainFrame::SetLastFocused(CChildFrame* frame) { m_lastFocus = frame; }

void CMainFrame::SetLastFocusedView(CPelmonBView* view)
{
    for (CChildFrame* child : ChildFrames())
        if (view && child->View() == view)
            m_lastFocus = child;
}

CPelmonBView* CMainFrame::LastFocusedView() const { return m_lastFocus ? m_lastFocus->View() : nullptr; }

CChildFrame* CMainFrame::KeptInFrontFrame() const
{
    const std::optional<AlwaysOnTop::WindowId> kept = m_onTop.WindowKeptInFront();
    if (!kept)
        return nullptr;
    for (CChildFrame* child : ChildFrames())
        if (child->WindowId() == *kept)
            return child;
    return nullptr;
}

void CMainFrame::OnWindowTile() {}

void CMainFrame::OnWindowCascade() {}

void CMainFrame::OnAlwaysOnTop()
{
    if (CChildFrame* active = ActiveChildFrame())
        m_onTop.Toggle(active->WindowId());
}

bool CMainFrame::OnCommand(int id)
{
    if (CChildFrame* active = ActiveChildFrame(); active && m_hooks.command && m_hooks.command(*active, id))
        return true;
    switch (static_cast<PopupCommand>(id)) {
    case PopupCommand::WindowTile:
        OnWindowTile();
        return true;
    case PopupCommand::WindowCascade:
        OnWindowCascade();
        return true;
    case PopupCommand::AlwaysOnTop:
        OnAlwaysOnTop();
        return true;
    default:
        break;
    }
    return m_appCommands && m_appCommands(id);
}

QMenu* CMainFrame::CreatePopupMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName("PopupMenu132");
    menu->setTitle(qText(kPopupMenuTitle));
    QMenu* sub = nullptr;
    for (const MenuEntry& entry : PopupMenuEntries()) {
        QMenu* into = entry.depth == 0 ? menu : sub;
        switch (entry.kind) {
        case MenuEntry::Kind::Popup:
            sub = menu->addMenu(qText(entry.text));
            break;
        case MenuEntry::Kind::Separator:
            into->addSeparator();
            break;
        case MenuEntry::Kind::Command: {
            QAction* action = into->addAction(qText(entry.text));
            const int id = entry.id;
            action->setData(id);
            connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
            break;
        }
        }
    }
    return menu;
}

void CMainFrame::OnContextMenu(const QPoint& globalPos)
{
    QMenu* menu = CreatePopupMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

void CMainFrame::contextMenuEvent(QContextMenuEvent* event) { OnContextMenu(event->globalPos()); }

long CMainFrame::OnGraph(std::int64_t, std::int64_t) { return 0; }

void CMainFrame::OnMessage(const ipc::WindowMessage& message)
{
    FrameHooks hooks;
    hooks.refreshBlinkingObjects = [this] {
        if (CChildFrame* active = ActiveChildFrame(); active && m_hooks.invalidateBlinkingObjects)
            m_hooks.invalidateBlinkingObjects(*active);
    };
    hooks.showRequestedPicture = [] {};
    OnFrameMessage(m_station, m_areas.views.NetworkState(), message, hooks, m_lines);
}

void CMainFrame::OnTimer() { ScanOnce(ScanViews(m_areas.views), m_station); }

void CMainFrame::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_scanTimer.timerId())
        OnTimer();
    else
        QMainWindow::timerEvent(event);
}

void CMainFrame::ChildClosing(CChildFrame& child) { m_onTop.Closed(child.WindowId()); }

} // namespace dcs::station::pelmonb
