// CDorvaneApp, Dorvane's start: one running copy (the lock "Dorvane", released by the system when
// the process ends; a second start ends without a word), the launcher check, then the hidden frame
// with its view, whose first update asks for the destination and starts sending.
#pragma once

#include "management/core/destination.h"
#include "management/ui/main_frame.h"
#include "platform/lock/file_lock.h"
#include "platform/log/log.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace dcs::management {

class CDorvaneApp {
public:
    using TrayShellFactory = std::function<std::unique_ptr<ui::TrayShell>()>;
    CDorvaneApp(Log& boxes, Log& lines, TrayShellFactory tray = ui::makeDesktopTrayShell);

    // The destination from the command line, in place of the dialog.
    void PresetDestination(const Destination& destination) { m_preset = destination; }

    // False: the program ends (a copy runs already, the launcher does not run, the frame cannot be made).
    bool InitInstance();
    ~CDorvaneApp();
    CDorvaneApp(const CDorvaneApp&) = delete;
    CDorvaneApp& operator=(const CDorvaneApp&) = delete;

    // The frame while it lives: closing it deletes it, which ends the program.
    CMainFrame* MainFrame() const { return m_frame; }

private:
    Log& m_boxes;
    Log& m_lines;
    TrayShellFactory m_tray;
    std::optional<Destination> m_preset;
    std::optional<FileLock> m_instanceLock;
    QPointer<CMainFrame> m_frame;
};

} // namespace dcs::management
