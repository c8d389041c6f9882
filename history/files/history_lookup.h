// The value of one point at one moment, read from the history files: the lookup behind the
// history requests (source 0 normal files, 1 hour file, 2 day file) and the two readers of the
// report program's periodic reports. All three are thin names over the walkers of the files.
//
// Normal files: the analog or digital file of the moment's hour; blocks are read from the start
// up to the first one stamped later than the moment, and the last record of the point found on
// the way is the value (a digital record 0 or 1).
// Hour (day) file: the file of the moment's month (year); the first block whose local day of month
// and hour (month and day of month) equal the moment's is the one; in it, the first record of the
// point in its kind's section is the value (a digital count as a float); a later block of the same
// hour (day) is not looked at.
//
// Point numbers are compared as the files store them, as int16: a number above 32767 never
// matches. Only complete blocks are read: a block being appended at the moment is not there yet.
#pragma once

#include "history/defs/point_kinds.h"
#include "history/files/history_paths.h"

#include <cstdint>

namespace dcs::history {

// Where a value is looked for.
enum class HistoryValueSource : std::int32_t { NormalFiles = 0, HourFile = 1, DayFile = 2 };

enum class HistoryReadStatus {
    Found,
    NoValue,        // the file is there, but no block or no record of the point
    FileMissing,    // the file does not exist
    FileUnreadable, // it exists but cannot be opened or read
};

struct HistoryValue {
    HistoryReadStatus status = HistoryReadStatus::NoValue;
    float value = 0.0f; // 0 unless found

    bool found() const { return status == HistoryReadStatus::Found; }
};

// The value of a point (kind and number of the history definitions) at `time` from `source`.
HistoryValue LookupHistoryValue(const HistoryFolders& folders, std::int32_t time, HistoryValueSource source,
                                HistoryPointKind kind, std::int32_t pointNumber);

// The report program's readers, with the kind numbering of its point lists (TM has no statistics:
// no value).
HistoryValue ReadHourValue(const HistoryFolders& folders, std::int32_t time, StationListKind kind,
                           std::int32_t pointNumber);
HistoryValue ReadDayValue(const HistoryFolders& folders, std::int32_t time, StationListKind kind,
                          std::int32_t pointNumber);

class HistorySource;
// The same searches over a source that is already open (the request handlers walk one file for
// many values; the fuzz targets walk bytes).
HistoryValue findNormalValue(const HistorySource& source, std::int32_t time, HistoryPointKind kind,
                             std::int32_t pointNumber);
HistoryValue findStatisticsValue(const HistorySource& source, HistoryFileFamily family, std::int32_t time,
                                 HistoryPointKind kind, std::int32_t pointNumber);

} // namespace dcs::history
