// The instant report on the local road against the recording spreadsheet: the cell layout, the
// value of the last block at or before the present moment, points without values, and the "HR5"
// request against bytes composed by hand.
#include "reports/build/instant_report.h"
#include "reports/testing/report_fixture.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::reports;
using namespace dcs::reports::testing;
namespace ht = dcs::history::testing;
using history::HistoryFileFamily;
using history::HistoryPointKind;
using history::NormalFileKind;
using history::NormalRecord;


// Builds the instant report from hour files written by the constructor, with a clock set by the
// test, and compares the cells with the values those files hold. The constructor writes one analog
// and one digital file for the hour from 10:00. A test fills a form with points and calls build
// with the moment to be taken as the present, and the values come from the blocks up to then. The
// last test needs no files: it checks the request bytes meant for the history service.
class InstantReports : public ::testing::Test {
protected:
    InstantReports()
    {
        // Analog point 1 at 10:00:00, :10 and :20 (1.5, 2.5, 3.5), point 7 only at :00; the digital
        // point 2 set at :10; a block without point 1 at :12.
        const std::vector<ht::NormalBlockRow> analog = {
            {kTen, {NormalRecord{HistoryPointKind::AI, 1, 1.5f}, NormalRecord{HistoryPointKind::AM, 7, -4.75f}}},
            {kTen + 10, {NormalRecord{HistoryPointKind::AI, 1, 2.5f}}},
            {kTen + 12, {NormalRecord{HistoryPointKind::AM, 7, 9.0f}}},
            {kTen + 20, {NormalRecord{HistoryPointKind::AI, 1, 3.5f}}},
        };
        const std::vector<ht::NormalBlockRow> digital = {
            {kTen, {NormalRecord{HistoryPointKind::DI, 2, 0}}},
            {kTen + 10, {NormalRecord{HistoryPointKind::DI, 2, 1}}},
        };
        ht::writeHistoryFile(folder.folders(), HistoryFileFamily::NormalAnalog, kTen,
                             ht::normalFileBytes(NormalFileKind::Analog, analog));
        ht::writeHistoryFile(folder.folders(), HistoryFileFamily::NormalDigital, kTen,
                             ht::normalFileBytes(NormalFileKind::Digital, digital));
    }

    std::shared_ptr<SpreadsheetRecord> build(const CCurrentForm& form, std::int32_t now)
    {
        auto record = std::make_shared<SpreadsheetRecord>();
        ReportEnvironment env = folder.environment(record, log, "10.0.0.1");
        // A fixed clock in place of the real one, so which block is the latest depends only on the
        // test's argument.
        env.now = [now] { return now; };
        ReportBuilder builder(env);
        form.BuildReport(builder);
        return record;
    }

    ReportFolder folder{"tabulo_instant"}; // read in UTC
    // Initialised after folder and before the constructor body, which uses it for the block times
    // and for the hour of both files.
    const std::int32_t kTen = ht::localTime(2005, 4, 2, 10);
    RecordingLog log;
};

TEST_F(InstantReports, FivePointsTwoPerRow)
{
    CCurrentForm f;
    f.m_strTemplate = "即时";
    f.m_nStartRow = 4;
    f.m_nStartCol = 3;
    // The last two arguments are the point number and the kind code: 0 goes with AI, 4 with DI and
    // 6 with AM, matching the records in the files.
    f.AddPoint("AI01", "主汽温度", "℃", 1, 0);
    f.AddPoint("DI02", "给水泵", "", 2, 4);
    f.AddPoint("AM07", "负荷", "MW", 7, 6);
    f.AddPoint("AI09", "无记录", "m", 9, 0);
    f.AddPoint("DI02", "给水泵", "", 2, 4);
    // At :15 the newest analog block is the one at :12, which holds only point 7. Point 7
    // therefore shows 9.0, while point 1 falls back to its value 2.5 of :10. The search goes on
    // past blocks that lack the point.
    const auto r = build(f, kTen + 15);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"Workbooks", "Add 即时", "Worksheets", "Item sheet1", "Cells",
                                                  "Saved 1", "Visible 1"}));
    // Point i starts at row 4 + i / 2 and column 3 + 4 * (i % 2), so the fourth is at row 5,
    // column 7. Point 9 has no record in the file and shows 0.0, not an empty cell. Digital values
    // are integers, and a point listed twice is printed twice.
    const SheetCells expected = {
        {{4, 3}, textCell("AI01")}, {{4, 4}, textCell("主汽温度")}, {{4, 5}, 2.5f},            {{4, 6}, textCell("℃")},
        {{4, 7}, textCell("DI02")}, {{4, 8}, textCell("给水泵")},   {{4, 9}, std::int32_t(1)}, {{4, 10}, textCell("")},
        {{5, 3}, textCell("AM07")}, {{5, 4}, textCell("负荷")},     {{5, 5}, 9.0f},            {{5, 6}, textCell("MW")},
        {{5, 7}, textCell("AI09")}, {{5, 8}, textCell("无记录")},   {{5, 9}, 0.0f},            {{5, 10}, textCell("m")},
        {{6, 3}, textCell("DI02")}, {{6, 4}, textCell("给水泵")},   {{6, 5}, std::int32_t(1)}, {{6, 6}, textCell("")},
    };
    EXPECT_EQ(r->cells, expected);
    EXPECT_TRUE(log.messages().empty());
}

