// The periodic reports against the recording spreadsheet on the local road: the cell layouts of
// both modes, the moments, row counts and labels of the four kinds, digital values as integers,
// and the faults of missing files and zero settings.
#include "reports/build/history_station.h"
#include "reports/build/periodic_report.h"
#include "reports/testing/report_fixture.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::reports;
using namespace dcs::reports::testing;
namespace ht = dcs::history::testing;

namespace {

using Cells = std::map<std::pair<std::int32_t, std::int32_t>, CellValue>;

CellValue text(const char* s) { return std::string(s); }


CReliefForm newShift()
{
    CReliefForm f;
    f.m_strTemplate = "值报";
    f.m_nStartRow = 3;
    f.m_nStartCol = 2;
    f.m_tDate = CTime{ht::localTime(2005, 4, 2)};
    addThreePoints(f);
    return f;
}

} // namespace

class PeriodicReports : public ::testing::Test {
protected:
    PeriodicReports() { folder.writeHistoryFiles(); }

    // Builds on the local road (this computer "10.0.0.1", the history station "127.0.0.1").
    std::shared_ptr<SpreadsheetRecord> build(const CForm& form)
    {
        auto record = std::make_shared<SpreadsheetRecord>();
        ReportBuilder builder(folder.environment(record, log, "10.0.0.1"));
        form.BuildReport(builder);
        return record;
    }
    // The labels in the start column and the AI values three columns right of it.
    static std::vector<std::pair<std::string, float>> rows(const SpreadsheetRecord& r, std::int32_t row,
                                                           std::int32_t col)
    {
        std::vector<std::pair<std::string, float>> out;
        for (; r.cells.count({row, col}); ++row)
            out.emplace_back(std::get<std::string>(r.cells.at({row, col})), std::get<float>(r.cells.at({row, col + 3})));
        return out;
    }

    ReportFolder folder{"tabulo_periodic"};
    RecordingLog log;
};

TEST_F(PeriodicReports, NewShiftDefinitionModeOne)
{
    const CReliefForm f = newShift();
    const auto r = build(f);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"Workbooks", "Add 值报", "Worksheets", "Item sheet1", "Cells",
                                                  "Saved 1", "Visible 1"}));
    Cells expected;
    const int hours[] = {2, 4, 6};
    for (int k = 0; k < 3; ++k) {
        const int row = 3 + k;
        expected[{row, 2}] = std::string(" ") + std::to_string(hours[k]) + ":00:00";
        expected[{row, 3}] = text("AI01");
        expected[{row, 4}] = text("主汽温度");
        expected[{row, 5}] = float(200 + hours[k]);
        expected[{row, 6}] = text("℃");
        expected[{row, 7}] = text("DI02");
        expected[{row, 8}] = text("给水泵");
        expected[{row, 9}] = std::int32_t(hours[k]);
        expected[{row, 10}] = text("");
        expected[{row, 11}] = text("TM03");
        expected[{row, 12}] = text("时间");
        expected[{row, 14}] = text("s"); // no value cell for TM
    }
    EXPECT_EQ(r->cells, expected);
    EXPECT_TRUE(log.messages().empty());
}

TEST_F(PeriodicReports, NewShiftDefinitionModeZeroTwoPerRow)
{
    CReliefForm f = newShift();
    f.m_nDataMode = 0;
    const auto r = build(f);
    const Cells expected = {
        {{3, 2}, text("AI01")}, {{3, 3}, text("主汽温度")}, {{3, 4}, 206.0f}, {{3, 5}, text("℃")},
        {{3, 6}, text("DI02")}, {{3, 7}, text("给水泵")}, {{3, 8}, std::int32_t(6)}, {{3, 9}, text("")},
        {{4, 2}, text("TM03")}, {{4, 3}, text("时间")}, {{4, 5}, text("s")},
    };
    EXPECT_EQ(r->cells, expected);

    // A per-row count below 1 counts as 1: one point a row.
    f.m_nPerRow = 0;
    const auto one = build(f);
    EXPECT_EQ(std::get<std::string>(one->cells.at({5, 2})), "TM03");
}

TEST_F(PeriodicReports, RowsMomentsAndLabelsOfTheFourKinds)
{
    CReliefForm late = newShift();
    late.m_nShiftNo = 4;
    EXPECT_EQ(rows(*build(late), 3, 2),
              (std::vector<std::pair<std::string, float>>{{"20:00:00", 220}, {"22:00:00", 222}, {"24:00:00", 300}}));

    CReliefForm seven = newShift();
    seven.m_nShiftHours = 7;
    EXPECT_EQ(rows(*build(seven), 3, 2).size(), 3u);

    CDayForm day;
    day.m_tDate = CTime{ht::localTime(2005, 4, 2)};
    day.m_nDataInterval = 5;
    addThreePoints(day);
    EXPECT_EQ(rows(*build(day), 1, 1), (std::vector<std::pair<std::string, float>>{
                                           {" 5:00:00", 205}, {"10:00:00", 210}, {"15:00:00", 215}, {"20:00:00", 220},
                                           {"24:00:00", 300}}));
    day.m_nDataInterval = 0; // counts as 1: 24 rows
    EXPECT_EQ(rows(*build(day), 1, 1).size(), 24u);
    day.m_nDataMode = 0; // the next midnight
    EXPECT_EQ(std::get<float>(build(day)->cells.at({1, 3})), 300.0f);

    CMonthForm month;
    month.m_tDate = CTime{ht::localTime(2005, 4, 1)};
    month.m_nDataInterval = 7;
    addThreePoints(month);
    EXPECT_EQ(rows(*build(month), 1, 1),
              (std::vector<std::pair<std::string, float>>{{"2005- 4- 7", 407}, {"2005- 4-14", 414}, {"2005- 4-21", 421},
                                                          {"2005- 4-28", 428}, {"2005- 4-30", 430}}));

    CYearForm year;
    year.m_tDate = CTime{ht::localTime(2005, 1, 1)};
    year.m_nDataInterval = 3;
    addThreePoints(year);
    EXPECT_EQ(rows(*build(year), 1, 1), (std::vector<std::pair<std::string, float>>{
                                            {"2005- 3", 331}, {"2005- 7", 701}, {"2005-10", 1001}, {"2005-12", 1231}}));
    year.m_nDataMode = 0; // 31 January
    EXPECT_EQ(std::get<float>(build(year)->cells.at({1, 3})), 131.0f);
    EXPECT_TRUE(log.messages().empty());
}

