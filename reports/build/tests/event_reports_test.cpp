// The SOE and system-event reports against the recording spreadsheet, on files composed by hand:
// duplicates, time order, layouts of the per-row counts, long and damaged files; the split of the
// event lines, the month's file, read-only files.
#include "reports/build/soe_report.h"
#include "reports/build/system_event_report.h"
#include "reports/testing/event_files.h"
#include "reports/testing/report_fixture.h"
#include "platform/file/file.h"
#include "platform/text/text.h"
#include "pointdb/point_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace dcs;
using namespace dcs::reports;
using namespace dcs::reports::testing;
namespace ht = dcs::history::testing;
using history::StationListKind;


// Builds SOE and system-event reports from event files composed in each test and compares the
// cells, calls and messages they leave behind. The constructor puts a station database into a
// scratch folder. A test then writes its event file, fills in a form and hands it to build, which
// returns the record of what reached the spreadsheet. The event file has to be in place before
// build runs, and messages of successive builds gather in the one log member. GoogleTest makes a
// new fixture for each test, so folder and log start fresh.
class EventReports : public ::testing::Test {
protected:
    EventReports()
    {
        // Number 12 occurs three times on purpose. An event numbered 12 has to find DI012: the AI
        // point of that number is passed over, and of the two DI points the first one counts.
        const ht::StationPoint points[] = {
            {StationListKind::DI, 11, "DI011", "一号给水泵"},
            {StationListKind::AI, 12, "AI012", "不是开入"},
            {StationListKind::DI, 12, "DI012", "二号给水泵"},
            {StationListKind::DI, 12, "DI012B", "同号的第二个"},
        };
        ht::writeStationDatabase(folder.home(), ht::stationDatabase(points));
    }

    std::shared_ptr<SpreadsheetRecord> build(const CForm& form)
    {
        auto record = std::make_shared<SpreadsheetRecord>();
        ReportBuilder builder(folder.environment(record, log, "10.0.0.1"));
        form.BuildReport(builder);
        return record;
    }
    CSoeForm soe(std::int32_t perRow) const
    {
        CSoeForm f;
        f.m_strTemplate = "SOE";
        // 3661 s is 1 h + 1 min + 1 s. The file is named by day alone, so the time of day must not
        // change which file is read.
        f.m_tDate = CTime{day + 3661}; // 01:01:01, as the dialog stores it
        f.m_nPerRow = perRow;
        f.m_nStartRow = 2;
        f.m_nStartCol = 3;
        return f;
    }
    void writeSoe(const std::vector<SoeEvent>& events) const
    {
        writeSoeFile(folder.home(), day, soeFileBytes(events));
    }

    // Members are initialised in the order they are declared, so day and ten are worked out once
    // folder exists. Keep folder first.
    ReportFolder folder{"tabulo_events"}; // read in UTC
    RecordingLog log;
    const std::int32_t day = ht::localTime(2005, 4, 2);
    // In UTC this is day + 36000.
    const std::int32_t ten = ht::localTime(2005, 4, 2, 10);
};

TEST_F(EventReports, FixtureBytesAndSoeTimeTexts)
{
    // An event takes 12 bytes without padding, low byte first: a 32-bit number, a 16-bit state,
    // the 32-bit time and 16-bit milliseconds. State -2 becomes FE FF, and 999 = 0x03E7 becomes E7
    // 03.
    const SoeEvent e{0x01020304, -2, 0x0A0B0C0D, 999};
    EXPECT_EQ(soeFileBytes(std::vector<SoeEvent>{e}),
              (Bytes{0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0x0D, 0x0C, 0x0B, 0x0A, 0xE7, 0x03}));
    EXPECT_EQ(soeFilePath(folder.home(), day + 3661).filename(), "050402.soe");
    // An operator station's line in GBK with CR LF.
    const std::string line = systemEventLine(ht::localTime(2003, 5, 12, 14, 23, 45), "第3页");
    EXPECT_EQ(line, "2003年05月12日14:23:45 第3页");
    // The literal is broken after each hex escape that a digit follows. A hex escape takes in as
    // many hex digits as it finds, so "\xEA" joined to "05" would be read as one number.
    const std::string stamp = "2003\xC4\xEA" "05\xD4\xC2" "12\xC8\xD5" "14:23:45 \xB5\xDA" "3\xD2\xB3\r\n";
    EXPECT_EQ(systemEventFileBytes({line}), Bytes(stamp.begin(), stamp.end()));
    // Seconds are printed without a leading zero, milliseconds with three digits: 5 s and 250 ms
    // give "5.250", 45 s and 7 ms give "45.007".
    EXPECT_EQ(soeTimeText(ten + 5, 250), "2005-04-02,10:00:5.250");
    EXPECT_EQ(soeTimeText(ten + 45, 7), "2005-04-02,10:00:45.007");
    EXPECT_EQ(soeTimeText(ten + 59, 0), "2005-04-02,10:00:59.000");
}