TEST_F(InstantReports, TheLastBlockAtOrBeforeThePresentMoment)
{
    struct Case {
        std::int32_t now;
        float analog;
        std::int32_t digital;
    };
    // A block counts from its own second on: at +9 the values of :00 still hold, at +10 those of
    // :10 do. +3599 is the last second covered by this hour's file.
    const Case cases[] = {
        {kTen, 1.5f, 0}, {kTen + 9, 1.5f, 0}, {kTen + 10, 2.5f, 1}, {kTen + 15, 2.5f, 1}, {kTen + 3599, 3.5f, 1},
    };
    for (const Case& c : cases) {
        CCurrentForm f;
        f.AddPoint("AI01", "", "", 1, 0);
        f.AddPoint("DI02", "", "", 2, 4);
        const auto r = build(f, c.now);
        EXPECT_EQ(std::get<float>(r->cells.at({1, 3})), c.analog) << c.now - kTen;
        // The second point starts four columns after the first, so its value is in column 1 + 4 +
        // 2 = 7.
        EXPECT_EQ(std::get<std::int32_t>(r->cells.at({1, 7})), c.digital) << c.now - kTen;
    }
    EXPECT_EQ(ReadNormalValue(folder.folders(), kTen + 15, 0, 1).value, 2.5f);
    // One second before ten belongs to the hour from nine, which has no file.
    EXPECT_EQ(ReadNormalValue(folder.folders(), kTen - 1, 0, 1).status, history::HistoryReadStatus::FileMissing);
}

TEST_F(InstantReports, PointsWithoutValuesKeepTheirNeighboursValues)
{
    CCurrentForm f;
    f.m_nPerRow = 0; // counts as 1
    f.AddPoint("AI01", "", "", 1, 0);
    // With kind -1 the point keeps its row and its texts but gets no value cell. The TM point
    // after it is treated likewise.
    f.AddPoint("GONE", "已删除", "", 5, -1);
    f.AddPoint("TM03", "时间", "s", 3, 8);
    f.AddPoint("DI02", "", "", 2, 4);
    const auto r = build(f, kTen + 15);
    EXPECT_EQ(std::get<float>(r->cells.at({1, 3})), 2.5f);
    EXPECT_EQ(std::get<std::string>(r->cells.at({2, 2})), "已删除");
    EXPECT_EQ(r->cells.count({2, 3}), 0u);
    EXPECT_EQ(r->cells.count({3, 3}), 0u);
    EXPECT_EQ(std::get<std::string>(r->cells.at({3, 4})), "s");
    // The digital point is fourth in the list but only second among those with values. It must get
    // its own value, not one shifted by the two points skipped.
    EXPECT_EQ(std::get<std::int32_t>(r->cells.at({4, 3})), 1);
}

TEST_F(InstantReports, NoHourFileLeavesTheValuesEmptyAndSaysSo)
{
    CCurrentForm f;
    f.AddPoint("AI01", "", "", 1, 0);
    // 11:00:00 falls into an hour without a file. The value cell is left out altogether, unlike
    // the 0.0 of a point that is missing from an existing file.
    const auto r = build(f, kTen + 3600);
    EXPECT_EQ(r->cells.count({1, 3}), 0u);
    EXPECT_EQ(std::get<std::string>(r->cells.at({1, 1})), "AI01");
    EXPECT_TRUE(r->visible);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{kNormalFileMissing}));

    // Without points the template is shown with nothing in it.
    const auto empty = build(CCurrentForm{}, kTen + 3600);
    EXPECT_TRUE(empty->cells.empty());
    EXPECT_TRUE(empty->visible);
}

TEST(InstantRequest, BytesComposedByHand)
{
    const auto i32 = [](std::int32_t v) { return Bytes{std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)}; };
    CCurrentForm f;
    Bytes none;
    protocol::encodeHistoryRequest(none, instantRequest(f, 1112436015));
    // Without points the request is the three letters, the time and a count of zero: 11 bytes,
    // numbers low byte first.
    EXPECT_EQ(none, ht::cat({{'H', 'R', '5'}, i32(1112436015), i32(0)}));

    f.AddPoint("A", "", "", 300, 0);
    f.AddPoint("G", "", "", 0, -1);
    Bytes two;
    protocol::encodeHistoryRequest(two, instantRequest(f, 7));
    // Each point is sent as kind, then number, the reverse of the order in AddPoint. The point of
    // kind -1 is sent and counted too, which makes 3 + 4 + 4 + 2 * 8 = 27 bytes.
    EXPECT_EQ(two, ht::cat({{'H', 'R', '5'}, i32(7), i32(2), i32(0), i32(300), i32(-1), i32(0)}));
    EXPECT_EQ(two.size(), 27u);
}
