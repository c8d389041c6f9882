// The alarm program beside the station: its window, found through the class name it publishes
// under its key "software\Local KR7700 DCS\Alarm\Initialization\", the registered message
// "AlarmManu" that silences it (5) or tells it that the alarms were acknowledged (6), and the
// acknowledgement of every alarm in the station's points, which holds whether that program runs.
#pragma once

#include "station/core/station_points.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dcs::station {

inline constexpr std::string_view kAlarmProgram = "Alarm";
inline constexpr std::string_view kMsgAlarmManu = "AlarmManu";
// The second parameter of "AlarmManu" (the first is 0).
inline constexpr std::int64_t kAlarmSilence = 5;
inline constexpr std::int64_t kAlarmAcknowledge = 6;

// The window of a program of the system (its key name, "Alarm", "Turvel"): the class name read
// from "ClassName" under the program's key when a window of that class exists; nothing when the
// key or the window is missing.
std::optional<std::string> FindProgramWindow(std::string_view program);

// "AlarmManu" (wParam 0, lParam `what`) to the alarm program's window; false when the program
// does not run (nothing is sent) or the message did not go.
bool SendAlarmManu(std::int64_t what);

// Sets the acknowledged flag of every AI, TC, RT, DI, AM and DM point whose flag is 0; the number
// of points it changed.
std::size_t AcknowledgeAllAlarms(StationPoints& points);

// The alarm acknowledgement of an operator: every alarm acknowledged here, then the alarm program
// told (lParam 6) when it runs; true when it was told. The caller redraws its blinking objects.
bool AcknowledgeAlarms(StationPoints& points);

} // namespace dcs::station
