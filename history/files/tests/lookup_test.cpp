// One value of one point at one moment from the normal, hour and day files, in a fixed time zone.
#include "history/files/history_lookup.h"
#include "history/testing/history_builders.h"

#include <gtest/gtest.h>

namespace ht = dcs::history::testing;
using namespace dcs;
using namespace dcs::history;
using ht::localTime;

// Each test lays its own files, composed from rows, in a fresh folder and asks the lookup for
// single values. Members are built in the order declared and destroyed in reverse, so the time
// zone is set before a test computes a local time, and folders needs home to be built first.
class HistoryLookup : public ::testing::Test {
protected:
    // A POSIX zone string counts hours west of Greenwich, so this is eight hours ahead of UTC,
    // without summer time. The requests and stamps below are local times and would mean other
    // moments in another zone.
    ht::ScopedTimeZone tz{"CST-8"};
    ht::TemporaryFolder home{"history_lookup"};
    HistoryFolders folders{home.path()};

    // The file is picked by time, not by the stamps inside bytes, so callers pass the time of a
    // block that belongs in it.
    void write(HistoryFileFamily family, std::int32_t time, const Bytes& bytes)
    {
        ht::writeHistoryFile(folders, family, time, bytes);
    }
};

TEST_F(HistoryLookup, HourBlocksByDayAndHour)
{
    // Blocks stamped 00:00:20, 01:00:20 and 02:00:20 of the 5th, an analog and a digital record each.
    std::vector<ht::StatisticsBlockRow> rows;
    // Hours 0, 1 and 2 carry 12.5, 13.5 and 14.5 for RT 11 and the counts 7, 8 and 9 for DM 12, so
    // a value tells which block it came from.
    for (int h = 0; h < 3; ++h)
        rows.push_back({localTime(2024, 3, 5, h, 0, 20),
                        {{HistoryPointKind::RT, 11, 12.5f + static_cast<float>(h), 0}, {HistoryPointKind::DM, 12, 0.0f, static_cast<std::int16_t>(7 + h)}}});
    write(HistoryFileFamily::Hour, rows[0].time, ht::statisticsFileBytes(rows));

    struct Case {
        int day, hour;
        StationListKind kind;
        std::int32_t number;
        HistoryReadStatus status;
        float value;
    };
    // Requests name the full hour while the blocks are stamped 20 seconds later, so the match is
    // by day and hour, not by exact time. In the last row 11 + 65536 = 65547 has the same low 16
    // bits as 11: narrowed to int16 before the comparison, it would wrongly find 13.5.
    const Case cases[] = {
        {5, 1, StationListKind::RT, 11, HistoryReadStatus::Found, 13.5f},
        {5, 0, StationListKind::RT, 11, HistoryReadStatus::Found, 12.5f},
        {5, 2, StationListKind::DM, 12, HistoryReadStatus::Found, 9.0f}, // a digital count as a float
        {6, 1, StationListKind::RT, 11, HistoryReadStatus::NoValue, 0.0f},
        {5, 1, StationListKind::AI, 11, HistoryReadStatus::NoValue, 0.0f}, // another kind's section
        {5, 1, StationListKind::TM, 11, HistoryReadStatus::NoValue, 0.0f},
        {5, 1, StationListKind::RT, 11 + 65536, HistoryReadStatus::NoValue, 0.0f}, // int16 in the file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.hour) + " " + std::to_string(codeOf(c.kind)));
        const HistoryValue v = ReadHourValue(folders, localTime(2024, 3, c.day, c.hour), c.kind, c.number);
        EXPECT_EQ(v.status, c.status);
        // The value is checked without a find too: the NoValue rows expect exactly 0.
        EXPECT_EQ(v.value, c.value);
    }
    // The request handlers' lookup reads the same file.
    EXPECT_EQ(LookupHistoryValue(folders, localTime(2024, 3, 5, 1), HistoryValueSource::HourFile, HistoryPointKind::RT, 11).value,
              13.5f);
    // Another month's file does not exist; a folder in its place cannot be read.
    EXPECT_EQ(ReadHourValue(folders, localTime(2024, 4, 5, 1), StationListKind::RT, 11).status, HistoryReadStatus::FileMissing);
    // A directory under the file's own name exists but holds no readable bytes, which must be told
    // apart from a name that does not exist.
    std::filesystem::create_directories(folders.file(HistoryFileFamily::Hour, localTime(2024, 5, 1)));
    EXPECT_EQ(ReadHourValue(folders, localTime(2024, 5, 1), StationListKind::RT, 11).status,
              HistoryReadStatus::FileUnreadable);
}