TEST_F(EventReports, SoeDuplicatesDroppedTimeOrderTwoPerRow)
{
    // Number, second and millisecond together identify an event; the state does not. The first one
    // in the file is kept, so point 11 shows state 1 and point 12 state 0. Sorting by second, then
    // millisecond, gives 99, 12, 11.
    writeSoe({
        {11, 1, ten + 1, 500},
        {12, 0, ten + 1, 200},
        {11, 0, ten + 1, 500}, // the same event again with another state: dropped
        {99, 1, ten, 900},     // no DI record has the number
        {12, 1, ten + 1, 200}, // dropped as well
    });
    const auto r = build(soe(2));
    // An event fills four cells: time, name, description, state. With two per row, event e starts
    // at row 2 + e / 2 and column 3 + 4 * (e % 2), so the third one is at row 3, column 3. The
    // unknown number 99 still gets its time and state, with empty texts between them.
    const SheetCells expected = {
        {{2, 3}, textCell("2005-04-02,10:00:0.900")}, {{2, 4}, textCell("")}, {{2, 5}, textCell("")}, {{2, 6}, std::int32_t(1)},
        {{2, 7}, textCell("2005-04-02,10:00:1.200")}, {{2, 8}, textCell("DI012")}, {{2, 9}, textCell("二号给水泵")},
        {{2, 10}, std::int32_t(0)},
        {{3, 3}, textCell("2005-04-02,10:00:1.500")}, {{3, 4}, textCell("DI011")}, {{3, 5}, textCell("一号给水泵")},
        {{3, 6}, std::int32_t(1)},
    };
    EXPECT_EQ(r->cells, expected);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"Workbooks", "Add SOE", "Worksheets", "Item sheet1", "Cells",
                                                  "Saved 1", "Visible 1"}));
    EXPECT_TRUE(log.messages().empty());
}

TEST_F(EventReports, SoePerRowZeroStartsOneRowBelow)
{
    // Same point and same second, but the milliseconds differ, so none of the three is a
    // duplicate.
    writeSoe({{11, 1, ten, 0}, {11, 0, ten, 1}, {11, 1, ten, 2}});
    const auto r = build(soe(0));
    // Zero per row prints one event a row, from row 3 although the start row is 2. Nothing may be
    // in column 7, where a second event of the row would begin.
    for (int e = 0; e < 3; ++e) {
        EXPECT_EQ(std::get<std::string>(r->cells.at({3 + e, 3})), "2005-04-02,10:00:0.00" + std::to_string(e));
        EXPECT_EQ(r->cells.count({3 + e, 7}), 0u);
    }
    EXPECT_EQ(r->cells.count({2, 3}), 0u);
    EXPECT_EQ(r->cells.size(), 12u);
}

TEST_F(EventReports, SoeSevenHundredEventsAndADamagedTail)
{
    std::vector<SoeEvent> events;
    // Written latest first, so the sheet is right only if the events are sorted. Event i is at i /
    // 10 seconds and i % 10 * 100 ms: i = 699 gives 69 s and 900 ms, which is 10:01:9.900 in row 2
    // + 699 = 701.
    for (int i = 699; i >= 0; --i)
        events.push_back({11, std::int16_t(i % 2), ten + i / 10, std::int16_t(i % 10 * 100)});
    Bytes bytes = soeFileBytes(events);
    // Five bytes are less than a 12-byte event. The 700 whole events before them are still
    // printed, and the message gives the number of bytes left over.
    bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
    writeSoeFile(folder.home(), day, bytes);
    const auto r = build(soe(1));
    EXPECT_EQ(r->cells.size(), 700u * 4);
    EXPECT_EQ(std::get<std::string>(r->cells.at({2, 3})), "2005-04-02,10:00:0.000");
    EXPECT_EQ(std::get<std::string>(r->cells.at({701, 3})), "2005-04-02,10:01:9.900");
    EXPECT_TRUE(r->visible);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_NE(log.texts()[0].find(" 5 个字节"), std::string::npos) << log.texts()[0];
}

TEST_F(EventReports, SoeEmptyAndMissingFiles)
{
    writeSoe({});
    // An empty file is a day without events: the workbook is shown with no cells and no message.
    // Only a missing file keeps it hidden, and the log compared below holds that one message
    // alone.
    const auto empty = build(soe(2));
    EXPECT_TRUE(empty->cells.empty());
    EXPECT_TRUE(empty->visible);

    CSoeForm other = soe(2);
    other.m_tDate = CTime{day + 86400};
    const auto missing = build(other);
    EXPECT_FALSE(missing->visible);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{kSoeFileMissing}));
}

