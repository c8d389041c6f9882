// The program folder of the report builder tests.
#include "reports/testing/report_fixture.h"

#include "history/calendar/report_moments.h"

namespace dcs::reports::testing {

namespace ht = dcs::history::testing;
using history::HistoryFileFamily;
using history::HistoryPointKind;
using history::StatisticsRecord;

// Sets up a throwaway program folder for report tests. The constructor writes the definitions with
// the station's address; the history files are added only when a test asks for them. They come
// from writeReportHistoryFiles, which also serves the folders of another program folder.
// environment() then points a report build at this folder and sends its workbook and messages to
// the test's own record and log.
ReportFolder::ReportFolder(const std::string& tag, const std::string& stationAddress) : m_home(tag)
{
    ht::DefinitionsBuilder().address(stationAddress).write(m_home.path());
}

void ReportFolder::writeHistoryFiles() const { writeReportHistoryFiles(folders()); }

void writeReportHistoryFiles(const history::HistoryFolders& f)
{
    for (const int month : {3, 4, 5}) {
        std::vector<ht::StatisticsBlockRow> blocks;
        // The month is not part of the value: day 5 at 07:00:30 gives AI 5 x 100 + 7 = 507 and DI
        // 7 in each of the three files.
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

ReportEnvironment ReportFolder::environment(std::shared_ptr<SpreadsheetRecord> record, RecordingLog& log,
                                            std::optional<std::string> local) const
{
    ReportEnvironment env;
    env.programFolder = m_home.path();
    // Only the address is kept, so the log must outlive the environment.
    env.log = &log;
    // The function holds a share of the record, and each workbook it makes writes into that same
    // record.
    env.spreadsheet = [record](const CForm&) -> std::unique_ptr<ISpreadsheet> {
        return std::make_unique<RecordingSpreadsheet>(record);
    };
    env.localAddress = [local] { return local; };
    env.localAddresses = [] { return std::optional<std::vector<std::uint32_t>>(std::vector<std::uint32_t>{kLoopback}); };
    env.replyTimeout = std::chrono::milliseconds(10000);
    return env;
}

} // namespace dcs::reports::testing
