// What the point chooser reads: its lines of each record list, the point behind a line with its
// number, kind and unit from the station database (or 0, -1 and "" when the point is gone), the
// recall group entries, and a message naming each file that is missing or damaged.
#include "history/testing/history_builders.h"
#include "platform/file/file.h"
#include "pointdb/testing/change_during_load.h"
#include "reports/manage/point_chooser_source.h"

#include <gtest/gtest.h>

namespace dcs::reports {
namespace {

using history::HistoryPointKind;
using history::StatisticCode;
using history::StationListKind;
namespace ht = history::testing;

// Lays out a small project on disk for the tests to read: a history definitions file with three
// record lists and two recall groups, and a station database holding three of the four recorded
// points. ReadPointChooserSource loads both into one source together with its messages, and the
// line, point and group functions then work on that source. The constructor writes both files, so
// a test can read them at once or first damage or remove them.
struct ChooserProject {
    ht::TemporaryFolder home{"tabulo_chooser"};

    ChooserProject()
    {
        ht::DefinitionsBuilder()
            .normal("PT101", HistoryPointKind::AI, 0.01, "主汽压力")
            .normal("GONE", HistoryPointKind::AI, 0.01, "已删除")
            .hour("PT101", HistoryPointKind::AI, StatisticCode{0}, "主汽压力")
            .hour("PMP1", HistoryPointKind::DI, StatisticCode{0}, "给水泵")
            .day("M1", HistoryPointKind::AM, StatisticCode{0}, "计算量")
            .recall({3, "跳闸", {}, {}})
            .recall({12, "", {}, {}})
            .write(home.path());
        const std::vector<ht::StationPoint> points = {{StationListKind::AI, 17, "PT101", "主汽压力"},
                                                      {StationListKind::DI, 40, "PMP1", "给水泵"},
                                                      {StationListKind::AM, 5, "M1", "计算量"}};
        PointDatabase db = ht::stationDatabase(points);
        // Each list holds one point, hence index 0. The AI and AM points carry their unit in
        // m_unit; for the DI point ChoosePoint hands out m_text1 as the unit. These must be set
        // before the database is written.
        db.listDataAI.GetAt(0)->m_unit = "MPa";
        db.listDataDI.GetAt(0)->m_text1 = "运行";
        db.listDataAM.GetAt(0)->m_unit = "t/h";
        ht::writeStationDatabase(home.path(), db);
    }
};

TEST(PointChooserSource, LinesAndPointsOfTheThreeRecordLists)
{
    ChooserProject project;
    const PointChooserSource source = ReadPointChooserSource(project.home.path());
    EXPECT_TRUE(source.messages.empty());
    // GONE is listed although the station database lacks it, because the lines are made from the
    // definitions alone.
    EXPECT_EQ(RecordLines(source.definitions, RecordList::Normal),
              (std::vector<std::string>{"PT101   : 主汽压力", "GONE    : 已删除"}));
    EXPECT_EQ(RecordLines(source.definitions, RecordList::Hour),
              (std::vector<std::string>{"PT101   : 主汽压力", "PMP1    : 给水泵"}));
    EXPECT_EQ(RecordLines(source.definitions, RecordList::Day), std::vector<std::string>{"M1      : 计算量"});
    EXPECT_EQ(RecordListLabel(RecordList::Day), "日记录");

    struct Case {
        RecordList list;
        const char* line;
        std::optional<ChosenPoint> point;
    };
    // A chosen point joins two sources: the record gives name and description, the station
    // database unit, number and list kind (AI 0, DI 4, AM 6). GONE has just the record, so it gets
    // number 0 and kind -1, the values of a free slot in ReportPointList. A line that the given
    // list lacks gives no point, even when another list has it.
    const std::vector<Case> cases = {
        {RecordList::Normal, "PT101   : 主汽压力", ChosenPoint{"PT101", "主汽压力", "MPa", 17, 0}},
        {RecordList::Hour, "PMP1    : 给水泵", ChosenPoint{"PMP1", "给水泵", "运行", 40, 4}},
        {RecordList::Day, "M1      : 计算量", ChosenPoint{"M1", "计算量", "t/h", 5, 6}},
        {RecordList::Normal, "GONE    : 已删除", ChosenPoint{"GONE", "已删除", "", 0, -1}},
        {RecordList::Hour, "普通记录", std::nullopt},
        {RecordList::Day, "PT101   : 主汽压力", std::nullopt}, // a line of another list
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChoosePoint(source, c.list, c.line), c.point) << c.line;
    // The number is not padded, and a group without a description keeps its colon and space.
    EXPECT_EQ(RecallGroupEntries(source.definitions), (std::vector<std::string>{"3: 跳闸", "12: "}));
}

TEST(PointChooserSource, AMissingOrDamagedFileIsNamedAndLeavesItsPartEmpty)
{
    ChooserProject project;
    const auto defs = history::historyDefinitionsPath(project.home.path());
    const auto rdb = pointDatabasePath(project.home.path());
    // One file is damaged and the other missing in the same read, which shows that one failure
    // does not hide the other. The messages come in the order definitions, database.
    writeFileAtomic(rdb, Bytes{1, 2, 3});
    std::filesystem::remove(defs);
    const PointChooserSource source = ReadPointChooserSource(project.home.path());
    ASSERT_EQ(source.messages.size(), 2u);
    EXPECT_NE(source.messages[0].find("Parvek.def"), std::string::npos) << source.messages[0];
    EXPECT_NE(source.messages[1].find("Rdb_e.rdb"), std::string::npos) << source.messages[1];
    EXPECT_TRUE(RecordLines(source.definitions, RecordList::Normal).empty());
    EXPECT_TRUE(source.database.listDataAI.IsEmpty());
}

// The point database's message is in Chinese and names the file (the reader's English account goes
// to standard error).
TEST(PointChooserSource, APointDatabaseThatCannotBeReadIsToldInChineseNamingIt)
{
    ChooserProject project;
    const auto rdb = pointDatabasePath(project.home.path());
    // Read before the loop, since the first row removes the file and the cut-short row needs its
    // bytes.
    const Bytes whole = readFile(rdb);
    const std::string damaged = "点数据库文件" + rdb.string() + "不完整或已损坏，不能读取。";
    const struct {
        const char* what;
        std::optional<Bytes> bytes; // nothing: no file
        std::string message;
    } rows[] = {
        {"missing", std::nullopt, "找不到点数据库文件" + rdb.string() + "。"},
        {"empty", Bytes{}, damaged},
        {"cut short", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)), damaged},
        {"three bytes", Bytes{1, 2, 3}, damaged},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.bytes)
            writeFileAtomic(rdb, *row.bytes);
        else
            std::filesystem::remove(rdb);
        const PointChooserSource source = ReadPointChooserSource(project.home.path());
        // The whole list is compared: the definitions file is intact, so nothing but the
        // database's message may appear.
        EXPECT_EQ(source.messages, std::vector<std::string>{row.message});
        EXPECT_TRUE(source.database.listDataAI.IsEmpty());
    }
}

