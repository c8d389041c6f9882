// Fault simulation: the stored forms against hand-built bytes, the mapping of the fault dialog's
// choices with each error text, the group dialogs and the fault dialog's rules.
#include "diagram/blocks/analog/choice_hi.h"
#include "diagram/online/failure_edit.h"
#include "diagram/online/failure_rules.h"
#include "diagram/online/tests/online_fixture.h"

#include <gtest/gtest.h>

namespace dcs::diagram::test {
namespace {

// Appends at the current end. The tests alternate it with resize() to an absolute offset, which
// zero-fills the rest of a fixed text field before the next field starts.
void put(Bytes& b, std::initializer_list<std::uint8_t> v) { b.insert(b.end(), v); }

TEST(FailureRecords, StoredForms)
{
    CFailureGroupObj g;
    g.m_id = 7;
    g.m_number = 1;
    g.m_faultCount = 2;
    g.m_name = "泵";
    g.m_description = "d";
    CArchive out;
    g.Serialize(out);
    Bytes expected;
    // Three 32-bit little-endian numbers (id, number, fault count) take 12 bytes; B1 C3 is the
    // name as one two-byte GBK character, whatever encoding the source literal has.
    put(expected, {7, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0xB1, 0xC3});
    // The name field is 50 bytes, so the description starts at 62 and runs to 562, which makes it
    // 500 bytes long.
    expected.resize(12 + 50, 0);
    put(expected, {'d'});
    expected.resize(562, 0);
    EXPECT_EQ(out.buffer(), expected);

    CFailureObj f;
    // Two different bytes, so that a swapped byte order would show; with 32 bits stored it becomes
    // 02 01 00 00.
    f.m_targetSequence = 0x0102;
    f.m_targetStation = 3;
    f.m_targetPage = 4;
    f.m_mode = 'c';
    f.m_conditionObject = 'v';
    f.m_comparison = 'B';
    f.m_rampInitial = 1.0;  // 00 .. F0 3F
    f.m_outputPin = 2;
    f.m_rampFinal = 2.0;    // 00 .. 00 40
    f.m_forcedValue = -1.5; // 00 .. F8 BF
    f.m_forcedValueInt = -1;
    f.m_startTime = 10;
    f.m_endTime = 20;
    f.m_groupId = 7;
    f.m_pageEntry = "1:";
    f.m_conditionPort = 5; // not stored
    CArchive fout;
    f.Serialize(fout);
    Bytes fx;
    // The sequence takes four bytes, station and page two each, then come the three mode
    // characters: 11 bytes in all.
    put(fx, {0x02, 0x01, 0, 0, 3, 0, 4, 0, 'c', 'v', 'B'});
    // The first double starts at the odd offset 11, so the record is packed without alignment
    // gaps; the output pin follows in two bytes.
    put(fx, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 2, 0});
    put(fx, {0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0xF8, 0xBF});
    // The forced integer, start and end time take four bytes each and the group id two, so the
    // page entry starts at 51 and fills 500 bytes up to 551.
    put(fx, {0xFF, 0xFF, 0xFF, 0xFF, 10, 0, 0, 0, 20, 0, 0, 0, 7, 0, '1', ':'});
    fx.resize(551, 0);
    EXPECT_EQ(fout.buffer(), fx);

