// The recall report on the local road against the recording spreadsheet: the sheet of the group's
// triggers with its items and samples, records of other groups skipped by their lengths, empty
// items and days, and the records that end the walk.
#include "reports/build/recall_report.h"
#include "reports/testing/report_fixture.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::reports;
using namespace dcs::reports::testing;
namespace ht = dcs::history::testing;
using history::HistoryFileFamily;
using history::HistoryPointKind;

namespace {


// Group 3: an analog item of 2 + 3 samples and a digital item of 1 + 1. Group 1 before it and
// group 9 behind it in the definitions, of other lengths; group 5 has an item of 0 + 0 samples.
ht::DefinitionsBuilder recallDefinitions(const std::string& address)
{
    ht::DefinitionsBuilder b;
    b.address(address);
    // The last two numbers of an item are its samples before and after the trigger. An analog
    // sample takes 4 bytes and a digital one 1, behind 8 bytes of group and time. A record of
    // group 1 is thus 8 + 6 * 4 = 32 bytes long, of group 3 it is 30 and of group 9 it is 12, so a
    // skip by the wrong length misses the next record.
    b.recall({1, "其他组", {{"DI09"}}, {{"AI09", HistoryPointKind::AI, 10, 3, 3}}});
    b.recall({3, "一号追忆", {{"DI01"}},
              {{"AI01", HistoryPointKind::AI, 10, 2, 3}, {"DI02", HistoryPointKind::DI, 10, 1, 1}}});
    b.recall({5, "空项", {{"DI01"}}, {{"AI05", HistoryPointKind::AI, 10, 0, 0}, {"DM05", HistoryPointKind::DM, 10, 1, 0}}});
    b.recall({9, "后一组", {{"DI09"}}, {{"DI19", HistoryPointKind::DI, 10, 4, 0}}});
    return b;
}

// The item descriptions, set on what the builder made.
history::HistoryDefinitions withDescriptions(history::HistoryDefinitions defs)
{
    // The report prints the description beside the item's name. Deriving it from the name makes a
    // mix-up between items show in the cells.
    for (const auto& g : defs.m_MemList)
        for (const auto& item : *g->m_pItemList)
            item->m_strDesc = item->m_strName + "说明";
    return defs;
}

} // namespace

// Holds the group definitions twice: in defs, by which writeDay lays out the record bytes, and in
// the file that the report reads. The two must agree, or the report would cut the records at the
// wrong places. A test that changes defs has to write the definitions file again before it builds.
class RecallReports : public ::testing::Test {
protected:
    RecallReports()
    {
        defs = withDescriptions(recallDefinitions("127.0.0.1").build());
        history::WriteHistoryDefinitions(defs, history::historyDefinitionsPath(folder.home()));
    }

    void writeDay(std::int32_t day, const std::vector<ht::RecallRecordRow>& rows)
    {
        // Rows are stored in the order given, with one list of samples for each item of the group.
        // The layout comes from defs as it stands at the time of the call.
        ht::writeHistoryFile(folder.folders(), HistoryFileFamily::Recall, day, ht::recallFileBytes(defs, rows));
    }

    std::shared_ptr<SpreadsheetRecord> build(const CMemoryForm& form)
    {
        auto record = std::make_shared<SpreadsheetRecord>();
        ReportBuilder builder(folder.environment(record, log, "10.0.0.1"));
        form.BuildReport(builder);
        return record;
    }

    static CMemoryForm definition(std::int32_t group, std::int32_t day, std::int32_t columns)
    {
        CMemoryForm f;
        f.m_strTemplate = "追忆";
        f.m_nMemGroup = group;
        f.m_tDate = CTime{day};
        // The number of samples printed side by side before a new row begins.
        f.m_nColumns = columns;
        return f;
    }

    ReportFolder folder{"tabulo_recall"}; // read in UTC
    history::HistoryDefinitions defs;
    RecordingLog log;
    const std::int32_t day = ht::localTime(2005, 4, 2);
    const std::int32_t trigger = ht::localTime(2005, 4, 2, 14, 23, 45);
};

TEST_F(RecallReports, OneTriggerFiveColumns)
{
    writeDay(day, {{3, trigger, {{1.5f, 2.5f, 3.5f, 4.5f, 5.5f}, {1, 0}}}});
    const auto r = build(definition(3, day, 5));
    // The group's description comes first, then the trigger time, then for each item a row with
    // name and description followed by its samples. Five samples fit into five columns, so each
    // item needs one sample row. Digital samples are written as integers.
    const SheetCells expected = {
        {{1, 1}, textCell("一号追忆")},
        {{2, 1}, textCell("触发时刻：2005-04-02 14:23:45")},
        {{3, 1}, textCell("AI01")}, {{3, 2}, textCell("AI01说明")},
        {{4, 1}, 1.5f}, {{4, 2}, 2.5f}, {{4, 3}, 3.5f}, {{4, 4}, 4.5f}, {{4, 5}, 5.5f},
        {{5, 1}, textCell("DI02")}, {{5, 2}, textCell("DI02说明")},
        {{6, 1}, std::int32_t(1)}, {{6, 2}, std::int32_t(0)},
    };
    EXPECT_EQ(r->cells, expected);
    EXPECT_EQ(r->calls.back(), "Visible 1");
    EXPECT_TRUE(log.messages().empty());
}

