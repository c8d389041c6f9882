// CMainFrame: qv_xdb's frame "qv_GateWay": it loads the point table, maps the live-value memories,
// opens the broadcast and runs the three timers (1: start the servers, the icon and the serial
// driver once; 2: hand the write lists to the launcher; 3: broadcast); it lives in the
// notification area while minimized and asks before it closes.
#pragma once

#include "gateways/qv_xdb/core/gateway_settings.h"
#include "gateways/qv_xdb/core/point_service.h"
#include "gateways/qv_xdb/server/brimlo_driver.h"
#include "gateways/qv_xdb/server/point_server.h"
#include "platform/ipc/qt/window_notifier.h"
#include "platform/ui/tray_icon.h"

#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace dcs::qvxdb {

// A register block queued for the window thread.
class RegisterBlockEvent : public QEvent {
public:
    RegisterBlockEvent(std::int32_t code, std::vector<std::uint16_t> registers);
    static QEvent::Type eventType();
    std::int32_t code() const { return m_code; }
    const std::vector<std::uint16_t>& registers() const { return m_registers; }

private:
    std::int32_t m_code;
    std::vector<std::uint16_t> m_registers;
};

// The close question "关闭qv_GateWay将导致外部数据无法正常读写，是否继续？", Yes and No, No the default.
std::unique_ptr<QMessageBox> makeCloseQuestion(QWidget* parent);

struct FrameOptions {
    std::filesystem::path programFolder;
    GatewaySettings settings;
    ExportLists exports;
    std::string launcherClass;                         // the launcher's window found at start
    std::uint16_t broadcastPort = protocol::kGatewayBroadcastPort; // tests give another
    std::unique_ptr<ui::TrayShell> trayShell;           // none: the desktop's
};

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // `boxes` shows messages; `lines` takes the log lines of the servers and the driver.
    CMainFrame(Log& boxes, Log& lines, FrameOptions options);
    ~CMainFrame() override;

    // Loads the point table (false after "读系统数据库错误..." when it cannot), then sets up the
    // lists, memories, broadcast and timers.
    bool OnCreate();
    void OnTimer(int id);
    // The close question's answer; the default asks in a box with No the default button.
    void setCloseQuestion(std::function<Answer()> ask) { m_ask = std::move(ask); }
    // The "Yes" road of closing without the question (a stop signal).
    void Shutdown();

    QAction* Action(int id) const;
    ui::CTrayIcon& Tray() { return m_tray; }
    PointServer* Server() { return m_server.get(); }
    WriteLists& Writes() { return m_writes; }
    const PointTable& Table() const { return m_table; }
    const GatewaySettings& Settings() const { return m_options.settings; }
    bool ShutDown() const { return m_shutDown; }

signals:
    // The frame closed after the question (or a shutdown): the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildMenu();
    void OnTrayNotification(unsigned mouseMessage);
    void OnStartTimer();
    Answer AskClose();

    Log& m_boxes;
    Log& m_lines;
    FrameOptions m_options;
    PointTable m_table;
    LiveValueViews m_views;
    WriteLists m_writes;
    Broadcaster m_broadcast;
    PointService m_service;
    std::unique_ptr<PointServer> m_server;
    BrimloDriver m_brimlo;
    ui::CTrayIcon m_tray;
    std::unique_ptr<ipc::WindowNotifier> m_windowClass;
    std::map<int, QTimer*> m_timers;
    std::map<int, QAction*> m_actions;
    std::function<Answer()> m_ask;
    bool m_shutDown = false;
};

} // namespace dcs::qvxdb