TEST_F(PeriodicReports, DigitalValuesAreCutTowardZero)
{
    CDayForm day;
    day.m_nDataMode = 0;
    day.m_nPerRow = 1;
    addThreePoints(day);
    day.AddPoint("DM04", "", "", 4, 7);
    const PeriodicDefinition def = periodicDefinition(day);
    const ValueGrid grid = {{2.5f, 2.9f, 5.0f, -2.9f}};
    SpreadsheetRecord record;
    RecordingSpreadsheet sheet(std::shared_ptr<SpreadsheetRecord>(&record, [](SpreadsheetRecord*) {}));
    WritePeriodicCells(def, {history::ReportMoment{}}, grid, sheet);
    EXPECT_EQ(record.cells.at({1, 3}), CellValue(2.5f));
    EXPECT_EQ(record.cells.at({2, 3}), CellValue(std::int32_t(2)));
    EXPECT_EQ(record.cells.count({3, 3}), 0u);
    EXPECT_EQ(record.cells.at({4, 3}), CellValue(std::int32_t(-2)));
}

TEST_F(PeriodicReports, MissingFilesAndDefinitions)
{
    // A day without an hour file: one message for the build, the value cells empty, the report shown.
    CDayForm day;
    day.m_tDate = CTime{ht::localTime(2006, 4, 2)};
    addThreePoints(day);
    const auto r = build(day);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"不能打开小时记录文件！"}));
    EXPECT_EQ(r->cells.count({1, 4}), 0u);
    EXPECT_EQ(std::get<std::string>(r->cells.at({1, 2})), "AI01");
    EXPECT_TRUE(r->visible);

    // A month without its day file: the same with the day file's message.
    CMonthForm month;
    month.m_tDate = CTime{ht::localTime(2007, 1, 1)};
    addThreePoints(month);
    build(month);
    EXPECT_EQ(log.texts().back(), "不能打开日记录文件！");

    // No Parvek.def: every kind ends with the message, the workbook not shown.
    std::filesystem::remove_all(folder.home() / "Project" / "History");
    CReliefForm shift = newShift();
    CYearForm year;
    for (const CForm* form : std::initializer_list<const CForm*>{&shift, &day, &month, &year}) {
        const auto none = build(*form);
        EXPECT_EQ(log.texts().back(), "不能打开历史库文件！");
        EXPECT_FALSE(none->saved);
        EXPECT_FALSE(none->visible);
    }
}

TEST_F(PeriodicReports, DefinitionsWithoutRowsShowTheTemplateEmpty)
{
    CDayForm day;
    day.m_nDataMode = 2;
    addThreePoints(day);
    const auto r = build(day);
    EXPECT_TRUE(r->cells.empty());
    EXPECT_TRUE(r->visible);

    // A shift of more rows than a month has hours (a damaged list): the same, quickly.
    CReliefForm shift = newShift();
    shift.m_nShiftHours = 2000000000;
    shift.m_nDataInterval = 1;
    const auto s = build(shift);
    EXPECT_TRUE(s->cells.empty());
    EXPECT_TRUE(s->visible);
}

TEST(ReportStation, LastNumberRuleAndThisComputer)
{
    EXPECT_TRUE(TakesLocalPath("10.0.0.5", "192.168.1.5"));
    EXPECT_FALSE(TakesLocalPath("10.0.0.5", "192.168.1.6"));
    EXPECT_FALSE(TakesLocalPath(std::nullopt, "192.168.1.5"));
    // This computer's address is never a loopback address (the host name's 127.0.1.1 on Debian).
    const auto local = thisComputerAddress();
    if (local) {
        EXPECT_NE(local->rfind("127.", 0), 0u) << *local;
    }
    // The reply peers: the station, and loopback only when the station is this computer.
    const std::vector<std::uint32_t> mine{0x0A000005, kLoopback};
    EXPECT_EQ(replyPeers("10.0.0.5", mine), (std::vector<std::uint32_t>{0x0A000005, kLoopback}));
    EXPECT_EQ(replyPeers("10.0.0.6", mine), (std::vector<std::uint32_t>{0x0A000006}));
    EXPECT_EQ(replyPeers("127.0.0.1", mine), (std::vector<std::uint32_t>{kLoopback}));
}