TEST_F(HistoryLookup, FirstMatchingBlockOnly)
{
    // Two blocks of the same hour: the first lacks the point, so there is no value.
    const ht::StatisticsBlockRow rows[] = {
        {localTime(2024, 3, 5, 10, 0, 40), {{HistoryPointKind::AI, 1, 1.0f, 0}}},
        {localTime(2024, 3, 5, 10, 30, 0), {{HistoryPointKind::AI, 2, 2.0f, 0}}},
    };
    write(HistoryFileFamily::Hour, rows[0].time, ht::statisticsFileBytes(rows));
    // Point 2 is stored at 10:30, yet the search ends with the 10:00:40 block, the first of that
    // hour.
    EXPECT_EQ(ReadHourValue(folders, localTime(2024, 3, 5, 10), StationListKind::AI, 2).status, HistoryReadStatus::NoValue);
    // Finding point 1 shows that the first block was reached and read, so the NoValue above comes
    // from the missing record.
    EXPECT_EQ(ReadHourValue(folders, localTime(2024, 3, 5, 10), StationListKind::AI, 1).value, 1.0f);
}

TEST_F(HistoryLookup, DayBlocksByMonthAndDay)
{
    // Written at 00:00:30 on the 2nd of January, February and March; the request for 2 March
    // finds the March block.
    std::vector<ht::StatisticsBlockRow> rows;
    // All three blocks fall on day 2 and hold their month as the value, so a search by day alone
    // would return January's 1.0 for March.
    for (int m = 1; m <= 3; ++m)
        rows.push_back({localTime(2024, m, 2, 0, 0, 30), {{HistoryPointKind::AM, 5, static_cast<float>(m), 0}}});
    write(HistoryFileFamily::Day, rows[0].time, ht::statisticsFileBytes(rows));
    EXPECT_EQ(ReadDayValue(folders, localTime(2024, 3, 2), StationListKind::AM, 5).value, 3.0f);
    // The hour of the request, 17, plays no part in choosing the day's block.
    EXPECT_EQ(ReadDayValue(folders, localTime(2024, 2, 2, 17), StationListKind::AM, 5).value, 2.0f);
    EXPECT_EQ(ReadDayValue(folders, localTime(2024, 3, 3), StationListKind::AM, 5).status, HistoryReadStatus::NoValue);
    EXPECT_EQ(LookupHistoryValue(folders, localTime(2024, 1, 2), HistoryValueSource::DayFile, HistoryPointKind::AM, 5).value,
              1.0f);
    EXPECT_EQ(ReadDayValue(folders, localTime(2025, 1, 2), StationListKind::AM, 5).status, HistoryReadStatus::FileMissing);
}

TEST_F(HistoryLookup, NormalFilesUpToTheMoment)
{
    const std::int32_t t = localTime(2024, 3, 5, 10, 0, 0);
    const ht::NormalBlockRow analog[] = {
        {t, {{HistoryPointKind::AI, 1, 1.0f}, {HistoryPointKind::AO, 1, 5.0f}}},
        {t + 10, {{HistoryPointKind::AI, 1, 2.0f}}},
        {t + 20, {}},
        {t + 30, {{HistoryPointKind::AI, 1, 3.0f}}},
    };
    Bytes bytes = ht::normalFileBytes(NormalFileKind::Analog, analog);
    // Four bytes of time, a whole kind and half of a number: the record breaks off before its
    // value and there is no end mark. Lookups that read this far must still answer from the blocks
    // before it.
    const Bytes torn = {0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0x01};
    bytes.insert(bytes.end(), torn.begin(), torn.end()); // a block being appended
    write(HistoryFileFamily::NormalAnalog, t, bytes);
    const ht::NormalBlockRow digital[] = {{t, {{HistoryPointKind::DI, 1, 0.0f}}}, {t + 5, {{HistoryPointKind::DI, 1, 1.0f}}}};
    write(HistoryFileFamily::NormalDigital, t, ht::normalFileBytes(NormalFileKind::Digital, digital));

    struct Case {
        std::int32_t at;
        HistoryPointKind kind;
        std::int32_t number;
        HistoryReadStatus status;
        float value;
    };
    // The answer is the last value stored at or before the moment. At t + 15 the block of t + 10
    // gives 2.0, as 3.0 comes only at t + 30. AO 1 stands only in the first block, so at t + 25
    // its 5.0 is carried over two blocks without it. The request at t + 3599, the hour's last
    // second, runs into the torn tail and still gets 3.0.
    const Case cases[] = {
        {t, HistoryPointKind::AI, 1, HistoryReadStatus::Found, 1.0f},
        {t + 15, HistoryPointKind::AI, 1, HistoryReadStatus::Found, 2.0f},
        {t + 3599, HistoryPointKind::AI, 1, HistoryReadStatus::Found, 3.0f},
        {t + 25, HistoryPointKind::AO, 1, HistoryReadStatus::Found, 5.0f},
        {t + 25, HistoryPointKind::RT, 1, HistoryReadStatus::NoValue, 0.0f},
        {t + 4, HistoryPointKind::DI, 1, HistoryReadStatus::Found, 0.0f},
        {t + 6, HistoryPointKind::DI, 1, HistoryReadStatus::Found, 1.0f},
        {t - 1, HistoryPointKind::AI, 1, HistoryReadStatus::FileMissing, 0.0f}, // the hour before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at - t);
        const HistoryValue v = LookupHistoryValue(folders, c.at, HistoryValueSource::NormalFiles, c.kind, c.number);
        EXPECT_EQ(v.status, c.status);
        EXPECT_EQ(v.value, c.value);
    }
}
