// The open check of relation tables, the release of vanished simulator points, the rebuilding of
// the marks without the check and the filling of the saved link lists.
#include "simulator/points/open_check.h"
#include "simulator/relations/tests/relation_rows.h"
#include "simulator/testing/fake_simulator_host.h"

#include <gtest/gtest.h>

namespace dcs::simulator {
namespace {

template <class T>
T* add(CTypedObList<T>& list, std::int32_t number, const std::string& tag)
{
    auto p = std::make_shared<T>();
    p->m_pointNumber = number;
    p->m_tag = tag;
    list.AddTail(p);
    return p.get();
}

using R = testing::RelationRow;
using testing::addRelation;

// AI 1 "AI1", AI 2 "AI2", DI 3 "DI3", AO 4 "AO4", DO 5 "DO5", RT 6 "RT6"; simulator analog
// 1 "SA1", 2 "SA2", 3 "SA3", 4 undefined (count 5), digital 1 "SD1", 2 "SD2" (count 3).
class NexloOpenCheck : public ::testing::Test {
protected:
    NexloOpenCheck()
        : analogBytes(testing::pointTableBytes({"ZERO", "SA1", "SA2", "SA3", std::nullopt})),
          digitalBytes(testing::pointTableBytes({std::nullopt, "SD1", "SD2"})),
          sim{SimulatorPointTable(analogBytes, 5), SimulatorPointTable(digitalBytes, 3)}
    {
        ai1 = add(p.m_listAI, 1, "AI1");
        ai2 = add(p.m_listAI, 2, "AI2");
        di3 = add(p.m_listDI, 3, "DI3");
        ao4 = add(p.m_listAO, 4, "AO4");
        do5 = add(p.m_listDO, 5, "DO5");
        rt6 = add(p.m_listRT, 6, "RT6");
    }

    std::string codes() const
    {
        std::string s;
        for (const auto& e : check)
            s += e.m_cCode;
        return s;
    }
    std::vector<std::string> relationNames() const { return testing::relationNames(t); }

