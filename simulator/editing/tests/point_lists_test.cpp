// The simulator point list and the DCS point list: their rows and link marks, growth when the
// host adds points, the rules and messages of picking a point, right clicks, selecting points,
// and the relations of the links dialog.
#include "simulator/editing/testing/editing_fixture.h"

#include <gtest/gtest.h>

namespace dcs::simulator {
namespace {

using testing::SmallProject;

// Drives the two point lists on a small project built anew for each test, and checks what a user
// would notice: row texts, item data, selected rows and logged messages. The tests set up
// relations with the link helper, then pick, right-click or relist rows and compare the lists with
// the marks kept in the document. Rows can be looked up by name, because growth moves their
// numbers. Messages pile up in the log and are compared as a whole list, so the log is cleared
// between steps.
std::vector<std::string> rowTexts(const auto& list, int r, int columns)
{
    std::vector<std::string> texts;
    for (int c = 0; c < columns; ++c)
        texts.push_back(list.text(r, c));
    return texts;
}

class PointLists : public ::testing::Test {
protected:
    SimulatorPointList& sim() { return p.editing.simulatorPoints(); }
    DcsPointList& dcs() { return p.editing.dcsPoints(); }
    RelationList& relations() { return p.editing.relations(); }
    std::vector<std::string> simRow(int r) { return rowTexts(sim(), r, SimulatorPointList::kColumns); }
    std::vector<std::string> dcsRow(int r) { return rowTexts(dcs(), r, DcsPointList::kColumns); }
    // Linear search that returns the first match and -1 when the name is absent. The result holds
    // only until the list is refilled or grows, so look it up again after such a step.
    int simRowOf(const std::string& name)
    {
        for (int r = 0; r < sim().size(); ++r)
            if (sim().row(r).name == name)
                return r;
        return -1;
    }
    // Matches the tag as displayed, not the record in the document, so it still finds a row whose
    // record has changed since the list was filled. Returns -1 without a match; check for that
    // before using the result as an index.
    int dcsRowOf(const std::string& tag)
    {
        for (int r = 0; r < dcs().size(); ++r)
            if (dcs().text(r, DcsPointList::Tag) == tag)
                return r;
        return -1;
    }