// A station database that is missing or cannot be read is told naming the file, in Chinese; no
// workbook is opened.
TEST_F(EventReports, SoeStationDatabaseMissingOrUnreadable)
{
    writeSoe({{11, 1, ten, 0}});
    const std::filesystem::path rdb = pointDatabasePath(folder.home());
    // Read before the loop, since the rows remove or overwrite this very file and the last one
    // needs the first half of the good bytes.
    const Bytes whole = readFile(rdb);
    const std::string damaged = "测点数据库不能读取：点数据库文件" + rdb.string() + "不完整或已损坏，不能读取。";
    const struct {
        const char* what;
        std::optional<Bytes> bytes; // nothing: no file
        std::string message;
    } rows[] = {
        {"missing", std::nullopt, "测点数据库不能读取：找不到点数据库文件" + rdb.string() + "。"},
        {"empty", Bytes{}, damaged},
        {"cut short", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)), damaged},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.bytes)
            writeFileAtomic(rdb, *row.bytes);
        else
            std::filesystem::remove(rdb);
        // A log for each row, so that the comparison also proves there was exactly one message.
        RecordingLog told;
        auto record = std::make_shared<SpreadsheetRecord>();
        ReportBuilder builder(folder.environment(record, told, "10.0.0.1"));
        soe(1).BuildReport(builder);
        EXPECT_FALSE(record->visible);
        EXPECT_TRUE(record->cells.empty());
        EXPECT_EQ(told.texts(), std::vector<std::string>{row.message});
    }
}

TEST_F(EventReports, SystemEventLinesSplitAtTheFirstBlank)
{
    const std::string gbkLine = utf8ToGbk("2003年05月12日14:23:45 第3页第2模块 已下装\r\n");
    struct Case {
        const char* what;
        std::string bytes; // GBK
        std::vector<SystemEventLine> lines;
    };
    // The blank stays at the head of the second part, and CR LF becomes a single LF at its end.
    // Without a blank the whole line is the first part and the line end is dropped. A last line
    // without a line end gets none added.
    const Case cases[] = {
        {"operator station line", gbkLine, {{"2003年05月12日14:23:45", " 第3页第2模块 已下装\n"}}},
        {"no blank", utf8ToGbk("无空格的行\r\n下一行 x"), {{"无空格的行", ""}, {"下一行", " x"}}},
        {"lone carriage return kept", "a b\rc\n", {{"a", " b\rc\n"}}},
        {"empty line", "\r\n", {{"", ""}}},
        {"long line read whole", std::string(3000, 'x') + " y\n", {{std::string(3000, 'x'), " y\n"}}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readSystemEventLines(ByteView(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size())),
                  c.lines)
            << c.what;
}

TEST_F(EventReports, SystemEventsFiveLinesTwoPerRowFromTheMonthsFile)
{
    const std::int32_t may = ht::localTime(2003, 5, 12, 14, 23, 45);
    std::vector<std::string> lines;
    for (int i = 0; i < 5; ++i)
        lines.push_back(systemEventLine(may + i, "第" + std::to_string(i + 1) + "页第2模块"));
    const auto file = writeSystemEventFile(folder.home(), may, systemEventFileBytes(lines));
    EXPECT_EQ(file.filename(), "200305.evt");
    // The last second and the first midnight of May lead to the same file, since its name holds
    // only year and month.
    EXPECT_EQ(systemEventFilePath(folder.home(), ht::localTime(2003, 5, 31, 23, 59, 59)), file);
    EXPECT_EQ(systemEventFilePath(folder.home(), ht::localTime(2003, 5, 1)), file);
    // The file is read-only: it is read all the same.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);

    CSystemForm f;
    f.m_strTemplate = "系统事件";
    // The events are of the 12th and the form asks for the 20th. All five must still appear, as
    // the report covers the whole month's file.
    f.m_tDate = CTime{ht::localTime(2003, 5, 20, 1, 1, 1)};
    f.m_nPerRow = 2;
    f.m_nStartRow = 3;
    f.m_nStartCol = 2;
    const auto r = build(f);
    SheetCells expected;
    // An event takes two cells here, so the fifth, e = 4, goes to row 3 + 4 / 2 = 5, column 2. The
    // seconds run from 45 to 49, which is why only the last digit is computed.
    for (int e = 0; e < 5; ++e) {
        const int row = 3 + e / 2;
        const int col = 2 + 2 * (e % 2);
        expected[{row, col}] = "2003年05月12日14:23:4" + std::to_string(5 + e);
        expected[{row, col + 1}] = " 第" + std::to_string(e + 1) + "页第2模块\n";
    }
    EXPECT_EQ(r->cells, expected);
    EXPECT_TRUE(r->visible);

    // Zero per row counts as one; a month without a file ends the build without a word.
    f.m_nPerRow = 0;
    // One event a row puts the fifth into row 3 + 4 = 7. Unlike the SOE report, zero does not move
    // the start row down.
    EXPECT_EQ(std::get<std::string>(build(f)->cells.at({7, 3})), " 第5页第2模块\n");
    f.m_tDate = CTime{ht::localTime(2003, 6, 1, 1, 1, 1)};
    const auto none = build(f);
    EXPECT_FALSE(none->visible);
    EXPECT_TRUE(log.messages().empty());
}