TEST_F(RecallReports, TwoColumnsOtherGroupsAroundAndASecondTrigger)
{
    // Records of groups 1 and 9 stand before, between and behind those of group 3. The second
    // trigger is found only if both kinds are skipped by their own lengths.
    writeDay(day, {
                      {1, trigger - 100, {{9, 9, 9, 9, 9, 9}}},
                      {3, trigger, {{1.5f, 2.5f, 3.5f, 4.5f, 5.5f}, {1, 0}}},
                      {9, trigger + 1, {{1, 1, 0, 1}}},
                      {3, trigger + 60, {{6, 7, 8, 9, 10}, {0, 1}}},
                      {1, trigger + 200, {{9, 9, 9, 9, 9, 9}}},
                  });
    CMemoryForm f = definition(3, day, 2);
    f.m_nStartRow = 2;
    f.m_nStartCol = 3;
    const auto r = build(f);
    // In two columns the five analog samples take three rows, 5 to 7, the last half filled. A
    // trigger takes 1 + (1 + 3) + (1 + 1) = 7 rows, so the second begins at 3 + 7 = 10, with no
    // gap. The group's description is not repeated.
    const SheetCells expected = {
        {{2, 3}, textCell("一号追忆")},
        {{3, 3}, textCell("触发时刻：2005-04-02 14:23:45")},
        {{4, 3}, textCell("AI01")}, {{4, 4}, textCell("AI01说明")},
        {{5, 3}, 1.5f}, {{5, 4}, 2.5f}, {{6, 3}, 3.5f}, {{6, 4}, 4.5f}, {{7, 3}, 5.5f},
        {{8, 3}, textCell("DI02")}, {{8, 4}, textCell("DI02说明")},
        {{9, 3}, std::int32_t(1)}, {{9, 4}, std::int32_t(0)},
        {{10, 3}, textCell("触发时刻：2005-04-02 14:24:45")},
        {{11, 3}, textCell("AI01")}, {{11, 4}, textCell("AI01说明")},
        {{12, 3}, 6.0f}, {{12, 4}, 7.0f}, {{13, 3}, 8.0f}, {{13, 4}, 9.0f}, {{14, 3}, 10.0f},
        {{15, 3}, textCell("DI02")}, {{15, 4}, textCell("DI02说明")},
        {{16, 3}, std::int32_t(0)}, {{16, 4}, std::int32_t(1)},
    };
    EXPECT_EQ(r->cells, expected);
}

TEST_F(RecallReports, QuietDaysEmptyItemsAndZeroColumns)
{
    // The group never fired: only its description.
    writeDay(day, {{1, trigger, {{9, 9, 9, 9, 9, 9}}}});
    // A file that exists but has no record of the group is no fault, and the description is still
    // printed.
    EXPECT_EQ(build(definition(3, day, 5))->cells, (SheetCells{{{1, 1}, textCell("一号追忆")}}));

    // An item of 0 + 0 samples prints its name row only; zero columns count as one.
    const std::int32_t next = ht::localTime(2005, 4, 3);
    // The first item has no samples, so its list is empty, and the digital item has the single
    // sample 1.
    writeDay(next, {{5, next + 60, {{}, {1}}}});
    // AI05 takes no sample row, so DM05 follows directly in row 4.
    const SheetCells expected = {
        {{1, 1}, textCell("空项")},
        {{2, 1}, textCell("触发时刻：2005-04-03 00:01:00")},
        {{3, 1}, textCell("AI05")}, {{3, 2}, textCell("AI05说明")},
        {{4, 1}, textCell("DM05")}, {{4, 2}, textCell("DM05说明")},
        {{5, 1}, std::int32_t(1)},
    };
    EXPECT_EQ(build(definition(5, next, 0))->cells, expected);
    EXPECT_TRUE(log.messages().empty());
}

TEST_F(RecallReports, ARecordOfAnUnknownGroupEndsTheWalk)
{
    const Bytes good = ht::recallFileBytes(defs, std::vector<ht::RecallRecordRow>{
                                                     {3, trigger, {{1, 2, 3, 4, 5}, {1, 1}}}});
    // Group 4 is not defined: what follows it cannot be found.
    const Bytes unknown = ht::HandBytes().i32(4).i32(trigger + 5).f32(1).f32(2).bytes();
    // A sound record of group 3 that must still not be printed. A record's length follows from its
    // group's definition, so behind the undefined group 4 there is no telling where this one
    // begins.
    const Bytes after = ht::recallFileBytes(defs, std::vector<ht::RecallRecordRow>{
                                                      {3, trigger + 10, {{6, 7, 8, 9, 10}, {0, 0}}}});
    ht::writeHistoryFile(folder.folders(), HistoryFileFamily::Recall, day, ht::cat({good, unknown, after}));
    const auto r = build(definition(3, day, 5));
    EXPECT_EQ(std::get<float>(r->cells.at({4, 5})), 5.0f);
    // The first trigger's block ends in row 6, so a second one would begin in row 7.
    EXPECT_EQ(r->cells.count({7, 1}), 0u); // no second trigger
    // One description, one trigger time, 2 + 5 cells for AI01 and 2 + 2 for DI02 make 13. What was
    // read before the unknown group is kept and shown.
    EXPECT_EQ(r->cells.size(), 13u);
    EXPECT_TRUE(r->visible);
    ASSERT_EQ(log.messages().size(), 1u);
    // The message has to name the unknown group, here 4.
    EXPECT_NE(log.texts()[0].find("第 4 组"), std::string::npos) << log.texts()[0];
}

