// CDovoApp: Dovo's application object. InitInstance runs the start-up in its order (one running
// copy, the launcher, the user's rights, the point database, the frame with an empty document,
// the station choice, the station lock, the station status memory, the controller addresses); any
// failed step ends the start-up, releasing a station lock it has taken.
#pragma once

#include "diagram/model/dovo_doc.h"
#include "diagram/ui/core/station_session.h"
#include "diagram/ui/document_commands.h"
#include "platform/log/log.h"
#include "platform/shm/shm.h"
#include "protocol/block_monitor_datagram.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace dcs::diagram {

class CMainFrame;

struct DovoOptions {
    // The station to open without showing the station choice (the main job's pictures).
    std::optional<int> station;
    // The port of the online debugging's monitor socket (0: any free port, for tests that must not
    // take the fixed one).
    std::uint16_t monitorPort = protocol::kBlockMonitorPort;
};

class CDovoApp {
public:
    explicit CDovoApp(Log& log, DovoOptions options = {});
    ~CDovoApp();
    CDovoApp(const CDovoApp&) = delete;
    CDovoApp& operator=(const CDovoApp&) = delete;

    // The start-up; false when the program is to end.
    bool InitInstance();
    // Why InitInstance returned false.
    enum class End { None, AnotherInstance, Refused };
    End end() const { return m_end; }

    // Reads the station status memory into the document's station table (1, or 0 as
    // RefreshStationStatus answers; 0 without the memory).
    int RefreshStationStatus();

    Log& log() { return m_log; }
    CDovoDoc& Document() { return *m_doc; }
    StationSession& Session() { return m_session; }
    DocumentCommands& Commands() { return *m_commands; }
    CMainFrame* MainFrame() { return m_frame.get(); }
    std::int32_t Rights() const { return m_rights; }
    const SharedMemory& StatusMemory() const { return m_statusMemory; }
    const DovoOptions& Options() const { return m_options; }

private:
    bool Fail(End end = End::Refused);
    bool CheckUserRights();
    void LoadPointDatabase();
    bool CreateFrame();
    bool ChooseStation();
    bool TakeStation();

    Log& m_log;
    DovoOptions m_options;
    End m_end = End::None;
    std::int32_t m_rights = 0;
    bool m_lockTaken = false;
    std::unique_ptr<CDovoDoc> m_doc;
    StationSession m_session;
    std::unique_ptr<DocumentCommands> m_commands;
    std::unique_ptr<CMainFrame> m_frame;
    SharedMemory m_statusMemory;
};

} // namespace dcs::diagram
