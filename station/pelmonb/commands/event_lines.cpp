// PelmonB's operator event lines.
#include "station/pelmonb/commands/event_lines.h"

#include "station/commands/system_event_log.h"

namespace dcs::station::pelmonb {

// The day's file is worked out from `when` first, then the append's own result goes back to the
// caller, so a failed write shows as false.
bool WriteEventLine(const std::filesystem::path& programFolder, std::chrono::system_clock::time_point when,
                    const std::string& line)
{
    return commands::AppendSystemEventLine(commands::SystemEventFile(programFolder, when), line);
}

bool SendEventText(const std::string& line, const std::string& historyStationAddress, commands::CommandLink& link)
{
    // The line is put into its message form before it goes out.
    return commands::SendEventToHistoryStation(commands::HistoryEventText(line), historyStationAddress, link);
}

} // namespace dcs::station::pelmonb