TEST_F(RecallReports, AGroupOfMoreThanTwoHundredItems)
{
    ht::RecallGroupRow big{7, "大组", {{"DI01"}}, {}};
    std::vector<std::vector<float>> samples;
    // Each item has one sample equal to its index, so a value that lands beside the wrong name is
    // noticed.
    for (int i = 0; i < 250; ++i) {
        big.items.push_back({"AI" + std::to_string(i), HistoryPointKind::AI, 10, 1, 0});
        samples.push_back({float(i)});
    }
    ht::DefinitionsBuilder b = recallDefinitions("127.0.0.1");
    b.recall(big);
    // Replaced before the two calls below: the definitions file and the record bytes are both made
    // from the new defs.
    defs = b.build();
    history::WriteHistoryDefinitions(defs, history::historyDefinitionsPath(folder.home()));
    writeDay(day, {{7, trigger, samples}});
    const auto r = build(definition(7, day, 5));
    // Description and trigger time, then three cells an item: name, description and one sample.
    EXPECT_EQ(r->cells.size(), 2u + 250 * 3);
    // Item i has its name in row 2 + 2 * i + 1 and its sample in the row below. For the last one,
    // i = 249, these are rows 501 and 502.
    EXPECT_EQ(std::get<std::string>(r->cells.at({2 + 2 * 249 + 1, 1})), "AI249");
    EXPECT_EQ(std::get<float>(r->cells.at({2 + 2 * 249 + 2, 1})), 249.0f);
}

TEST_F(RecallReports, NoFileForTheDay)
{
    // A day without a file is told and the workbook stays hidden, whereas a file without triggers
    // of the group is shown.
    const auto r = build(definition(3, ht::localTime(2005, 4, 9), 5));
    EXPECT_FALSE(r->visible);
    EXPECT_FALSE(r->saved);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{kRecallFileMissing}));
}

// The "HS6" walker on replies composed by hand: complete records only, the count not trusted.
TEST_F(RecallReports, ReplyWalker)
{
    const history::RecallLayouts layouts(defs);
    const Bytes rec1 = ht::recallFileBytes(defs, std::vector<ht::RecallRecordRow>{{3, trigger, {{1, 2, 3, 4, 5}, {1, 0}}}});
    const Bytes rec2 =
        ht::recallFileBytes(defs, std::vector<ht::RecallRecordRow>{{3, trigger + 9, {{6, 7, 8, 9, 10}, {0, 1}}}});
    // 8 bytes of group and time, five analog samples of 4 bytes and two digital ones of 1 make 30.
    // The cut case below relies on this: taking one byte off leaves 29 of the second record and
    // all of the first.
    ASSERT_EQ(rec1.size(), 8u + 5 * 4 + 2);
    const Bytes hs6{'H', 'S', '6'};
    const auto count = [](std::int32_t n) { return ht::HandBytes().i32(n).bytes(); };
    struct Case {
        const char* what;
        Bytes reply;
        bool letters;
        std::vector<std::int32_t> triggers;
    };
    const Bytes both = ht::cat({rec1, rec2});
    // The count is only an upper limit. 40 yields the two records present, 1 stops after the first
    // and -3 yields none. A record that is not complete is not passed on. The flag letters tells
    // only whether the reply begins with HS6, so it is true even where the count itself is cut
    // short.
    const Case cases[] = {
        {"two", ht::cat({hs6, count(2), both}), true, {trigger, trigger + 9}},
        {"count above the records", ht::cat({hs6, count(40), both}), true, {trigger, trigger + 9}},
        {"count below the records", ht::cat({hs6, count(1), both}), true, {trigger}},
        {"negative count", ht::cat({hs6, count(-3), both}), true, {}},
        {"second record cut", ht::cat({hs6, count(2), Bytes(both.begin(), both.end() - 1)}), true, {trigger}},
        {"count cut", ht::cat({hs6, Bytes{2, 0}}), true, {}},
        {"other letters", ht::cat({Bytes{'H', 'S', '5'}, count(2), both}), false, {}},
        {"nothing", Bytes{}, false, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> seen;
        // The callback notes the trigger times as they come, so the comparison covers the order of
        // the records as well as their number.
        const RecallWalk w = walkRecallReply(c.reply, layouts, day, [&](const history::RecallRecord& r) {
            seen.push_back(r.triggerTime);
        });
        EXPECT_EQ(w.letters, c.letters) << c.what;
        EXPECT_EQ(seen, c.triggers) << c.what;
    }
}
