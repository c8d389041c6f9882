// What the two pop-up picture windows share: a captioned modeless window (dialog 132) that reads a
// window picture of the picture folder, keeps its objects live on its timers over a persistent
// canvas, shows the hand cursor over acting objects, gives the point information of the value
// displays and switches under a right click, runs the operator's clicks through the command road,
// opens at most one nested window, swallows Return, and tells its owner when it has closed.
#pragma once

#include "graphics/model/object_list.h"
#include "station/objects/popup_tick.h"
#include "station/ui/popup_clicks.h"
#include "station/ui/popup_frame.h"
#include "station/ui/popup_station.h"
#include "station/ui/window_command_dialogs.h"

#include <QDialog>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace dcs::station::ui {

inline constexpr int kPopupDialogId = 132;
inline constexpr const char* kOneNestedWindow = "同时显示的对话框请不要多于1个!";

class CPopupViewDlg;

class PopupPictureWindow : public QDialog {
public:
    ~PopupPictureWindow() override;

    // Set by the creator before Create.
    CRect position;           // screen pixels, from the opening object's pop-up rectangle
    std::string fileName;     // the window file's name in the picture folder
    // The folder of the window file: the main view gives its picture folder ("conf.txt"); empty,
    // the station's picture folder (program folder + "\Project\Graph"), as nested windows take.
    std::filesystem::path pictureFolder;
    int objectIndex = 0;      // the index of the object that opened the window

    // Reads the picture, places the window, starts the timers and shows it; the title is the
    // file name without its extension.
    void Create();
    // The owner's close notice (posted, so it arrives after the close has finished); `notice`
    // gets the object index and the window. Clearing it (null) stops the notice.
    void SetOwner(QObject* owner, std::function<void(int, PopupPictureWindow*)> notice);

    // The operator's actions at a window point (what the mouse handlers call).
    void OnLButtonDown(int x, int y);
    void OnLButtonUp(int x, int y);
    void OnLButtonDblClk(int x, int y);
    void OnRButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    // One tick of a timer: 1 and 2 refresh, 3 repeats a held press first.
    void OnTimer(int timer);

    const graphics::DrawObjectList& Objects() const { return m_objects; }
    const StationCanvas& Canvas() const { return m_canvas; }
    CPopupViewDlg* Nested() const;
    int NestedCount() const { return m_nestedCount; }
    // The period of a running timer (1, 2 or 3); 0 when it does not run.
    int TimerPeriod(int timer) const { return m_timerIds[timer] != 0 ? m_periods[timer] : 0; }
    commands::CommandRoad& Road() { return *m_road; }

protected:
    // `owner` is the window the pop-up window belongs to: it stays above it.
    PopupPictureWindow(PopupStation& station, PopupKind kind, commands::Caller caller, QWidget* owner);

    // The timers the window starts when it is created.
    virtual void StartTimers() = 0;
    // Starts a window timer (1, 2 or 3) with a period; stops it.
    void StartTimer(int timer, int periodMs);
    void StopTimer(int timer);
    // A nested window has closed: the window-open flags of the kind-1 objects with its index are
    // cleared and it is deleted.
    void OnNestedClosed(int index, PopupPictureWindow* nested);
    // Closes and deletes the nested window without its notice.
    void CloseNested();

    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void timerEvent(QTimerEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void reject() override;

    PopupStation& m_station;

private:
    class Repeat;
    bool OpenNested(graphics::CDraw& opener);
    void Invalidate();
    // The canvas at the window's size with the whole picture on it when a full repaint is due.
    void PrepareCanvas();

    PopupKind m_kind;
    graphics::DrawObjectList m_objects;
    StationCanvas m_canvas;
    LibraryPictureCache m_library;
    bool m_fullRepaint = true;
    int m_timerIds[4] = {0, 0, 0, 0};
    int m_periods[4] = {0, 0, 0, 0};
    WindowCommandDialogs m_dialogs;
    std::unique_ptr<Repeat> m_repeat;
    std::unique_ptr<commands::CommandRoad> m_road;
    std::unique_ptr<PopupClicks> m_clicks;
    QPointer<PopupPictureWindow> m_nested;
    int m_nestedCount = 0;
    QPointer<QObject> m_owner;
    std::function<void(int, PopupPictureWindow*)> m_notice;
    bool m_closed = false;
};

} // namespace dcs::station::ui
