// The program folder of the report builder tests.
#include "reports/testing/report_fixture.h"

#include "history/calendar/report_moments.h"

namespace dcs::reports::testing {

namespace ht = dcs::history::testing;
using history::HistoryFileFamily;
using history::HistoryPointKind;
using history::StatisticsRecord;

ReportFolder::ReportFolder(const std::string& tag, const std::string& stationAddress) : m_home(tag)
{
    ht::DefinitionsBuilder().address(stationAddress).write(m_home.path());
}

void ReportFolder::writeHistoryFiles() const { writeReportHistoryFiles(folders()); }

void writeReportHistoryFiles(const history::HistoryFolders& f)
{
    for (const int month : {3, 4, 5}) {
        std::vector<ht::StatisticsBlockRow> blocks;
        for (int day = 1; day <= history::reportMonthLength(month); ++day)
            for (int hour = 0; hour < 24; ++hour)
                blocks.push_back({ht::localTime(2005, month, day, hour, 0, 30),
                                  {StatisticsRecord{HistoryPointKind::AI, kAnalogPoint, float(day * 100 + hour), 0},
                                   StatisticsRecord{HistoryPointKind::DI, kDigitalPoint, 0, std::int16_t(hour)}}});
        ht::writeHistoryFile(f, HistoryFileFamily::Hour, blocks[0].time, ht::statisticsFileBytes(blocks));
    }
    std::vector<ht::StatisticsBlockRow> days;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= history::reportMonthLength(month); ++day)
            days.push_back({ht::localTime(2005, month, day, 0, 0, 30),
                            {StatisticsRecord{HistoryPointKind::AI, kAnalogPoint, float(month * 100 + day), 0},
                             StatisticsRecord{HistoryPointKind::DI, kDigitalPoint, 0, std::int16_t(day)}}});
    ht::writeHistoryFile(f, HistoryFileFamily::Day, days[0].time, ht::statisticsFileBytes(days));
}

void writeInstantHourFiles(const history::HistoryFolders& folders)
{
    using history::NormalRecord;
    const std::int32_t ten = ht::localTime(2005, 4, 2, 10);
    std::vector<ht::NormalBlockRow> analog, digital;
    for (int k = 0; k < 3; ++k) {
        analog.push_back({ten + 10 * k, {NormalRecord{HistoryPointKind::AI, kAnalogPoint, 1.5f + float(k)}}});
        digital.push_back({ten + 10 * k, {NormalRecord{HistoryPointKind::DI, kDigitalPoint, k ? 1.0f : 0.0f}}});
    }
    ht::writeHistoryFile(folders, HistoryFileFamily::NormalAnalog, ten,
                         ht::normalFileBytes(history::NormalFileKind::Analog, analog));
    ht::writeHistoryFile(folders, HistoryFileFamily::NormalDigital, ten,
                         ht::normalFileBytes(history::NormalFileKind::Digital, digital));
}

CCurrentForm instantForm(int n)
{
    CCurrentForm f;
    f.m_nPerRow = 3;
    for (int i = 0; i < n; ++i) {
        if (i == 5)
            f.AddPoint("GONE", "已删除", "", 77, -1);
        else
            f.AddPoint("P" + std::to_string(i), "", "", i % 2 ? kDigitalPoint : kAnalogPoint, i % 2 ? 4 : 0);
    }
    return f;
}

void writeRecallDay(const std::filesystem::path& programFolder, const std::string& address)
{
    ht::DefinitionsBuilder b;
    b.address(address);
    b.recall({1, "其他组", {{"DI09"}}, {{"AI09", HistoryPointKind::AI, 10, 3, 3}}});
    b.recall({3, "一号追忆", {{"DI01"}},
              {{"AI01", HistoryPointKind::AI, 10, 2, 3}, {"DI02", HistoryPointKind::DI, 10, 1, 1}}});
    b.write(programFolder);
    const history::HistoryDefinitions defs = b.build();
    const std::int32_t t = ht::localTime(2005, 4, 2, 14, 23, 45);
    const std::vector<ht::RecallRecordRow> rows = {
        {1, t - 100, {{9, 9, 9, 9, 9, 9}}},
        {3, t, {{1.5f, 2.5f, 3.5f, 4.5f, 5.5f}, {1, 0}}},
        {3, t + 60, {{6, 7, 8, 9, 10}, {0, 1}}},
        {1, t + 200, {{9, 9, 9, 9, 9, 9}}},
        {3, t + 300, {{11, 12, 13, 14, 15}, {1, 1}}},
    };
    ht::writeHistoryFile(history::HistoryFolders(programFolder), HistoryFileFamily::Recall, t,
                         ht::recallFileBytes(defs, rows));
}

ReportEnvironment ReportFolder::environment(std::shared_ptr<SpreadsheetRecord> record, RecordingLog& log,
                                            std::optional<std::string> local) const
{
    ReportEnvironment env;
    env.programFolder = m_home.path();
    env.log = &log;
    env.spreadsheet = [record](const CForm&) -> std::unique_ptr<ISpreadsheet> {
        return std::make_unique<RecordingSpreadsheet>(record);
    };
    env.localAddress = [local] { return local; };
    env.localAddresses = [] { return std::optional<std::vector<std::uint32_t>>(std::vector<std::uint32_t>{kLoopback}); };
    env.replyTimeout = std::chrono::milliseconds(10000);
    return env;
}

} // namespace dcs::reports::testing
