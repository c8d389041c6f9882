// The SOE files "\HisData\Soe\%y%m%d.soe", written outside this system: a plain sequence of
// 12-byte records, little-endian, no header:
//
//   int32 DI point number, int16 state, int32 moment (seconds since 1970), int16 milliseconds
//
// The reader keeps the first record of each (point, moment, milliseconds) and orders the events by
// moment and milliseconds, equal ones in file order. Bytes behind the last whole record are no
// record; the reader counts them.
#pragma once

#include "platform/bytes/bytes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace dcs::reports {

inline constexpr std::size_t kSoeRecordLength = 12;

struct SoeEvent {
    std::int32_t point = 0;
    std::int16_t state = 0;
    std::int32_t time = 0;
    std::int16_t milliseconds = 0;
    bool operator==(const SoeEvent&) const = default;
};

struct SoeEvents {
    std::vector<SoeEvent> events; // distinct, in time order
    std::size_t tailBytes = 0;    // bytes behind the last whole record
};

SoeEvents readSoeEvents(ByteView bytes);

// The file of the day of `date` (local time) below the program folder.
std::filesystem::path soeFilePath(const std::filesystem::path& programFolder, std::int32_t date);

// "%Y-%m-%d,%H:%M:" in local time, then the second plus the milliseconds as a fraction, "%2.3f":
// "2005-04-02,10:00:5.250".
std::string soeTimeText(std::int32_t time, std::int16_t milliseconds);

} // namespace dcs::reports
