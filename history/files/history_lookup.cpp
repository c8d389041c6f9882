// Looking up one value in the normal, hour and day files.
#include "history/files/history_lookup.h"

#include "history/files/history_source.h"
#include "history/files/normal_file.h"
#include "history/files/statistics_file.h"

namespace dcs::history {

namespace {

// Expects a source whose status is not Opened. Any status other than Missing counts as unreadable,
// and the value stays 0.
HistoryValue notOpened(const HistorySource& source)
{
    return HistoryValue{source.status() == SourceStatus::Missing ? HistoryReadStatus::FileMissing
                                                                 : HistoryReadStatus::FileUnreadable};
}

// A walk that could not read on is an unreadable file, whatever it found before.
HistoryValue ended(WalkEnd end, HistoryValue found)
{
    // Only a read error discards the result. A walk that ends Incomplete or Damaged keeps what the
    // whole blocks before that point gave.
    if (end == WalkEnd::ReadError)
        return HistoryValue{HistoryReadStatus::FileUnreadable};
    return found;
}

// Whether a block stamped `stamp` is the block of `time`: the same local day and hour (hour file)
// or month and day (day file).
bool sameStatisticsPeriod(HistoryFileFamily family, std::int32_t stamp, std::int32_t time)
{
    // Neither comparison looks at the year, and the hour one ignores the month too, so the source
    // has to be the file that `time` names. In an hour file, stamps of 14:00 and 14:59 on the 11th
    // match each other, but so would the 11th of another month at that hour.
    const std::tm a = localCalendar(stamp);
    const std::tm b = localCalendar(time);
    if (family == HistoryFileFamily::Hour)
        return a.tm_mday == b.tm_mday && a.tm_hour == b.tm_hour;
    return a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

HistoryValue readStatistics(const HistoryFolders& folders, HistoryFileFamily family, std::int32_t time,
                            StationListKind kind, std::int32_t pointNumber)
{
    const HistorySource source = HistorySource::openFile(folders.file(family, time));
    if (source.status() != SourceStatus::Opened)
        return notOpened(source);
    // The kind is converted after the file is opened, so a missing file is reported as FileMissing
    // even for a kind without statistics; with the file there, such a kind gives NoValue.
    const auto historyKind = toHistoryKind(kind);
    if (!historyKind)
        return HistoryValue{};
    return findStatisticsValue(source, family, time, *historyKind, pointNumber);
}

} // namespace

HistoryValue findNormalValue(const HistorySource& source, std::int32_t time, HistoryPointKind kind,
                             std::int32_t pointNumber)
{
    NormalFileWalker walker(source, isDigital(kind) ? NormalFileKind::Digital : NormalFileKind::Analog);
    HistoryValue result;
    NormalBlock block;
    while (walker.next(block)) {
        // Relies on blocks lying in time order. With blocks stamped 100, 200 and 300 and a time of
        // 250, the third ends the search, and the value comes from the second, or from the first
        // if the second lacks the point.
        if (block.time > time)
            return result;
        for (std::size_t i = 0; i < block.recordCount; ++i) {
            const NormalRecord r = block.record(i);
            // There is no break after a match: a later record replaces an earlier one, within a
            // block as well as across blocks.
            if (r.kind == kind && r.pointNumber == pointNumber)
                result = HistoryValue{HistoryReadStatus::Found, r.value};
        }
    }
    return ended(walker.result().end, result);
}

HistoryValue findStatisticsValue(const HistorySource& source, HistoryFileFamily family, std::int32_t time,
                                 HistoryPointKind kind, std::int32_t pointNumber)
{
    StatisticsFileWalker walker(source);
    StatisticsBlock block;
    while (walker.next(block)) {
        // A block of another period is skipped whether earlier or later, so this search does not
        // depend on block order.
        if (!sameStatisticsPeriod(family, block.time, time))
            continue;
        if (const auto v = block.find(kind, pointNumber))
            return HistoryValue{HistoryReadStatus::Found, *v};
        return HistoryValue{};
    }
    // Reached only when no block matched: NoValue, or FileUnreadable if reading failed on the way.
    return ended(walker.result().end, HistoryValue{});
}

HistoryValue LookupHistoryValue(const HistoryFolders& folders, std::int32_t time, HistoryValueSource source,
                                HistoryPointKind kind, std::int32_t pointNumber)
{
    switch (source) {
    case HistoryValueSource::NormalFiles: {
        const auto family = isDigital(kind) ? HistoryFileFamily::NormalDigital : HistoryFileFamily::NormalAnalog;
        const HistorySource file = HistorySource::openFile(folders.file(family, time));
        if (file.status() != SourceStatus::Opened)
            return notOpened(file);
        return findNormalValue(file, time, kind, pointNumber);
    }
    case HistoryValueSource::HourFile:
        // readStatistics takes the station list numbering, so the kind is converted here and
        // converted back there.
        return readStatistics(folders, HistoryFileFamily::Hour, time, toStationListKind(kind), pointNumber);
    case HistoryValueSource::DayFile:
        return readStatistics(folders, HistoryFileFamily::Day, time, toStationListKind(kind), pointNumber);
    }
    // A source number outside the three enumerators ends here as NoValue, with no file opened.
    return HistoryValue{};
}

HistoryValue ReadHourValue(const HistoryFolders& folders, std::int32_t time, StationListKind kind,
                           std::int32_t pointNumber)
{
    return readStatistics(folders, HistoryFileFamily::Hour, time, kind, pointNumber);
}

HistoryValue ReadDayValue(const HistoryFolders& folders, std::int32_t time, StationListKind kind,
                          std::int32_t pointNumber)
{
    return readStatistics(folders, HistoryFileFamily::Day, time, kind, pointNumber);
}

} // namespace dcs::history
