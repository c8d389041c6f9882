// CMainFrame, PelmonB's frame: a borderless window two screens wide without a menu bar, holding
// the picture windows in its MDI area. When it is made it publishes its window class (the
// single-instance test and the other programs' messages), loads the station data and starts the
// 500 ms scan ("Fail to create timer" when it cannot). A right click shows the pop-up menu 132
// with the view's and the frame's commands; the frame's own are tile, cascade, always on top and
// the new window. It answers "Graph" with 0; "NR77" shows the requested picture in the last
// focused picture window, "MR77" redraws the blinking objects of the active view. While it lives,
// the boxes and dialogs of its picture windows open over them (DialogPlacement).
//
// The views' side is reached through ViewHooks, which the application fills (the frame does not
// know the view's class); the views reach the frame through the methods below.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/ipc/window_message.h"
#include "platform/log/log.h"
#include "station/pelmonb/app/pelmon_layout.h"
#include "station/pelmonb/core/pelmon_areas.h"
#include "station/pelmonb/core/pelmon_station.h"
#include "station/pelmonb/core/window_arrangement.h"
#include "station/pelmonb/ui/pelmon_shell.h"

#include <QBasicTimer>
#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QMdiArea;
class QMenu;

namespace dcs::ipc {
class WindowNotifier;
}

namespace dcs::station::pelmonb {

class CChildFrame;
class CPelmonBView;

inline constexpr const char* kApplicationName = "PelmonB";
inline constexpr const char* kMainWindowClass = "PelmonBFrame";
inline constexpr const char* kFailToCreateTimer = "Fail to create timer";
inline constexpr int kScanTimerMs = 500;

class CMainFrame : public QMainWindow, public PelmonFrameSide {
public:
    // What the frame asks of a picture window's view.
    struct ViewHooks {
        // The picture name and the menu-view flag of a window's view.
        std::function<std::string(const CChildFrame&)> pictureName;
        std::function<bool(const CChildFrame&)> isMenuView;
        // A command of menu 132 for the active view; false when the view does not take it.
        std::function<bool(CChildFrame&, int id)> command;
        // Whether the view allows a command of menu 132 now (no answer: enabled).
        std::function<std::optional<bool>(const CChildFrame&, int id)> commandEnabled;
        // "MR77": redraw the blinking objects.
        std::function<void(CChildFrame&)> invalidateBlinkingObjects;
        // "NR77": show the station's requested picture (queued to the view).
        std::function<void(CChildFrame&)> showRequestedPicture;
    };

    // The shell's station, message boxes and program folder are the frame's; `lines` takes what
    // only a log should see.
    CMainFrame(PelmonShell& shell, PelmonAreas& areas, Log& lines);
    ~CMainFrame() override;

    // Borderless, no menu bar.
    void PreCreateWindow();
    // Publishes the class name (false when a running PelmonB holds it), loads the station data
    // below the shell's program folder and starts the scan when the loading allows.
    bool OnCreate();
    bool ScanRunning() const { return m_scanTimer.isActive(); }

    void SetViewHooks(ViewHooks hooks) { m_hooks = std::move(hooks); }
    // The application's commands ("新建(&N)", "打开(&O)...") reached from the menu or the keys.
    void SetApplicationCommands(std::function<bool(int id)> handler) { m_appCommands = std::move(handler); }

    PelmonStation& Station() { return m_shell.station; }
    PelmonShell& Shell() { return m_shell; }
    PelmonAreas& Areas() { return m_areas; }
    QMdiArea* MdiArea() const { return m_mdi; }

    // The picture windows in the order the frame activates them, and their views.
    std::vector<CChildFrame*> ChildFrames() const;
    std::vector<CPelmonBView*> PictureViews() const;
    CChildFrame* ActiveChildFrame() const;
    CPelmonBView* ActiveView() override;
    // The window's picture name and whether it shows the auxiliary menu (through the hooks).
    std::string PictureName(const CChildFrame& child) const;
    bool IsMenuWindow(const CChildFrame& child) const;
    // Activates the next picture window (the MDI area's next-window step); its view.
    CPelmonBView* ActivateNextPicture() override;

    // The last picture window that had the focus (set by the view when it gets the focus).
    void SetLastFocused(CChildFrame* frame);
    void SetLastFocusedView(CPelmonBView* view) override;
    CChildFrame* LastFocusedFrame() const { return m_lastFocus; }
    CPelmonBView* LastFocusedView() override;
    // A text for other programs in "GraphName" (a switched picture's name, "报警确认").
    void WriteGraphName(std::string_view text) override { m_areas.WriteGraphName(text); }

    // The open-picture count and the layout values.
    int OpenPictureCount() const { return m_shell.openPictures; }
    void SetOpenPictureCount(int count) { m_shell.openPictures = count; }
    int PictureLimit() const { return m_shell.layout.pictureLimit; }
    int MenuTop() const { return m_shell.layout.menuTop; }
    // The primary screen W x H the frame and the layout were placed on.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const override { return m_screenWidth; }
    int ScreenHeight() const { return m_screenHeight; }

    // "总在最前方(&T)": the program-wide state and the kept window.
    bool IsAlwaysOnTop() const { return m_onTop.on(); }
    AlwaysOnTop& OnTopState() { return m_onTop; }
    CChildFrame* KeptInFrontFrame() const;

    // The frame's commands.
    void OnWindowTile();
    void OnWindowCascade();
    void OnAlwaysOnTop();
    // A command of menu 132 or of the keys: the active view first, then the frame, then the
    // application. False when nobody took it.
    bool OnCommand(int id);
    // Menu 132 at a screen point (a right click in a picture window or on the frame).
    void OnContextMenu(const QPoint& globalPos);
    // Menu 132 as it would show (the caller owns it).
    QMenu* CreatePopupMenu(QWidget* parent);

    // The other programs' messages.
    long OnGraph(std::int64_t wParam, std::int64_t lParam);
    void OnMessage(const ipc::WindowMessage& message);
    // "NR77": the station's requested picture into the last-focused picture window.
    void ShowRequestedPicture();
    // One scan (timer 1).
    void OnTimer();

    // A picture window closes (the kept-in-front state follows).
    void ChildClosing(CChildFrame& child);

protected:
    void timerEvent(QTimerEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    using ArrangeRects = std::vector<std::optional<WindowRect>> (*)(int, int, int, std::span<const bool>);
    void Arrange(ArrangeRects rects);

    PelmonShell& m_shell;
    PelmonAreas& m_areas;
    Log& m_lines;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    QMdiArea* m_mdi;
    ViewHooks m_hooks;
    std::function<bool(int)> m_appCommands;
    QPointer<CChildFrame> m_lastFocus;
    AlwaysOnTop m_onTop;
    QBasicTimer m_scanTimer;
    std::unique_ptr<ipc::WindowNotifier> m_windowClass;
};

} // namespace dcs::station::pelmonb