// A point database written in place while the chooser reads it: its message alone, naming the file
// once; and every other message names its file once too.
TEST(PointChooserSource, AFileChangedWhileReadIsNamedOnce)
{
    ChooserProject project;
    const auto rdb = pointDatabasePath(project.home.path());
    const auto timesNamed = [](const std::string& text, const std::string& name) {
        std::size_t count = 0;
        for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
            ++count;
        return count;
    };
    // The lambda is the reader under test, and chunkRead goes through to it so that the helper can
    // follow the load. No message means a whole load; otherwise the one expected text is demanded.
    // The outcome hands back that flag, a text of what was taken, and the message.
    dcs::testing::expectChangesDuringLoadRefusedOrLoadedWhole(
        rdb, [&](const std::filesystem::path& file, const std::function<void(std::uint64_t)>& chunkRead) {
            EXPECT_EQ(file, rdb);
            const PointChooserSource source = ReadPointChooserSource(project.home.path(), chunkRead);
            std::string said;
            for (const std::string& text : source.messages)
                said += text;
            if (!said.empty()) {
                EXPECT_EQ(source.messages.size(), 1u) << said;
                EXPECT_EQ(said, "点数据库文件" + rdb.string() + "在读取时被改写，请稍后重试。");
            }
            return dcs::testing::ReaderOutcome{
                said.empty(), dcs::testing::takenText(source.database.listNodeProp, source.database.listDataAI), said};
        });

    const auto defs = history::historyDefinitionsPath(project.home.path());
    // Three bytes are no valid content for either file. The full paths are counted, so a message
    // that wrapped a second text naming the file again would fail.
    writeFileAtomic(rdb, Bytes{1, 2, 3});
    writeFileAtomic(defs, Bytes{1, 2, 3});
    const PointChooserSource damaged = ReadPointChooserSource(project.home.path());
    ASSERT_EQ(damaged.messages.size(), 2u);
    EXPECT_EQ(timesNamed(damaged.messages[0], defs.string()), 1u) << damaged.messages[0];
    EXPECT_EQ(timesNamed(damaged.messages[1], rdb.string()), 1u) << damaged.messages[1];
    std::filesystem::remove(rdb);
    std::filesystem::remove(defs);
    const PointChooserSource missing = ReadPointChooserSource(project.home.path());
    ASSERT_EQ(missing.messages.size(), 2u);
    EXPECT_EQ(timesNamed(missing.messages[0], defs.string()), 1u) << missing.messages[0];
    EXPECT_EQ(timesNamed(missing.messages[1], rdb.string()), 1u) << missing.messages[1];
}

} // namespace
} // namespace dcs::reports