    // The test framework constructs a new fixture object for each TEST_F, so links, marks and log
    // lines of one test never reach another.
    SmallProject p;
};

// ---- simulator list ---------------------------------------------------------------------------

TEST_F(PointLists, SimulatorListShowsTheDefinedPointsWithTheirMarks)
{
    p.link("T1", "T_OUT");
    p.link("PUMP_CMD", "PUMP_CMD");
    sim().OnUpdate();
    // Six analog rows (indexes 1, 2, 3, 4, 6 and 7) and three digital rows (1 to 3). Because index
    // 5 has no row, row and index drift apart: row 3 is index 4, but row 4 is index 6.
    ASSERT_EQ(sim().size(), 9);
    EXPECT_EQ(simRow(0), (std::vector<std::string>{"FW_FLOW", "模拟量", "1"}));
    EXPECT_EQ(simRow(4), (std::vector<std::string>{"ABCDEFGHIJKLMNOPQRS", "模拟量", "6"}))
        << "index 5 is not defined; a name of 20 characters shows its first 19";
    EXPECT_EQ(simRow(6), (std::vector<std::string>{"PUMP_RUN", "数值量", "1"}));
    // Item data joins mark, kind and index. T_OUT has index 2 and feeds a DCS input, which adds
    // 200000000. PUMP_CMD has digital index 2 and is written by a DCS output, which adds
    // 100000000, and the sign is turned because it is digital. The unmarked digital point 3 is
    // plain -3.
    EXPECT_EQ(sim().row(1).itemData, 200000002);
    EXPECT_EQ(sim().row(7).itemData, -100000002);
    EXPECT_EQ(sim().row(8).itemData, -3);
    // First and last row are both inclusive, and the digital range starts right after the analog
    // one.
    EXPECT_EQ(p.doc.m_firstRow[CNexloDoc::RowSimAnalog], 0);
    EXPECT_EQ(p.doc.m_lastRow[CNexloDoc::RowSimAnalog], 5);
    EXPECT_EQ(p.doc.m_firstRow[CNexloDoc::RowSimDigital], 6);
    EXPECT_EQ(p.doc.m_lastRow[CNexloDoc::RowSimDigital], 8);

    // The listing variants: without marks, never an undefined record.
    sim().ListAnalogPoints();
    EXPECT_EQ(sim().size(), 6);
    // T_OUT is still linked, yet its item data is now the bare index 2. In these listings the item
    // data tells kind by sign and index by size, and nothing about links.
    EXPECT_EQ(sim().row(1).itemData, 2);
    sim().ListDigitalPoints();
    EXPECT_EQ(sim().size(), 3);
    EXPECT_EQ(sim().row(1).itemData, -2);
    sim().ListAllPoints();
    EXPECT_EQ(sim().size(), 9);
    EXPECT_EQ(simRow(5), (std::vector<std::string>{"DRUM_P", "模拟量", "7"}));
}

TEST_F(PointLists, ANameOfTwentyCharactersIsComparedByItsFirstNineteen)
{
    p.link("P_DRUM", "ABCDEFGHIJKLMNOPQRS");
    ASSERT_EQ(p.doc.m_listRelation.GetCount(), 1u);
    EXPECT_EQ(p.doc.m_listRelation.GetAt(0)->m_strSimName, "ABCDEFGHIJKLMNOPQRS");
    // Slot 6 is the point's table index, not its row, which is 4. The count rises by one for the
    // single DCS input the point feeds.
    EXPECT_EQ(p.doc.m_simAnalogOutputCount[6], 1);
    EXPECT_TRUE(p.log.texts().empty());
    // The first name is cut to the 19 characters ending in S and matches. The second is itself 19
    // characters long and differs in the last of them, X instead of S, so the cut does not hide
    // the difference.
    EXPECT_TRUE(sim().SelectSimulatorPoint(6, 'A', "ABCDEFGHIJKLMNOPQRST"));
    EXPECT_FALSE(sim().SelectSimulatorPoint(6, 'A', "ABCDEFGHIJKLMNOPQRX"));
}

TEST_F(PointLists, PointsTheHostAddsAreAppendedAfterTheLastRowOfTheirKind)
{
    // The new analog entries take indexes 8 to 13. The nullopt takes index 10 without being
    // defined, so six entries give five rows and NEW4 gets index 11.
    p.simulator.addAnalog({"NEW1", "NEW2", std::nullopt, "NEW4", "NEW5", "NEW6"});
    p.simulator.addDigital({"NEWD"});
    // Index 9 will belong to NEW2. Appending has to reset the count of a new index, or the new
    // point would start out marked as feeding four inputs.
    p.doc.m_simAnalogOutputCount[9] = 4; // left over from an older table
    p.editing.setEditState(EditState::ReadOnly);
    p.editing.simulatorPoints().PickPoint(std::nullopt); // a double-click grows in every state

    ASSERT_EQ(sim().size(), 9 + 5 + 1);
    EXPECT_EQ(simRow(5), (std::vector<std::string>{"DRUM_P", "模拟量", "7"}));
    EXPECT_EQ(simRow(6), (std::vector<std::string>{"NEW1", "模拟量", "8"}));
    EXPECT_EQ(simRow(10), (std::vector<std::string>{"NEW6", "模拟量", "13"}));
    EXPECT_EQ(simRow(11), (std::vector<std::string>{"PUMP_RUN", "数值量", "1"}));
    // Kind texts are compared exactly: the appended digital row shows 数字量, while the rows from the
    // full fill show 数值量.
    EXPECT_EQ(simRow(14), (std::vector<std::string>{"NEWD", "数字量", "4"}));
    EXPECT_EQ(p.doc.m_lastRow[CNexloDoc::RowSimAnalog], 10);
    // The five analog rows go in before the digital ones, so the digital range moves from 6 to 11.
    // Code that keeps a digital row number across growth would point at the wrong row.
    EXPECT_EQ(p.doc.m_firstRow[CNexloDoc::RowSimDigital], 11);
    EXPECT_EQ(p.doc.m_lastRow[CNexloDoc::RowSimDigital], 14);
    EXPECT_EQ(p.doc.m_simAnalogOutputCount[9], 0);
    // The count is one more than the highest index, 13, so it includes the undefined slots and is
    // larger than the number of analog rows, 11.
    EXPECT_EQ(p.simulator.tables().analog.count(), 14);
    EXPECT_EQ(p.simulator.tables().digital.count(), 5);
    EXPECT_TRUE(sim().AppendNewSimulatorPoints()) << "nothing more to add";
    EXPECT_EQ(sim().size(), 15);

    // A host that claims more points than its table holds: nothing beyond the table is listed
    // or marked, and the program's count stays within it.
    p.simulator.setHostCounts(1000000, 5);
    EXPECT_TRUE(sim().AppendNewSimulatorPoints());
    EXPECT_EQ(sim().size(), 15);
    EXPECT_EQ(p.simulator.tables().analog.count(), 14);
}

TEST_F(PointLists, PickingASimulatorPointFollowsItsMarksAndName)
{
    p.link("VALVE", "VALVE_POS");
    p.editing.setEditState(EditState::New);
    p.log.clear();

    // Written by a DCS output: its relation and DCS point are shown, nothing is linked.
    p.pickSimulator("VALVE_POS");
    EXPECT_EQ(p.log.texts(), std::vector<std::string>{"此点已经对应的DCS数据库里:VALVE"});
    EXPECT_EQ(relations().headlessCursor().selected, 0);
    EXPECT_EQ(dcs().headlessCursor().selected, dcsRowOf("VALVE"));
    EXPECT_EQ(p.doc.m_listRelation.GetCount(), 1u);

    // The same in a list without marks.
    p.log.clear();
    // Item data no longer shows the mark here, but the pick still finds the point taken. The check
    // therefore cannot rest on the row alone; the document's mark has to be consulted.
    sim().ListAnalogPoints();
    p.pickSimulator("VALVE_POS");
    EXPECT_EQ(p.log.texts(), std::vector<std::string>{"此点已经对应的DCS数据库里:VALVE"});
    EXPECT_EQ(p.doc.m_simAnalogHasInput[3], 1);
    sim().OnUpdate();

    // Its relation gone: the mark is cleared and the next double-click links.
    p.log.clear();
    // Sets the mark by hand with no relation behind it, and the refill carries it into the row.
    // Picking must then repair both places: the document's slot returns to 0 and the item data to
    // the bare index 4.
    p.doc.m_simAnalogHasInput[4] = 1;
    sim().OnUpdate();
    p.pickSimulator("SPARE");
    EXPECT_EQ(p.log.texts(), std::vector<std::string>{"此点已经对应的DCS数据点找不到!\n重新双击一次,则可建立连接."});
    EXPECT_EQ(p.doc.m_simAnalogHasInput[4], 0);
    EXPECT_EQ(sim().row(simRowOf("SPARE")).itemData, 4);
    // DAMPER is an analog output, so the link made by these two picks writes to SPARE, and it is
    // the input mark of slot 4 that comes back, this time with a relation.
    p.pickDcs("DAMPER");
    p.pickSimulator("SPARE");
    EXPECT_EQ(p.doc.m_simAnalogHasInput[4], 1);

    // The host renamed the point since the list was filled.
    p.log.clear();
    // Only the table entry changes; the row keeps the old name, which is why it can still be
    // looked up as DRUM_P. Comparing the two names at the pick keeps a link from being made to a
    // point that is no longer the one displayed.
    p.simulator.rename('A', 7, "DRUM_PRESSURE");
    p.pickSimulator("DRUM_P");
    EXPECT_EQ(p.log.texts(), std::vector<std::string>{"表格中的点名与共享内存中的不对应!"});
    EXPECT_EQ(p.doc.m_listRelation.GetCount(), 2u);

    // Read-only: nothing.
    p.log.clear();
    p.editing.setEditState(EditState::ReadOnly);
    p.pickSimulator("T_OUT");
    EXPECT_TRUE(p.log.texts().empty());
    EXPECT_EQ(p.doc.m_listRelation.GetCount(), 2u);
}

TEST_F(PointLists, RightClicksOnSimulatorPointsShowTheirRelations)
{
    p.link("T1", "T_OUT");
    p.link("P_DRUM", "T_OUT");
    p.link("VALVE", "VALVE_POS");
    p.link("FAN_RUN", "FAN_RUN");
    // T_OUT feeds two inputs, so there is no single relation to jump to. The call returns a
    // request naming the side, index and kind, whose values fit the arguments of PointLinks. With
    // just one relation it returns nothing and selects the relation and the other point itself.
    EXPECT_EQ(sim().ShowPointLinks(simRowOf("T_OUT")), (PointLinksRequest{'l', 2, 'A'}));

    EXPECT_FALSE(sim().ShowPointLinks(simRowOf("VALVE_POS")));
    EXPECT_EQ(relations().headlessCursor().selected, 2);
    EXPECT_EQ(dcs().headlessCursor().selected, dcsRowOf("VALVE"));

    EXPECT_FALSE(sim().ShowPointLinks(simRowOf("FAN_RUN")));
    EXPECT_EQ(relations().headlessCursor().selected, 3);
    EXPECT_EQ(dcs().headlessCursor().selected, dcsRowOf("FAN_RUN"));

    // Dropping the selection first makes the last check meaningful: anything the next two right
    // clicks selected would show up.
    relations().headlessCursor().selected.reset();
    EXPECT_FALSE(sim().ShowPointLinks(simRowOf("SPARE")));
    sim().ListAllPoints();
    // Unlike a pick, a right click goes by the row's mark, so after a listing without marks even a
    // linked point shows nothing.
    EXPECT_FALSE(sim().ShowPointLinks(simRowOf("VALVE_POS"))) << "rows without marks";
    EXPECT_FALSE(relations().headlessCursor().selected);
}

// ---- DCS list ---------------------------------------------------------------------------------

TEST_F(PointLists, DcsListShowsInputsThenDoThenAo)
{
    ASSERT_EQ(dcs().size(), 11);
    const std::vector<std::vector<std::string>> expected = {
        {"FW_FLOW", "AI", "3站", "给水流量"},   {"T1", "AI", "7站", "出口温度"},
        {"P_DRUM", "AI", "3站", "汽包压力"},    {"PUMP_RUN", "DI", "3站", "给水泵运行"},
        {"FAN_RUN", "DI", "7站", "风机运行"},   {"RT20", "RT", "7站", "轴承温度"},
        {"TC30", "TC", "3站", "烟气温度"},      {"PUMP_CMD", "DO", "3站", "给水泵启动"},
        {"FAN_CMD", "DO", "7站", "风机启动"},   {"VALVE", "AO", "3站", "调节阀指令"},
        {"DAMPER", "AO", "7站", "挡板指令"},
    };
    for (int r = 0; r < dcs().size(); ++r)
        EXPECT_EQ(dcsRow(r), expected[static_cast<std::size_t>(r)]) << r;
    // Indexed by the document's row constants, in which AO comes before DO, while the list shows
    // DO first. That is why the pair 9 to 10 stands before 7 to 8.
    const std::array<std::pair<int, int>, 6> rows = {
        std::pair{0, 2}, std::pair{3, 4}, std::pair{5, 5}, std::pair{6, 6}, std::pair{9, 10}, std::pair{7, 8}};
    for (int k = CNexloDoc::RowAI; k <= CNexloDoc::RowDO; ++k) {
        EXPECT_EQ(p.doc.m_firstRow[static_cast<std::size_t>(k)], rows[static_cast<std::size_t>(k)].first) << k;
        EXPECT_EQ(p.doc.m_lastRow[static_cast<std::size_t>(k)], rows[static_cast<std::size_t>(k)].second) << k;
    }
    p.link("VALVE", "VALVE_POS");
    // The packed value holds point number 50 in the low bits, with kind and mark in the bits above
    // it.
    EXPECT_EQ(dcs().row(9).itemData(), static_cast<std::int32_t>(0x58000000 | 50));
}

TEST_F(PointLists, PickingADcsPointFollowsItsRecordAndMark)
{
    p.link("T1", "T_OUT");
    p.editing.setEditState(EditState::New);
    p.log.clear();
    sim().headlessCursor().selected.reset();

    // A linked input: its relation and simulator point shown, nothing linked.
    p.pickDcs("T1");
    EXPECT_EQ(p.log.texts(), std::vector<std::string>{"此输入点已经对应了一个仿真机数据:T_OUT"});
    EXPECT_EQ(sim().headlessCursor().selected, simRowOf("T_OUT"));
    EXPECT_EQ(relations().headlessCursor().selected, 0);
    EXPECT_EQ(p.doc.m_listRelation.GetCount(), 1u);

    // An input marked without a relation: the mark is cleared, the next double-click links.
    p.log.clear();
    // Another mark without a relation. The first pick only clears it and says so; the second one
    // adds the relation, which raises the count from 1 to 2.
    p.doc.m_listAI.GetAt(2)->bHasInput = 1;
    p.pickDcs("P_DRUM");
    EXPECT_EQ(p.log.texts(), std::vector<std::string>{"此输入点已经对应的仿真机数据找不到!\n重新双击可以建立连接."});
    EXPECT_EQ(p.doc.m_listAI.GetAt(2)->bHasInput, 0);
    p.pickDcs("P_DRUM");
    EXPECT_EQ(p.doc.m_listRelation.GetCount(), 2u);

    // Its simulator point not among the feeding rows.
    p.pickSimulator("DRUM_P");
    // Takes the mark off the simulator row while the relation stays. The search among marked rows
    // then fails and two messages follow in a fixed order: first the missing row, then the hint to
    // pick again.
    sim().SetSimulatorRowMark(7, 'A', false, false);
    p.log.clear();
    p.pickDcs("P_DRUM");
    EXPECT_EQ(p.log.texts(), (std::vector<std::string>{"在仿真机数据点表里没找到该点",
                                                       "此输入点已经对应的仿真机数据找不到!\n重新双击可以建立连接."}));

    // The record's number changed since the list was filled.
    p.log.clear();
    const int tcRow = dcsRowOf("TC30");
    dcs().headlessCursor().selectRow(tcRow, Scroll::WholeRows);
    // The row keeps number 30 while its record now has 31, so looking up the record by the row's
    // number fails and the pick stops with a message.
    p.doc.m_listTC.GetAt(0)->m_pointNumber = 31;
    dcs().PickPoint(tcRow);
    EXPECT_EQ(p.log.texts(), std::vector<std::string>{"在链表中查不到表格中的点或者名称不对应!"});

    // Read-only: nothing.
    p.log.clear();
    p.editing.setEditState(EditState::ReadOnly);
    p.pickDcs("FAN_RUN");
    EXPECT_TRUE(p.log.texts().empty());
    EXPECT_EQ(p.doc.m_listDI.GetAt(1)->bHasInput, 0);
}

TEST_F(PointLists, RightClicksOnDcsPointsShowTheirRelations)
{
    p.link("VALVE", "VALVE_POS");
    p.link("VALVE", "SPARE");
    p.link("DAMPER", "DRUM_P");
    p.link("T1", "T_OUT");
    // Two relations leave from VALVE, so a request comes back, as in the simulator list. DAMPER
    // has one relation, the third added, hence selected index 2.
    EXPECT_EQ(dcs().ShowPointLinks(dcsRowOf("VALVE")), (PointLinksRequest{'d', 50, 'A'}));
    EXPECT_FALSE(dcs().ShowPointLinks(dcsRowOf("DAMPER")));
    EXPECT_EQ(relations().headlessCursor().selected, 2);
    EXPECT_EQ(sim().headlessCursor().selected, simRowOf("DRUM_P"));
    EXPECT_FALSE(dcs().ShowPointLinks(dcsRowOf("T1")));
    EXPECT_EQ(relations().headlessCursor().selected, 3);
    EXPECT_EQ(sim().headlessCursor().selected, simRowOf("T_OUT"));
    relations().headlessCursor().selected.reset();
    EXPECT_FALSE(dcs().ShowPointLinks(dcsRowOf("P_DRUM"))) << "no mark";
    EXPECT_FALSE(relations().headlessCursor().selected);

    // Clearing an output's row mark clears its record's output mark as well.
    EXPECT_TRUE(dcs().SetDcsRowMark(50, 'A', false));
    EXPECT_EQ(p.doc.m_listAO.GetAt(0)->bHasOutput, 0);
    // An unknown kind letter and a number without a row both return false.
    EXPECT_FALSE(dcs().SetDcsRowMark(50, 'x', true));
    EXPECT_FALSE(dcs().SetDcsRowMark(99, 'A', true));
}

TEST_F(PointLists, SelectingADcsPointReportsWhatItCannotFind)
{
    struct Case {
        std::int32_t number;
        // Holds a letter for SelectDcsPoint but a small number for LocateDcsPoint, so the second
        // loop prints it as an int.
        char kind;
        bool found;
        std::vector<std::string> messages;
    };
    const Case select[] = {
        {30, 't', true, {}},
        {30, 'a', false, {"在KR7700数据点表里没找到该点"}},
        {30, 'x', false, {"在由itemdata判断点类型时出错!", "在KR7700数据点表里没找到该点"}},
    };
    for (const Case& c : select) {
        p.log.clear();
        EXPECT_EQ(dcs().SelectDcsPoint(c.number, c.kind), c.found) << c.kind;
        EXPECT_EQ(p.log.texts(), c.messages) << c.kind;
    }
    // The found case runs first, so this also shows that the failed searches after it leave the
    // selection where it was.
    EXPECT_EQ(dcs().headlessCursor().selected, dcsRowOf("TC30"));

    const Case locate[] = {
        {51, 1, true, {}},
        {51, 3, false, {"在列表视里没找到该点"}},
        {51, 7, false, {"在由itemdata判断点类型时出错!"}},
    };
    for (const Case& c : locate) {
        p.log.clear();
        EXPECT_EQ(dcs().LocateDcsPoint(c.number, c.kind), c.found) << int(c.kind);
        EXPECT_EQ(p.log.texts(), c.messages) << int(c.kind);
    }
    EXPECT_EQ(dcs().headlessCursor().selected, dcsRowOf("DAMPER"));
}

TEST_F(PointLists, APointNumberBeyondTwentySevenBitsShowsAndIsFound)
{
    // Bits this high overlap those that the packed item data uses for kind and mark, so the number
    // could not be recovered from it. The row must keep number, kind and mark apart, and linking
    // must set the mark without touching the number.
    const std::int32_t big = 0x18000005; // bits 27 and 28 set
    testing::addPoint(p.doc.m_listTC, big, 7, "TC_BIG");
    dcs().OnUpdate();
    const int row = dcsRowOf("TC_BIG");
    ASSERT_GE(row, 0);
    EXPECT_EQ(dcs().row(row).number, big);
    EXPECT_EQ(dcs().row(row).kind, kKindTC);
    EXPECT_FALSE(dcs().row(row).mark);
    EXPECT_TRUE(dcs().SelectDcsPoint(big, 't'));
    EXPECT_EQ(dcs().headlessCursor().selected, row);
    p.link("TC_BIG", "SPARE");
    EXPECT_EQ(p.doc.m_listRelation.GetAt(0)->m_nDcsNumber, big);
    EXPECT_TRUE(dcs().row(row).mark);
}

// ---- links dialog -----------------------------------------------------------------------------

TEST_F(PointLists, TheLinksDialogListsTheRelationsOfOnePoint)
{
    p.link("VALVE", "VALVE_POS");
    p.link("T1", "T_OUT");
    p.link("VALVE", "SPARE");
    p.link("P_DRUM", "T_OUT");
    p.link("VALVE", "DRUM_P");

    // The result keeps the order of the relation list. VALVE owns relations 0, 2 and 4, so ao[1]
    // is the one to SPARE and ao[2] the one to DRUM_P.
    const auto ao = p.editing.PointLinks('d', 50, 'A');
    ASSERT_EQ(ao.size(), 3u);
    for (const auto& r : ao)
        EXPECT_EQ(r->m_cDirection, kToSimulator);
    EXPECT_EQ(ao[1]->m_strSimName, "SPARE");

    const auto analog = p.editing.PointLinks('l', 2, 'A');
    ASSERT_EQ(analog.size(), 2u);
    EXPECT_EQ(analog[0]->m_strDcsName, "T1");
    EXPECT_EQ(analog[1]->m_strDcsName, "P_DRUM");
    for (const auto& r : analog)
        EXPECT_EQ(r->m_cDirection, kToDcs);

    // An unknown side, a negative number and an unknown kind each give an empty list, not an
    // error.
    EXPECT_TRUE(p.editing.PointLinks('s', 50, 'A').empty());
    EXPECT_TRUE(p.editing.PointLinks('d', -1, 'A').empty());
    EXPECT_TRUE(p.editing.PointLinks('d', 50, 'x').empty());

    // A click: the relation and its other point.
    p.editing.ShowPointLink(ao[2].get(), 'd');
    EXPECT_EQ(relations().headlessCursor().selected, 4);
    EXPECT_EQ(sim().headlessCursor().selected, simRowOf("DRUM_P"));
    p.editing.ShowPointLink(analog[1].get(), 'l');
    EXPECT_EQ(relations().headlessCursor().selected, 3);
    EXPECT_EQ(dcs().headlessCursor().selected, dcsRowOf("P_DRUM"));
}

} // namespace
} // namespace dcs::simulator