    // Read back from the bytes.
    CArchive in(fx, &FailureClasses());
    // Reading starts from the hand-built bytes instead of the writer's output, so a mistake made
    // alike in reading and writing can't hide.
    CFailureObj back;
    back.Serialize(in);
    EXPECT_EQ(back.m_targetSequence, 0x0102);
    EXPECT_EQ(back.m_comparison, 'B');
    EXPECT_EQ(back.m_forcedValue, -1.5);
    EXPECT_EQ(back.m_groupId, 7);
    EXPECT_EQ(back.m_pageEntry, "1:");
}

TEST(FailureRecords, LongTextsAreCutWithinTheirFields)
{
    CFailureGroupObj g;
    g.m_name = std::string(48, 'a') + "泵"; // 48 + 2 bytes would leave no room for the NUL
    CArchive out;
    g.Serialize(out);
    const Bytes& b = out.buffer();
    // Stops the test on a wrong size, because the lines below index into the buffer.
    ASSERT_EQ(b.size(), 562u);
    EXPECT_EQ(b[12 + 47], 'a');
    EXPECT_EQ(b[12 + 48], 0) << "the character that does not fit is left out whole";
    EXPECT_EQ(b[12 + 49], 0);
}

TEST(FaultMapping, Table)
{
    const FaultMode start{'n', 'n', 'n'};
    // The six choices are, in order, mode, condition object, point kind, digital comparison,
    // analog comparison and condition port. A positive port gives 'i' and a negative one 'o'. For
    // a point condition the kind decides which comparison counts: kind 5 with digital -1 is
    // refused although analog is 1, and kind 8 with analog -1 is refused although digital is 0.
    struct Case {
        FaultChoices c;
        // Each result is either the mode or the error text. Adding and editing differ just in the
        // two comparison errors, where the editing text has 条件 in front.
        std::variant<FaultMode, std::string> adding, editing;
    } cases[] = {
        {{0, 0, 0, -1, -1, 0}, FaultMode{'d', 'n', 'n'}, FaultMode{'d', 'n', 'n'}},
        {{1, 0, 0, -1, -1, 0}, FaultMode{'s', 'n', 'n'}, FaultMode{'s', 'n', 'n'}},
        {{2, 0, 0, -1, -1, 2}, FaultMode{'c', 'i', 'n'}, FaultMode{'c', 'i', 'n'}},
        {{2, 0, 0, -1, -1, -1}, FaultMode{'c', 'o', 'n'}, FaultMode{'c', 'o', 'n'}},
        {{2, 1, 4, 1, -1, 0}, FaultMode{'c', 'v', '1'}, FaultMode{'c', 'v', '1'}},
        {{2, 1, 7, 0, -1, 0}, FaultMode{'c', 'v', '0'}, FaultMode{'c', 'v', '0'}},
        {{2, 1, 6, -1, 1, 0}, FaultMode{'c', 'v', 'B'}, FaultMode{'c', 'v', 'B'}},
        {{2, 1, 0, -1, 4, 0}, FaultMode{'c', 'v', '<'}, FaultMode{'c', 'v', '<'}},
        {{2, 1, 5, -1, 1, 0}, std::string("针对数字量条件设置错误!"), std::string("条件针对数字量条件设置错误!")},
        {{2, 1, 8, 0, -1, 0}, std::string("针对模拟量条件设置错误!"), std::string("条件针对模拟量条件设置错误!")},
        {{2, 1, 9, 0, 0, 0}, std::string("条件针对变量类型错误!"), std::string("条件针对变量类型错误!")},
        {{2, 2, 0, 0, 0, 0}, std::string("条件对象错误!"), std::string("条件对象错误!")},
        {{3, 0, 0, 0, 0, 0}, std::string("故障添加方式错误!"), std::string("故障添加方式错误!")},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(MapFaultChoices(cases[i].c, start, false), cases[i].adding) << "case " << i;
        EXPECT_EQ(MapFaultChoices(cases[i].c, start, true), cases[i].editing) << "case " << i;
    }
}

// A document of station 3 with a high select (1 analog, 1 digital output) on page 2.
struct FaultFixture : ::testing::Test {
    CDovoDoc doc;
    PointDatabase db;
    FaultSimulation sim;
    RecordingLog log;
    CChoiceHi* block = nullptr;
    void SetUp() override
    {
        doc.m_station = 3;
        doc.m_pageTitles[0] = "1:      one";
        // Page 2's title sits in slot 4, so a lookup at page number minus one would miss it.
        doc.m_pageTitles[4] = "2:      给水";
        DiagramBuilder b(doc);
        // The first block of page 2, hence the block number 1 in the fault's list text. The
        // document holds the block, so the pointer stays usable after the local builder is gone.
        block = &b.Place<CChoiceHi>(2, 100, -100);
        auto am = std::make_shared<CDataAM>();
        am->m_pointNumber = 12;
        am->m_station = 3;
        am->m_tag = "HFE10CF901";
        am->m_description = "flow";
        db.listDataAM.AddTail(am);
        auto di = std::make_shared<CDataDI>();
        di->m_pointNumber = 4;
        // Must equal the document's station, because the tests ask for the points of station 3.
        di->m_station = 3;
        di->m_tag = "XB01";
        db.listDataDI.AddTail(di);
    }
};

TEST_F(FaultFixture, GroupsAreDefinedListedAndDeletedWithoutTheirFaults)
{
    // Defined before group 10 on purpose: as new groups go to the head, the list ends up in the
    // reverse order of definition.
    DefineFailureGroup(sim, {"B组", "second", 20});
    DefineFailureGroup(sim, {"A组", "first", 10});
    EXPECT_EQ(sim.m_failureGroups.GetAt(0)->m_id, 10) << "added at the head";
    EXPECT_EQ(GroupListEntries(sim), (std::vector<GroupEntry>{{"A组", 10}, {"B组", 20}}));
    EXPECT_EQ(ShowGroup(sim, 20), (GroupFields{"B组", "second", "1", "20", "0"}));
    // With no group chosen the fields come back blank.
    EXPECT_EQ(ShowGroup(sim, std::nullopt), GroupFields{});

    FailureEditDialog add(doc, db, sim, log);
    ASSERT_TRUE(add.OpenAdd(block->rectCount));
    EXPECT_EQ(add.groupId, 10) << "the first group of the list";
    EXPECT_EQ(add.pageText, "2:      给水");
    EXPECT_EQ(add.outputPins, (std::vector<ComboEntry>{{"输出1", 1}, {"输出2", 2}}));
    // Replaces the group 10 that opening the dialog preselected; the fault must carry the group
    // chosen last.
    add.ChooseGroup(20);
    add.forcedValue = 2.7;
    ASSERT_TRUE(add.Confirm());
    CFailureObj* f = add.AddFault();
    ASSERT_NE(f, nullptr);
    // No mode was chosen, so this is the one a newly opened dialog starts with, matching mode
    // choice 0 in the mapping table.
    EXPECT_EQ(f->m_mode, 'd');
    EXPECT_EQ(f->m_groupId, 20);
    // The integer form drops the fraction: 2.7 becomes 2, where rounding would give 3.
    EXPECT_EQ(f->m_forcedValueInt, 2);
    EXPECT_EQ(f->m_targetPage, 2);
    ASSERT_EQ(GroupFaultEntries(sim, 20).size(), 1u);
    EXPECT_EQ(GroupFaultEntries(sim, 20)[0].text, "站号:3,页号:2(2:      给水),模块号:1");

    EXPECT_TRUE(DeleteFailureGroup(sim, 20));
    EXPECT_FALSE(FindGroup(sim, 20));
    // The fault keeps group id 20 after that group is gone, so code that walks the faults must
    // cope with an id that has no group.
    EXPECT_EQ(sim.m_failures.GetCount(), 1u) << "its faults stay";
    for (const auto& g : GroupListEntries(sim))
        EXPECT_TRUE(GroupFaultEntries(sim, g.id).empty()) << "no remaining group lists it";
}

TEST_F(FaultFixture, AnotherStationsFaultIsRefusedWithItsNumber)
{
    CFailureObj f;
    f.m_targetStation = 3;
    // The text names the fault's own station 3, not the current station 5; equal stations give an
    // empty optional, meaning no refusal.
    EXPECT_EQ(RefuseOtherStationFault(f, 5),
              std::optional<std::string>("该故障模块属于3站,不属于当前站的故障模块不能在当前站编辑!"));
    EXPECT_FALSE(RefuseOtherStationFault(f, 3));
}

TEST_F(FaultFixture, ConditionsOnPinsAndPoints)
{
    DefineFailureGroup(sim, {"A组", "", 1});
    FailureEditDialog d(doc, db, sim, log);
    ASSERT_TRUE(d.OpenAdd(block->rectCount));
    // Mode 2 makes the fault conditional (stored as 'c'), which is what enables the object and
    // port controls checked next.
    d.ChooseMode(2);
    EXPECT_TRUE(d.objectRadiosEnabled);
    EXPECT_TRUE(d.portComboEnabled);
    // Inputs carry positive numbers and outputs negative ones. Output 1 is missing because it is
    // the output being faulted.
    EXPECT_EQ(d.conditionPorts, (std::vector<ComboEntry>{{"输入1", 1}, {"输入2", 2}, {"输出2", -2}}));
    // The faulted output is refused as condition port.
    d.ChooseConditionPort(-1);
    EXPECT_EQ(log.texts().back(), "不能跟故障输出端口号重复!");
    // A refused choice leaves the port at 0, which stands for none chosen.
    EXPECT_EQ(d.conditionPort, 0);
    // Choosing the last output as condition: a fault that opens again without an index message.
    d.ChooseConditionPort(-2);
    ASSERT_TRUE(d.Confirm());
    CFailureObj* f = d.AddFault();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->m_conditionObject, 'o');
    EXPECT_EQ(f->m_comparison, 'n') << "a pin condition stores no comparison";
    // Counted before reopening, so that a message raised by OpenEdit shows as a difference.
    const std::size_t shown = log.shown.size();
    FailureEditDialog e(doc, db, sim, log);
    ASSERT_TRUE(e.OpenEdit(*f));
    EXPECT_EQ(log.shown.size(), shown);
    EXPECT_EQ(e.conditionPort, -2);
    EXPECT_EQ(e.pageText, "22:      给水");

