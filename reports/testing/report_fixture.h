// A program folder for report builds: the history station's address in Parvek.def, hour files of
// April 2005 and its neighbours and the day file of 2005 with values that tell their moment, three
// points of the three sorts, and an environment that records the workbook and the messages.
//
// Hour blocks are stamped hh:00:30 of day d; the AI point 1 holds d x 100 + h and the DI point 2
// the count h. Day blocks are stamped 00:00:30 of month m, day d; AI point 1 holds m x 100 + d and
// DI point 2 the count d.
#pragma once

#include "history/testing/history_builders.h"
#include "reports/build/report_builder.h"
#include "reports/testing/recording_spreadsheet.h"

#include <memory>

namespace dcs::reports::testing {

inline constexpr std::int32_t kAnalogPoint = 1;
inline constexpr std::int32_t kDigitalPoint = 2;

class ReportFolder {
public:
    explicit ReportFolder(const std::string& tag, const std::string& stationAddress = "127.0.0.1");

    const std::filesystem::path& home() const { return m_home.path(); }
    history::HistoryFolders folders() const { return history::HistoryFolders(m_home.path()); }
    // Hour files of March to May 2005, the day file of 2005.
    void writeHistoryFiles() const;

    // An environment whose spreadsheet records into `record` and whose computer has `local`.
    ReportEnvironment environment(std::shared_ptr<SpreadsheetRecord> record, RecordingLog& log,
                                  std::optional<std::string> local) const;

private:
    history::testing::ScopedTimeZone m_utc{"UTC0"};
    history::testing::TemporaryFolder m_home;
};

// The hour files of March to May 2005 and the day file of 2005 (as ReportFolder::writeHistoryFiles)
// in the history folders of another program folder.
void writeReportHistoryFiles(const history::HistoryFolders& folders);

// The three points: "AI01" (AI 1), "DI02" (DI 2), "TM03" (TM 3, which has no statistics).
template <class Form>
void addThreePoints(Form& form)
{
    form.AddPoint("AI01", "主汽温度", "℃", kAnalogPoint, 0);
    form.AddPoint("DI02", "给水泵", "", kDigitalPoint, 4);
    form.AddPoint("TM03", "时间", "s", 3, 8);
}

} // namespace dcs::reports::testing
