// The record list's rules: columns per kind, row texts from the station database, the message for
// a missing point, the delete questions and the sort direction rule.
#include "history/editor/record_rows.h"
#include "history/editor/testing/parvek_fixture.h"
#include "history/editor/tree_nodes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dcs::history {
namespace {

using testing::ParvekProject;

// Title and width are joined into one text, so a single comparison covers the titles, the widths
// and the column order.
std::vector<std::string> titles(RecordKind kind)
{
    std::vector<std::string> t;
    for (const auto& c : RecordListColumns(kind))
        t.push_back(c.title + " " + std::to_string(c.width));
    return t;
}

TEST(RecordRowsTest, EachKindHasItsColumns)
{
    const std::vector<std::string> point = {"点名 80", "说明 140", "站号 50", "卡件号 50", "通道 50"};
    // Each call copies the five shared point columns before adding its own, so the base list stays
    // unchanged for the next kind.
    const auto with = [&](std::initializer_list<const char*> own) {
        auto t = point;
        t.insert(t.end(), own.begin(), own.end());
        return t;
    };
    EXPECT_EQ(titles(RecordKind::Normal), with({"不灵敏区(%) 90"}));
    EXPECT_EQ(titles(RecordKind::Hour), with({"计算类型 80"}));
    EXPECT_EQ(titles(RecordKind::Day), with({"计算类型 80"}));
    // A group is not a point, so it has none of the shared point columns.
    EXPECT_EQ(titles(RecordKind::RecallGroups), (std::vector<std::string>{"组号 80", "说明 140"}));
    EXPECT_EQ(titles(RecordKind::Soe), point);
    EXPECT_EQ(titles(RecordKind::RecallItems), with({"采样间隔时间 100", "触发前点数 120", "触发后点数 120"}));
}

TEST(RecordRowsTest, RowsShowThePointAsTheStationDatabaseHasItNow)
{
    ParvekProject project("rows");
    auto doc = project.opened();
    CNomalStyle ai;
    ai.m_strName = "AI01";
    ai.m_strDesc = "stored, not shown";
    ai.m_nType = 0;
    // The dead band is stored as a fraction and shown in percent with six decimals: 0.01 becomes
    // 1.000000.
    ai.m_dDeadBand = 0.01;
    EXPECT_EQ(NormalRow(*doc, ai).texts,
              (std::vector<std::string>{"AI01", "1号给水泵出口压力", "1", "3", "5", "1.000000"}));
    CNomalStyle di;
    di.m_strName = "DI02";
    di.m_nType = 4;
    // A digital point leaves the dead band cell empty, but the cell is still there, so the number
    // of texts matches the columns.
    EXPECT_EQ(NormalRow(*doc, di).texts, (std::vector<std::string>{"DI02", "1号给水泵故障", "1", "", "1", ""}));
    CHourStyle hour;
    hour.m_strName = "AM01";
    hour.m_nType = 6;
    hour.m_nCalcType = 4;
    // Calculation code 4 is shown as its text, the same one that the analog combo of the record
    // dialog has at index 4.
    EXPECT_EQ(StatisticRow(*doc, hour).texts, (std::vector<std::string>{"AM01", "负荷指令", "1", "", "", "累计值"}));
    CMemGroup item;
    item.m_strName = "AI99";
    item.m_nInterval = 10;
    item.m_nBefore = 50;
    item.m_nAfter = 60;
    const RecordRow missing = ItemRow(*doc, item);
    EXPECT_TRUE(missing.missing);
    // A missing point keeps its name and the record's own numbers, so the user can still tell
    // which record to delete. The station reads 0, while description, card and channel stay empty.
    EXPECT_EQ(missing.texts, (std::vector<std::string>{"AI99", "", "0", "", "", "10", "50", "60"}));
    CMemStyle group;
    group.m_nGroup = 12;
    group.m_strDesc = "跳闸";
    EXPECT_EQ(GroupRow(group).texts, (std::vector<std::string>{"12", "跳闸"}));
    EXPECT_FALSE(SOERow(*doc, "DI09").missing);
}

// Recall groups have no missing-point check here, since their rows name no point. For the delete
// question, the group number is passed as text in place of a point name.
TEST(RecordRowsTest, MessagesAndQuestionsReadAsTheUserSeesThem)
{
    EXPECT_EQ(MissingPointMessage(RecordKind::Normal, "AI99"), "该普通记录组中的数据点：'AI99' 在系统数据库中不存在，请删除！");
    EXPECT_EQ(MissingPointMessage(RecordKind::Hour, "X"), "该小时记录组中的数据点：'X' 在系统数据库中不存在，请删除！");
    EXPECT_EQ(MissingPointMessage(RecordKind::Day, "X"), "该日记录组中的数据点：'X' 在系统数据库中不存在，请删除！");
    EXPECT_EQ(MissingPointMessage(RecordKind::RecallItems, "X"), "该追忆记录组中的数据点：'X' 在系统数据库中不存在，请删除！");
    EXPECT_EQ(MissingPointMessage(RecordKind::Soe, "X"), "该SOE记录组中的数据点：'X' 在系统数据库中不存在，请删除！");
    EXPECT_EQ(DeleteQuestion(RecordKind::Normal, "AI01"), "将删除当前数据点\"AI01\"！确信删除吗？");
    EXPECT_EQ(DeleteQuestion(RecordKind::RecallGroups, "3"), "将删除第 3 号追忆记录组！确信删除吗？");
    EXPECT_EQ(DeleteQuestion(RecordKind::Soe, "DI01"), "将删除当前SOE触发数据点\"DI01\"！确信删除吗？");
}

TEST(RecordRowsTest, AColumnSortsAscendingThenDescendingAndAnotherColumnStartsAscending)
{
    ColumnSort sort;
    struct Step {
        int column;
        bool ascending;
    };
    for (const Step s : {Step{2, true}, Step{2, false}, Step{3, true}, Step{3, true}, Step{3, false}, Step{2, true}})
        EXPECT_EQ(sort.Click(s.column), s.ascending) << s.column;
    std::vector<std::string> texts = {"9", "10", "给水", "AI"};
    std::sort(texts.begin(), texts.end(), SortTextLess);
    // Cells are compared as text, not as numbers, so "10" comes before "9". The Chinese text sorts
    // after the ASCII ones.
    EXPECT_EQ(texts, (std::vector<std::string>{"10", "9", "AI", "给水"}));
}

TEST(TreeNodesTest, GroupNodesReadTheirNumberAndGoInNumberOrder)
{
    std::vector<std::string> texts;
    for (const auto& n : TopLevelNodes())
        texts.push_back(n.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"普通记录", "小时记录", "日记录", "追忆记录", "SOE触发条件"}));
    EXPECT_EQ(GroupNodeText(9, "跳闸"), "9 : 跳闸");
    EXPECT_EQ(GroupNumberOfNode("12 : 说明"), 12);
    // A node text without a leading number gives no value, so callers must handle that case before
    // using the result.
    EXPECT_EQ(GroupNumberOfNode("x : 说明"), std::nullopt);
    const std::vector<std::string> children = {"1 : a", "2 : b", "5 : c"};
    // The index is that of the first child with a larger number. For 3 that is "5 : c" at index 2;
    // 6 has none and goes to the end, at 3. This relies on the children already being in number
    // order.
    EXPECT_EQ(GroupNodeInsertIndex(children, 3), 2);
    EXPECT_EQ(GroupNodeInsertIndex(children, 0), 0);
    EXPECT_EQ(GroupNodeInsertIndex(children, 6), 3);
}

} // namespace
} // namespace dcs::history