    Bytes analogBytes, digitalBytes;
    SimulatorTables sim;
    DcsPointLists p;
    RelationTable t;
    std::vector<CRelationEntry> check;
    NexloAI *ai1, *ai2;
    NexloDI* di3;
    NexloAO* ao4;
    NexloDO* do5;
    NexloRT* rt6;
};

TEST_F(NexloOpenCheck, ByNumberAndIndexEveryFindingInvalidRelationsLastInFindingOrder)
{
    const R relations[] = {
        {"AI1", 'a', 1, "SA1", 'A', 1},          // valid
        {"AI1", 'a', 1, "SA2", 'A', 2},          // a: AI 1 is linked already
        {"DI3", 'd', 3, "SA3", 'A', 3},          // t: DI with an analog point, stays
        {"AO4", 'A', 4, "SA1", 'A', 1},          // i: SA1 feeds AI 1
        {"AO4", 'A', 4, "SD1", 'D', 1},          // t: AO with a digital point, stays
        {"DO5", 'D', 5, "SD1", 'D', 1},          // h: SD1 is written by AO 4
        {"AI2", 'a', 2, "SD1", 'D', 1},          // o: SD1 is written by AO 4
        {"X", 'x', 1, "SA1", 'A', 1},            // d: no such kind
        {"AI99", 'a', 99, "SA1", 'A', 1},        // d: no such point
        {"RT6", 'r', 6, "SA1", 'A', 0},          // s: index 0
        {"RT6", 'r', 6, "SA1", 'A', -1},         // s: negative
        {"RT6", 'r', 6, "SA1", 'A', 5},          // s: the table's count
        {"RT6", 'r', 6, "SA1", 'A', 4},          // s: undefined
        {"RT6", 'r', 6, "SA1", 'Q', 1},          // s: no such type
        {"OLD_AI", 'a', 2, "OLD_SIM", 'A', 2},   // n: both names replaced
    };
    for (const auto& r : relations)
        addRelation(t, r);
    t.m_simAnalogOutputCount[3] = 9; // as loaded: the check starts from zero
    CheckRelations(t, p, sim, CheckOptions{true, true}, "/p/t.rst", check);

    EXPECT_EQ(codes(), "atithoddsssssn");
    EXPECT_EQ(relationNames(), (std::vector<std::string>{
                                   "AI1/SA1", "DI3/SA3", "AO4/SD1", "AI2/SA2",
                                   "AI1/SA2 invalid", "AO4/SA1 invalid", "DO5/SD1 invalid", "AI2/SD1 invalid",
                                   "X/SA1 invalid", "AI99/SA1 invalid", "RT6/SA1 invalid", "RT6/SA1 invalid",
                                   "RT6/SA1 invalid", "RT6/SA1 invalid", "RT6/SA1 invalid"}));
    const CRelationEntry& renamed = check.back();
    EXPECT_EQ(renamed.m_strDcsName, "AI2");
    EXPECT_EQ(renamed.m_strSimName, "SA2");
    EXPECT_EQ(renamed.m_strOldDcsName, "OLD_AI");
    EXPECT_EQ(renamed.m_strOldSimName, "OLD_SIM");
    EXPECT_EQ(renamed.m_strFile, "/p/t.rst");
    EXPECT_EQ(check[0].m_strOldDcsName, "");
    EXPECT_EQ(check[8].m_nSimIndex, 0);

    // Only the valid relations are booked.
    EXPECT_EQ(ai1->bHasInput, 1);
    EXPECT_EQ(ai2->bHasInput, 1);
    EXPECT_EQ(di3->bHasInput, 1);
    EXPECT_EQ(rt6->bHasInput, 0);
    EXPECT_EQ(ao4->nOutputLinks, 1);
    EXPECT_EQ(ao4->bHasOutput, 1);
    EXPECT_EQ(do5->bHasOutput, 0);
    EXPECT_EQ(t.m_simAnalogOutputCount[1], 1);
    EXPECT_EQ(t.m_simAnalogOutputCount[2], 1);
    EXPECT_EQ(t.m_simAnalogOutputCount[3], 1);
    EXPECT_EQ(t.m_simDigitalHasInput[1], 1);
    EXPECT_EQ(t.m_simAnalogHasInput[1], 0);
    EXPECT_EQ(t.m_simDigitalOutputCount[1], 0);
}

TEST_F(NexloOpenCheck, ByNameTakesNumbersAndIndexesFromTheDatabases)
{
    addRelation(t, {"AI2", 'a', -1, "SA3", 'A', -1});
    addRelation(t, {"AO4", 'A', 77, "SD2", 'D', 9});
    addRelation(t, {"DI3", 'd', -1, "ZERO", 'A', -1}); // t; index 0 is searched by name
    addRelation(t, {"DO5", 'D', -1, "SA3", 'A', -1});  // i: SA3 feeds AI 2; the index stays
    addRelation(t, {"AI1", 'a', -1, "NONE", 'A', 3});  // s
    CheckRelations(t, p, sim, CheckOptions{false, false}, "t.rst", check);

    EXPECT_EQ(codes(), "ttis");
    const auto& r = t.m_listRelation.items();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0]->m_nDcsNumber, 2);
    EXPECT_EQ(r[0]->m_nSimIndex, 3);
    EXPECT_EQ(r[1]->m_nDcsNumber, 4);
    EXPECT_EQ(r[1]->m_nSimIndex, 2);
    EXPECT_EQ(r[2]->m_nSimIndex, 0);
    EXPECT_EQ(r[3]->m_strDcsName, "DO5");
    EXPECT_EQ(r[3]->m_nDcsNumber, 5);
    EXPECT_EQ(r[3]->m_nSimIndex, -1);
    EXPECT_EQ(r[3]->m_bValid, 0);
    EXPECT_EQ(t.m_simAnalogOutputCount[0], 1);
    EXPECT_EQ(t.m_simDigitalHasInput[2], 1);
}

TEST_F(NexloOpenCheck, VanishedSimulatorPointsGiveTheirLinksBack)
{
    // As loaded without the check: AI 1 <- SA1, AO 4 -> SA4 (no longer defined), DI 3 <- SD9
    // (beyond the table), AI 2 <- SA2.
    addRelation(t, {"AI1", 'a', 1, "SA1", 'A', 1});
    addRelation(t, {"AO4", 'A', 4, "SA4", 'A', 4});
    addRelation(t, {"DI3", 'd', 3, "SD9", 'D', 9});
    addRelation(t, {"AI2", 'a', 2, "SA2", 'A', 2});
    t.m_nLinkedAI = 2;
    t.m_linkedAI[0] = 1;
    t.m_linkedAI[1] = 2;
    t.m_nLinkedDI = 1;
    t.m_linkedDI[0] = 3;
    t.m_nLinkedAO = 2; // AO 4 read twice as the file says
    t.m_linkedAO[0] = 4;
    t.m_linkedAO[1] = 4;
    t.m_simAnalogOutputCount[1] = 1;
    t.m_simAnalogOutputCount[2] = 1;
    t.m_simAnalogHasInput[4] = 1;
    t.m_simDigitalOutputCount[9] = 1;

    RebuildLinkMarks(t, p, sim);
    EXPECT_EQ(ai1->bHasInput, 1);
    EXPECT_EQ(ai2->bHasInput, 1);
    EXPECT_EQ(di3->bHasInput, 0);
    EXPECT_EQ(t.m_simDigitalOutputCount[9], 0);
    EXPECT_EQ(ao4->nOutputLinks, 1);
    EXPECT_EQ(ao4->bHasOutput, 1);
    EXPECT_EQ(t.m_simAnalogHasInput[4], 0);
    EXPECT_EQ(t.m_simAnalogOutputCount[1], 1);
    EXPECT_EQ(t.m_listRelation.GetCount(), 4u);

    // Released once more: counts stay at 0, the output mark goes with the last link.
    ReleaseVanishedSimulatorLinks(t, p, sim);
    EXPECT_EQ(ao4->nOutputLinks, 0);
    EXPECT_EQ(ao4->bHasOutput, 0);
    EXPECT_EQ(t.m_simDigitalOutputCount[9], 0);
    ReleaseVanishedSimulatorLinks(t, p, sim);
    EXPECT_EQ(ao4->nOutputLinks, 0);
}

