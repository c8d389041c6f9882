// Turvel's main frame.
#include "station/turvel/main_frame.h"

#include "platform/ui/command_action.h"
#include "platform/ui/help.h"
#include "platform/ui/single_instance.h"
#include "station/turvel/pelmon_app.h"
#include "station/turvel/turvel_texts.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimerEvent>

#include <algorithm>
#include <memory>

namespace dcs::station {

// The document is declared before the view in the class, so it exists by the time the view takes a
// reference to it. The view is made as a child of the frame, which deletes it. The flags are
// cleared as a whole before three of them are set, so nothing left in the station's display
// carries over.
CMainFrame::CMainFrame(TurvelStation& station, Log& boxes, Log& lines)
    : m_station(station), m_boxes(boxes), m_lines(lines),
      m_view(new CPelmonView(station, m_document, boxes, lines, this))
{
    setObjectName("CMainFrame");
    setWindowTitle(QText(kFrameTitle));
    setCentralWidget(m_view);
    m_station.display.operation = OperationFlags{};
    m_station.display.operation.operateMode = 1;
    m_station.display.operation.operationEnable = 1;
    m_station.display.operation.pointWindowMode = 0;
    buildMenu();
}

CMainFrame::~CMainFrame() = default;

// Each item is made through one helper that ties it to OnCommand by its id and records it in
// m_actions, where Action() finds it. An item added to a menu without the helper would be unknown
// to Action().
void CMainFrame::buildMenu()
{
    const auto onCommand = [this](int id) { OnCommand(id); };
    const auto add = [&](QMenu* menu, int id, std::string_view text) {
        QAction* a = ui::makeCommandAction(*this, id, QText(text), QIcon(), QString(), onCommand);
        menu->addAction(a);
        m_actions[id] = a;
        return a;
    };
    QMenu* edit = menuBar()->addMenu(QText("编辑(&E)"));
    // Embedded objects have no counterpart here: the item stays disabled.
    add(edit, cmd::kInsertObject, "插入新对象(&N)...")->setEnabled(false);
    QMenu* view = menuBar()->addMenu(QText(kViewMenu));
    add(view, cmd::kFullScreen, kFullScreenItem);
    QMenu* help = menuBar()->addMenu(QText(kHelpMenu));
    add(help, cmd::kHelpFinder, kHelpTopics);
    add(help, ui::cmd::kAbout, kAboutItem);
}

QAction* CMainFrame::Action(int id) const
{
    // Looked up with find, so asking for an id without a menu item gives null and adds no entry.
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

bool CMainFrame::OnCreate()
{
    try {
        // Messages are told apart by name and any other name is ignored. A copy-data message
        // carries its tag in lParam, which is narrowed to the 32 bits OnCopyData compares.
        m_windowClass = ui::publishMainWindow(kAppName, std::string(kMainWindowClass), *this, [this](const ipc::WindowMessage& m) {
            if (m.name == kMsgGetData)
                OnGetData(m.wParam, m.lParam);
            else if (m.name == kMsgNSGetData)
                OnNSGetData(m.wParam, m.lParam);
            else if (m.name == ipc::kCopyData)
                OnCopyData(static_cast<std::uint32_t>(m.lParam), m.data);
        });
    } catch (const ipc::IpcError& e) {
        m_lines.message(std::string("Turvel: cannot take its window class: ") + e.what());
        return false;
    }
    return true;
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Taking the full screen shows the frame: armed only once it is shown, so that it does not
    // show the frame above a box of the start-up (without a window manager the window shown last
    // is on top).
    if (!m_fullScreen && !m_fullScreenArmed) {
        // Set before the timer starts and not reset here, so hiding and showing the frame again
        // does not arm a second run.
        m_fullScreenArmed = true;
        m_fullScreenTimer.start(kFullScreenMs, this);
    }
}

void CMainFrame::timerEvent(QTimerEvent* event)
{
    // Timers that are not the frame's own belong to the base class and must still reach it.
    if (event->timerId() != m_fullScreenTimer.timerId()) {
        QMainWindow::timerEvent(event);
        return;
    }
    // A QBasicTimer repeats until it is stopped. The test after it skips the work when the
    // operator chose the full screen from the menu before the timer ran out.
    m_fullScreenTimer.stop(); // it fires once
    if (!m_fullScreen)
        OnFullScreen();
}

QRect CMainFrame::FullScreenRect(const std::vector<QRect>& screens) const
{
    // The screens are sorted by left edge so that the three leftmost are kept, whatever order the
    // platform lists them in. The union starts from a null rectangle, which adds nothing.
    std::vector<QRect> sorted = screens;
    std::sort(sorted.begin(), sorted.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    if (sorted.size() > 3)
        sorted.resize(3);
    QRect client;
    for (const QRect& r : sorted)
        client = client.united(r);
    // The menu bar lies above the screens, so that the picture fills them.
    const int bar = menuBar()->sizeHint().height();
    // Only the top edge moves. Two screens of 1920 by 1080 side by side with a bar 22 high give a
    // rectangle from y = -22, 3840 wide and 1102 high.
    return client.adjusted(0, -bar, 0, 0);
}

void CMainFrame::OnFullScreen()
{
    std::vector<QRect> screens;
    for (QScreen* s : QGuiApplication::screens())
        screens.push_back(s->geometry());
    const QRect r = FullScreenRect(screens);
    // Set before the frame is shown below, so that showEvent does not arm the timer for a full
    // screen already taken.
    m_fullScreen = true;
    // The limit comes before the geometry because Qt holds a window to its maximum size.
    // showNormal leaves the maximised state of the start-up, so that the rectangle set last
    // applies to a normal window.
    setMaximumSize(r.size());
    showNormal();
    setGeometry(r);
}

long CMainFrame::OnGetData(std::int64_t, std::int64_t) { return 0; }

long CMainFrame::OnNSGetData(std::int64_t, std::int64_t)
{
    // Without a mapped status area the tables keep the state they had.
    if (m_station.areas.NetworkStateMapped())
        m_station.station.state.tables.TakeNetworkState(m_station.areas.NetworkState());
    return 0;
}

std::optional<PacketResult> CMainFrame::OnCopyData(std::uint32_t tag, ByteView data)
{
    StationState& st = m_station.station.state;
    if (tag == ipc::copyDataTag(kTagPointUpdate))
        return ApplyPointUpdate(st.database, data);
    if (tag == ipc::copyDataTag(kTagAcknowledge)) {
        // Only an acknowledgement that was applied asks for a repaint; any other result goes back
        // to the caller with the picture untouched.
        const PacketResult r = ApplyAlarmAcknowledgement(st.points, data);
        if (r == PacketResult::Applied)
            m_view->RedrawBlinkingObjects();
        return r;
    }
    return std::nullopt;
}

void CMainFrame::OnCommand(int id)
{
    switch (id) {
    case cmd::kFullScreen:
        OnFullScreen();
        break;
    case cmd::kHelpFinder:
        ui::showHelp(kHelpFile, m_boxes);
        break;
    case ui::cmd::kAbout: {
        // The pointer deletes the box once exec returns; otherwise each opening would leave one
        // more child on the frame.
        std::unique_ptr<QDialog> about(CPelmonApp::MakeAboutBox(this));
        about->exec();
        break;
    }
    default:
        // Ids the frame does not handle itself go to the view, which offers them first to its
        // operator actions.
        m_view->OnCommand(id);
        break;
    }
}

} // namespace dcs::station
