// Test support of the SOE and system-event reports: SOE files and monthly event files composed
// from rows and placed where the report program looks for them.
#pragma once

#include "reports/build/soe_file.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace dcs::reports::testing {

// The 12-byte records, in the given order.
Bytes soeFileBytes(std::span<const SoeEvent> events);
// Writes the day's SOE file of `date` below the program folder; returns its path.
std::filesystem::path writeSoeFile(const std::filesystem::path& programFolder, std::int32_t date, ByteView bytes);

// Lines given in UTF-8, written in GBK, each ended by CR LF.
Bytes systemEventFileBytes(const std::vector<std::string>& lines);
// A system-event line as the operator stations write it: "%Y年%m月%d日%H:%M:%S " and the text.
std::string systemEventLine(std::int32_t time, const std::string& text);
// Writes the month's event file of `date` below the program folder; returns its path.
std::filesystem::path writeSystemEventFile(const std::filesystem::path& programFolder, std::int32_t date,
                                           ByteView bytes);

} // namespace dcs::reports::testing