    // A point condition on an AM point with ">=" stores 'B'; on a DI point with "=1" it stores '1'.
    FailureEditDialog p(doc, db, sim, log);
    ASSERT_TRUE(p.OpenAdd(block->rectCount));
    p.ChooseMode(2);
    p.ChooseConditionObject(1);
    // Kind 6 lists the AM points of station 3, each as its tag, a space and its description.
    EXPECT_EQ(DataSelectEntries(db, 6, 3), std::vector<std::string>{"HFE10CF901 flow"});
    p.TakeChosenPoint(*DataSelectChoose(db, 6, "HFE10CF901 flow"));
    EXPECT_TRUE(p.analogFiveEnabled);
    EXPECT_FALSE(p.digitalPairEnabled);
    // Analog choice 1 is stored as 'B'; in the mapping table choice 4 is stored as '<'.
    p.analogComparison = 1;
    ASSERT_TRUE(p.Confirm());
    EXPECT_EQ(p.AddFault()->m_comparison, 'B');
    // The same dialog serves for a second fault, and the new point kind switches the comparison
    // controls over. The DI point has no description, so its entry ends in the separating space,
    // which has to be passed too.
    p.TakeChosenPoint(*DataSelectChoose(db, 4, "XB01 "));
    EXPECT_TRUE(p.digitalPairEnabled);
    p.digitalComparison = 1;
    ASSERT_TRUE(p.Confirm());
    EXPECT_EQ(p.AddFault()->m_comparison, '1');
    // No comparison for a digital point: refused, nothing added.
    p.digitalComparison = -1;
    const auto count = sim.m_failures.GetCount();
    // The missing comparison is caught here by the mapping, before anything enters the list.
    EXPECT_EQ(p.AddFault(), nullptr);
    EXPECT_EQ(log.texts().back(), "针对数字量条件设置错误!");
    EXPECT_EQ(sim.m_failures.GetCount(), count);
    // A point that is not in its list keeps the dialog open.
    p.pointNumber = 999;
    EXPECT_FALSE(p.Confirm());
    EXPECT_EQ(log.texts().back(), "针对点数据索引号错误!请重新选择数据点!");
}

