// The SOE file reader.
#include "reports/build/soe_file.h"

#include "history/files/history_paths.h"
#include "reports/build/report_workbook.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>
#include <tuple>

namespace dcs::reports {

// Turns the raw bytes of a day's SOE file into distinct events in time order, and supplies the
// file's path and the time text for the report. Records are decoded by offset, filtered for
// repeats and only then sorted, so the first in file order is the one kept.
SoeEvents readSoeEvents(ByteView bytes)
{
    SoeEvents out;
    const std::size_t whole = bytes.size() / kSoeRecordLength;
    // 30 bytes hold 2 whole records and leave a tail of 6.
    out.tailBytes = bytes.size() - whole * kSoeRecordLength;
    std::set<std::tuple<std::int32_t, std::int32_t, std::int16_t>> seen;
    for (std::size_t i = 0; i < whole; ++i) {
        const std::uint8_t* p = bytes.data() + i * kSoeRecordLength;
        SoeEvent e;
        e.point = loadLE<std::int32_t>(p);
        e.state = loadLE<std::int16_t>(p + 4);
        e.time = loadLE<std::int32_t>(p + 6);
        e.milliseconds = loadLE<std::int16_t>(p + 10);
        // The state is not part of the key: a repeat with another state is dropped too.
        if (seen.emplace(e.point, e.time, e.milliseconds).second)
            out.events.push_back(e);
    }
    std::stable_sort(out.events.begin(), out.events.end(), [](const SoeEvent& a, const SoeEvent& b) {
        return std::tie(a.time, a.milliseconds) < std::tie(b.time, b.milliseconds);
    });
    return out;
}

std::filesystem::path soeFilePath(const std::filesystem::path& programFolder, std::int32_t date)
{
    return datedReportFile(programFolder, "\\HisData\\Soe", "%y%m%d.soe", date);
}

std::string soeTimeText(std::int32_t time, std::int16_t milliseconds)
{
    char minute[32];
    const std::tm t = history::localCalendar(time);
    std::strftime(minute, sizeof minute, "%Y-%m-%d,%H:%M:", &t);
    char second[32];
    // Second 5 with 250 milliseconds gives "5.250"; the width of 2 adds no leading zero.
    std::snprintf(second, sizeof second, "%2.3f", t.tm_sec + milliseconds * 0.001);
    return std::string(minute) + second;
}

} // namespace dcs::reports
