// Turvel's main frame: it publishes its window class, stretches over the screens side by side
// (three when present) a moment after it is made and on "全屏显示", and takes the other programs'
// messages: "GetData" (nothing), "NSGetData" (the station status copy) and the copy-data packets
// "LR77" (a point record) and "MR77" (alarms acknowledged). Only programs of the same user reach
// it (platform/ipc).
#pragma once

#include "platform/ipc/qt/window_notifier.h"
#include "platform/log/log.h"
#include "station/core/copy_data_packets.h"
#include "station/turvel/pelmon_doc.h"
#include "station/turvel/pelmon_view.h"
#include "station/turvel/turvel_station.h"

#include <QBasicTimer>
#include <QMainWindow>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

class QAction;

namespace dcs::station {

class CMainFrame : public QMainWindow {
public:
    // Sets the operating flags: operate mode 1, operation enable 1, point-window mode 0.
    CMainFrame(TurvelStation& station, Log& boxes, Log& lines);
    ~CMainFrame() override;

    // Publishes the class; false when a running program holds the class. The frame's first show
    // starts the one-shot full-screen timer.
    bool OnCreate();
    // "全屏显示": the client area over the screens side by side.
    void OnFullScreen();
    // The rectangle the frame takes for a client area over `screens` (left to right).
    QRect FullScreenRect(const std::vector<QRect>& screens) const;
    bool IsFullScreen() const { return m_fullScreen; }

    long OnGetData(std::int64_t wParam, std::int64_t lParam);
    long OnNSGetData(std::int64_t wParam, std::int64_t lParam);
    // A copy-data message; nullopt for a tag that is neither "LR77" nor "MR77".
    std::optional<PacketResult> OnCopyData(std::uint32_t tag, ByteView data);
    void OnCommand(int id);

    CPelmonView* View() const { return m_view; }
    CPelmonDoc& Document() { return m_document; }
    QAction* Action(int id) const;

protected:
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenu();

    TurvelStation& m_station;
    Log& m_boxes;
    Log& m_lines;
    CPelmonDoc m_document;
    CPelmonView* m_view;
    std::map<int, QAction*> m_actions;
    std::unique_ptr<ipc::WindowNotifier> m_windowClass;
    QBasicTimer m_fullScreenTimer;
    bool m_fullScreen = false;
    bool m_fullScreenArmed = false;
};

} // namespace dcs::station