TEST_F(FaultFixture, ARefusedEditPutsTheFaultBack)
{
    DefineFailureGroup(sim, {"A组", "", 1});
    FailureEditDialog add(doc, db, sim, log);
    ASSERT_TRUE(add.OpenAdd(block->rectCount));
    add.forcedValue = 5;
    CFailureObj* f = add.AddFault();
    ASSERT_NE(f, nullptr);
    FailureEditDialog e(doc, db, sim, log);
    ASSERT_TRUE(e.OpenEdit(*f));
    e.forcedValue = 9;
    // These choices add up to a point condition on a digital kind without a comparison, which the
    // mapping refuses with its editing text.
    e.ChooseMode(2);
    e.ChooseConditionObject(1);
    e.pointKind = 4;
    e.digitalComparison = -1;
    EXPECT_FALSE(e.WriteBack());
    EXPECT_EQ(log.texts().back(), "条件针对数字量条件设置错误!");
    // Both the value (5, not 9) and the mode ('d', not 'c') are the old ones: a refused write-back
    // leaves no half-changed fault behind.
    EXPECT_EQ(f->m_forcedValue, 5);
    EXPECT_EQ(f->m_mode, 'd');
}

TEST_F(FaultFixture, AddCommandNeedsOneBlockAndEditingRights)
{
    // A line number marks the object as a line, and a line can't be faulted.
    CQvObj line;
    line.m_lineNumber = 1;
    EXPECT_TRUE(CanAddFault({block}, false));
    EXPECT_FALSE(CanAddFault({block}, true));
    EXPECT_FALSE(CanAddFault({}, false));
    // Two selected entries are refused even when both are the same block.
    EXPECT_FALSE(CanAddFault({block, block}, false));
    EXPECT_FALSE(CanAddFault({&line}, false));
    // Free mode without a group of that ID stops.
    FailureEditDialog free(doc, db, sim, log);
    // This test defines no group, so the lookup for -1 fails and the dialog doesn't open.
    EXPECT_FALSE(free.OpenFree(-1));
    EXPECT_EQ(log.texts().back(), "见鬼!竟然找不到对应索引号的故障组!");
}

} // namespace
} // namespace dcs::diagram::test
