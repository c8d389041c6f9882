// The alarm program's window, its message and the acknowledgement of all alarms.
#include "station/core/alarm_program.h"

#include "platform/ipc/program_window.h"
#include "platform/ipc/window_socket.h"

namespace dcs::station {

// Acknowledges the station's alarms in memory and passes word to the alarm program. The window is
// looked up afresh for every message, so that program may start or stop at any time between calls.
std::optional<std::string> FindProgramWindow(std::string_view program) { return ipc::findProgramWindow(program); }

bool SendAlarmManu(std::int64_t what)
{
    const auto window = FindProgramWindow(kAlarmProgram);
    if (!window)
        return false;
    return ipc::postMessage(*window, {std::string(kMsgAlarmManu), 0, what, {}});
}

std::size_t AcknowledgeAllAlarms(StationPoints& points)
{
    std::size_t changed = 0;
    for (const PointKind kind : {PointKind::AI, PointKind::TC, PointKind::RT, PointKind::DI, PointKind::AM, PointKind::DM})
        for (StationPoint& p : points.Of(kind))
            if (p.live.alarmAcknowledged == 0) {
                // Only flags still at 0 are counted, so an immediate second call returns 0.
                p.live.alarmAcknowledged = 1;
                ++changed;
            }
    return changed;
}

bool AcknowledgeAlarms(StationPoints& points)
{
    // The points come first, so they stay acknowledged even when the message fails.
    AcknowledgeAllAlarms(points);
    return SendAlarmManu(kAlarmAcknowledge);
}

} // namespace dcs::station
