// CDorvaneView, Dorvane's view, never shown: at its first update it maps the nine live-value areas,
// asks for the destination in the address dialog, opens the socket and starts timer 1; every 3 s
// it sends the areas as "MIS" datagrams. It owns the notification-area icon (128, callback
// WM_USER+1000): right button released shows the menu "文件(&F)" at the cursor, a double click
// closes the main window at once.
#pragma once

#include "management/core/destination.h"
#include "management/core/management_areas.h"
#include "platform/log/log.h"
#include "platform/net/net.h"
#include "platform/ui/tray_icon.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

namespace dcs::management {

class CDorvaneView : public QWidget {
public:
    // `boxes` shows the messages a user must see, `lines` takes the log lines.
    CDorvaneView(Log& boxes, Log& lines, std::unique_ptr<ui::TrayShell> tray, QWidget* parent = nullptr);
    ~CDorvaneView() override;

    // The destination chosen without the dialog (the command line); the dialog is then not shown.
    void PresetDestination(const Destination& destination) { m_preset = destination; }

    // WM_CREATE: the icon in the notification area (false when the desktop has none).
    bool OnCreate();
    void OnInitialUpdate();
    void OnTimer();
    void OnTrayCallback(unsigned id, unsigned mouseMessage);

    const Destination& CurrentDestination() const { return m_destination; }
    bool SocketOpen() const { return m_socket.has_value(); }
    QTimer& Timer() { return m_timer; }
    ui::CTrayIcon& TrayIcon() { return m_trayIcon; }

protected:
    bool event(QEvent* e) override;

private:
    void RunAddressDialog();
    void CreateSocket();

    Log& m_boxes;
    Log& m_lines;
    Destination m_destination{"", 6666};
    std::optional<Destination> m_preset;
    std::unique_ptr<ManagementAreas> m_areas;
    std::optional<UdpSocket> m_socket;
    std::optional<Endpoint> m_endpoint;
    QTimer m_timer;
    ui::CTrayIcon m_trayIcon;
};

// Menu resource 128 and icon resource 128 of the program, registered once.
void RegisterDorvaneResources();

} // namespace dcs::management