TEST_F(NexloOpenCheck, ARelationWithoutASimulatorTableGivesItsDcsLinkBack)
{
    // Simulator type letters that name no table: the DCS input loses its input mark, the output
    // its link; the simulator arrays are not touched.
    addRelation(t, {"RT6", 'r', 6, "SX1", 'X', 1});
    addRelation(t, {"AO4", 'A', 4, "SQ2", 'Q', 2});
    rt6->bHasInput = 1;
    ao4->bHasOutput = 1;
    ao4->nOutputLinks = 1;
    t.m_simAnalogOutputCount[1] = 1;
    t.m_simAnalogHasInput[2] = 1;
    ReleaseVanishedSimulatorLinks(t, p, sim);
    EXPECT_EQ(rt6->bHasInput, 0);
    EXPECT_EQ(ao4->nOutputLinks, 0);
    EXPECT_EQ(ao4->bHasOutput, 0);
    EXPECT_EQ(t.m_simAnalogOutputCount[1], 1);
    EXPECT_EQ(t.m_simAnalogHasInput[2], 1);
    EXPECT_EQ(t.m_listRelation.GetCount(), 2u);
}

TEST_F(NexloOpenCheck, WithoutStoredOutputListsTheOutputMarksComeFromTheRelations)
{
    addRelation(t, {"AO4", 'A', 4, "SA1", 'A', 1});
    addRelation(t, {"AO4", 'A', 4, "SA2", 'A', 2});
    addRelation(t, {"DO5", 'D', 5, "SD1", 'D', 1});
    t.m_bUseStoredOutputLists = 0;
    t.m_nLinkedAO = 1;
    t.m_linkedAO[0] = 4; // not used
    RebuildLinkMarks(t, p, sim);
    EXPECT_EQ(ao4->nOutputLinks, 2);
    EXPECT_EQ(do5->nOutputLinks, 1);
    EXPECT_EQ(do5->bHasOutput, 1);
}

TEST_F(NexloOpenCheck, SavedLinkListsFromTheMarksAndTheirLimit)
{
    ai2->bHasInput = 1;
    ai1->bHasInput = 1;
    rt6->bHasInput = 1;
    ao4->bHasOutput = 1;
    ao4->nOutputLinks = 3;
    do5->nOutputLinks = 2; // without its output mark: not saved
    ASSERT_FALSE(FillSavedLinkLists(p, t));
    EXPECT_EQ(t.m_nLinkedAI, 2);
    EXPECT_EQ(t.m_linkedAI[0], 1);
    EXPECT_EQ(t.m_linkedAI[1], 2);
    EXPECT_EQ(t.m_linkedAI[2], -1);
    EXPECT_EQ(t.m_nLinkedRT, 1);
    EXPECT_EQ(t.m_nLinkedDI, 0);
    EXPECT_EQ(t.m_nLinkedAO, 3);
    EXPECT_EQ(t.m_linkedAO[2], 4);
    EXPECT_EQ(t.m_linkedAO[3], -1);
    EXPECT_EQ(t.m_nLinkedDO, 0);

    // 10001 AO links: refused, the lists stay as they were.
    ao4->nOutputLinks = 10001;
    const auto refused = FillSavedLinkLists(p, t);
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, "AO点连接超过10000个，关系表不能保存!");
    EXPECT_EQ(t.m_nLinkedAO, 3);
    ao4->nOutputLinks = 10000;
    EXPECT_FALSE(FillSavedLinkLists(p, t));
    EXPECT_EQ(t.m_nLinkedAO, 10000);
}

} // namespace
} // namespace dcs::simulator
