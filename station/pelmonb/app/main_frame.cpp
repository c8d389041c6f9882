// PelmonB's main frame.
#include "station/pelmonb/app/main_frame.h"

#include "platform/ipc/window_socket.h"
#include "platform/ui/single_instance.h"
#include "station/pelmonb/app/child_frame.h"
#include "station/pelmonb/app/dialog_placement.h"
#include "station/pelmonb/core/frame_messages.h"
#include "station/pelmonb/core/live_value_scan.h"

#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <memory>

namespace dcs::station::pelmonb {

namespace {

// Holds the picture windows in an MDI area and passes on to them what reaches the program: menu
// commands, messages of other programs and the scan timer's ticks. What it needs of a view goes
// through m_hooks, while the open-picture count and the layout come from the shared shell.
// Arranging the windows and showing a requested picture both step through them by activating one
// after another, as many times as the open-picture count says, so that count has to match the
// windows in the area.
QString qText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

CMainFrame::CMainFrame(PelmonShell& shell, PelmonAreas& areas, Log& lines)
    : m_shell(shell), m_areas(areas), m_lines(lines), m_mdi(new QMdiArea(this))
{
    setObjectName("CMainFrame");
    m_mdi->setObjectName("MDIClient");
    // This order also governs activateNextSubWindow, so the stepping follows the order in which
    // ChildFrames lists the windows.
    m_mdi->setActivationOrder(QMdiArea::CreationOrder);
    setCentralWidget(m_mdi);
    PreCreateWindow();
    m_shell.frame = this;
    // No pointer is kept, because the placement takes the frame as its QObject parent and is
    // deleted with it.
    new DialogPlacement(*this);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        // The window that lost the activation hands it back to the kept-in-front window.
        CChildFrame* kept = KeptInFrontFrame();
        // Qt passes null when no sub-window is active any more; there is then no activation to
        // take back.
        if (!kept || window == kept || !window)
            return;
        // The take-back waits for the event loop, so it does not change the activation inside the
        // signal that reports one. The kept window is looked up again because it may have closed
        // by then.
        QTimer::singleShot(0, this, [this] {
            if (CChildFrame* k = KeptInFrontFrame())
                k->OnKillFocus();
        });
    });
}

CMainFrame::~CMainFrame()
{
    // The picture windows go before the frame's members they reach.
    QObject::disconnect(m_mdi, nullptr, this, nullptr);
    delete m_mdi;
    // Cleared only while it still points here, so a frame registered later is left in place.
    if (m_shell.frame == this)
        m_shell.frame = nullptr;
}

void CMainFrame::PreCreateWindow()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setMenuBar(nullptr);
}

