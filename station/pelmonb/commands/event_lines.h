// PelmonB's operator event lines over the shared system-event log: the line appended to the day's
// file "\HisData\SysEvent\%Y%m%d.evt" below the program folder (GBK, "\r\n", by its full path, the
// working folder untouched) and the same line to the history station as "HRP", its byte length in
// three digits (in full from 1000) and the line.
#pragma once

#include "station/commands/command_link.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace dcs::station::pelmonb {

// Appends the line (UTF-8, with its "\r\n") to the file of the local day of `when`, creating the
// file with the first event of the day; false when it cannot be written (nothing half-written).
bool WriteEventLine(const std::filesystem::path& programFolder, std::chrono::system_clock::time_point when,
                    const std::string& line);
// Sends the line to the history station on TCP 2700 over one connection; false when nothing went
// out (never reported to the operator).
bool SendEventText(const std::string& line, const std::string& historyStationAddress, commands::CommandLink& link);

} // namespace dcs::station::pelmonb