bool CMainFrame::OnCreate()
{
    try {
        // Publishing comes first, so a start that cannot take the class returns false before it
        // loads station data or starts a scan.
        m_windowClass = ui::publishMainWindow(kApplicationName, kMainWindowClass, *this,
                                              [this](const ipc::WindowMessage& m) { OnMessage(m); });
    } catch (const ipc::IpcError& e) {
        m_lines.message(std::string("PelmonB: cannot take its window class: ") + e.what());
        return false;
    }
    m_onTop.Clear();
    // Any other load result still counts as a created frame: it opens without the scan.
    if (LoadPelmonStation(m_shell.station, m_shell.programFolder, m_shell.boxes, m_lines) != PelmonLoad::ScanReady)
        return true;
    m_scanTimer.start(kScanTimerMs, this);
    if (!m_scanTimer.isActive())
        m_shell.boxes.message(kFailToCreateTimer);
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

CPelmonBView* CMainFrame::ActiveView()
{
    CChildFrame* child = ActiveChildFrame();
    return child ? child->View() : nullptr;
}

std::string CMainFrame::PictureName(const CChildFrame& child) const
{
    return m_hooks.pictureName ? m_hooks.pictureName(child) : std::string();
}

// Without the hook no window counts as the menu.
bool CMainFrame::IsMenuWindow(const CChildFrame& child) const { return m_hooks.isMenuView && m_hooks.isMenuView(child); }

CPelmonBView* CMainFrame::ActivateNextPicture()
{
    m_mdi->activateNextSubWindow();
    return ActiveView();
}

void CMainFrame::SetScreenSize(int width, int height)
{
    m_screenWidth = width;
    m_screenHeight = height;
}

void CMainFrame::SetLastFocused(CChildFrame* frame) { m_lastFocus = frame; }

void CMainFrame::SetLastFocusedView(CPelmonBView* view)
{
    // The test for a null view matters: without it, null would match a window that has no view
    // yet. A view found in no window leaves the last focus unchanged.
    for (CChildFrame* child : ChildFrames())
        if (view && child->View() == view)
            m_lastFocus = child;
}

CPelmonBView* CMainFrame::LastFocusedView() { return m_lastFocus ? m_lastFocus->View() : nullptr; }

// The kept id is a window's address, but it is only compared with those of the open windows and
// not turned back into a pointer, so a stale id gives null.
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

void CMainFrame::Arrange(ArrangeRects rects)
{
    // The windows in the order the frame activates them, the auxiliary menu marked.
    const int n = OpenPictureCount();
    std::vector<QPointer<CChildFrame>> order;
    // A bool array rather than std::vector<bool>, whose packed bits cannot be viewed as a span of
    // bool.
    const auto isMenu = std::make_unique<bool[]>(static_cast<std::size_t>(std::max(n, 0)));
    // With as many steps as windows the walk goes round once and ends where it began: for A, B and
    // C with B active, the order is C, A, B. The kept-in-front window's take-back is queued, so it
    // does not cut into the walk.
    for (int k = 0; k < n; ++k) {
        ActivateNextPicture();
        CChildFrame* active = ActiveChildFrame();
        // A null is stored too, so that order and isMenu keep the same indexes.
        order.emplace_back(active);
        isMenu[static_cast<std::size_t>(k)] = active && IsMenuWindow(*active);
    }
    const auto placed = rects(n, ScreenWidth(), MenuTop(), std::span<const bool>(isMenu.get(), order.size()));
    // An empty rectangle leaves its window where it is.
    for (std::size_t k = 0; k < placed.size() && k < order.size(); ++k)
        if (placed[k] && order[k])
            order[k]->setGeometry(placed[k]->x, placed[k]->y, placed[k]->width, placed[k]->height);
}

void CMainFrame::OnWindowTile() { Arrange(TileRects); }

void CMainFrame::OnWindowCascade() { Arrange(CascadeRects); }

void CMainFrame::OnAlwaysOnTop()
{
    if (CChildFrame* active = ActiveChildFrame())
        m_onTop.Toggle(active->WindowId());
}

bool CMainFrame::OnCommand(int id)
{
    // The active window's view has the first say, even on the frame's own commands; only what it
    // declines goes on.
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
    // Ids the frame does not know end here; without an application handler the command counts as
    // not taken.
    return m_appCommands && m_appCommands(id);
}

QMenu* CMainFrame::CreatePopupMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName("PopupMenu132");
    menu->setTitle(qText(kPopupMenuTitle));
    // Popups are added to the top menu and entries of any other depth go into the latest popup, so
    // a popup has to precede its entries in the list, or the pointer used for them is still null.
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
            // The enabled state is worked out once, for the window active as the menu is built;
            // without a window, a hook or an answer the action stays enabled.
            if (CChildFrame* active = ActiveChildFrame(); active && m_hooks.commandEnabled)
                action->setEnabled(m_hooks.commandEnabled(*active, id).value_or(true));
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
    // popup returns at once while the menu is still open, so the menu has to delete itself on
    // closing.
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
    hooks.showRequestedPicture = [this] { ShowRequestedPicture(); };
    OnFrameMessage(m_shell.station, m_areas.views.NetworkState(), message, hooks, m_lines);
}

void CMainFrame::ShowRequestedPicture()
{
    // Nothing while no picture window had the focus yet.
    if (!m_lastFocus)
        return;
    // Each activation moves the focus, and a view that loses it becomes the last focused: the
    // window is the one that had the focus when the request came, and it stays the last focused.
    const QPointer<CChildFrame> target = m_lastFocus;
    const int n = OpenPictureCount();
    for (int k = 0; k < n; ++k) {
        ActivateNextPicture();
        CChildFrame* active = ActiveChildFrame();
        // The hook runs while the target is the active window, and the walk still completes its
        // round, so the activation returns to where it was.
        if (active && active == target && m_hooks.showRequestedPicture)
            m_hooks.showRequestedPicture(*active);
    }
    m_lastFocus = target;
}

void CMainFrame::OnTimer() { ScanOnce(ScanViews(m_areas.views), m_shell.station); }

void CMainFrame::timerEvent(QTimerEvent* event)
{
    // Timers of the base classes arrive here too and have to be passed on.
    if (event->timerId() == m_scanTimer.timerId())
        OnTimer();
    else
        QMainWindow::timerEvent(event);
}

// Window ids are addresses, which a later window may be given again, so the state is told of the
// closing.
void CMainFrame::ChildClosing(CChildFrame& child) { m_onTop.Closed(child.WindowId()); }

} // namespace dcs::station::pelmonb
