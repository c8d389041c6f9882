// The automatic matching of same-named points on a hand-made point side and simulator tables:
// which DCS point gets which simulator point, the stations, the work and its progress, and the
// relations already in the table, which keep their points and are never made twice.
#include "platform/text/text.h"
#include "simulator/points/open_check.h"
#include "simulator/testing/fake_simulator_host.h"
#include "simulator/transfer/auto_match.h"

#include <gtest/gtest.h>

namespace dcs::simulator {
namespace {

template <class T>
T* add(CTypedObList<T>& list, std::int32_t number, const std::string& tag, std::int32_t station = 1)
{
    auto p = std::make_shared<T>();
    p->m_pointNumber = number;
    p->m_tag = tag;
    p->m_station = station;
    list.AddTail(p);
    return p.get();
}

// Simulator analog 1 "BOTH", 2 "SHARED", 3 "Case", 4 "TRAIL", 5 "两个", 6 "两个", 7 undefined
// "GONE", 8 "AM1"; digital 1 "BOTH", 2 "DIG", 3 "DM1".
class NexloAutoMatch : public ::testing::Test {
protected:
    NexloAutoMatch()
        : analogBytes(testing::pointTableBytes({"ZERO", "BOTH", "SHARED", "Case", "TRAIL", "两个",
                                                "两个", std::nullopt, "AM1"})),
          digitalBytes(testing::pointTableBytes({std::nullopt, "BOTH", "DIG", "DM1"})),
          sim{SimulatorPointTable(analogBytes, 9), SimulatorPointTable(digitalBytes, 4)}
    {
    }

    // "DCS tag/kind -> simulator type index name" of every relation.
    std::vector<std::string> relations() const
    {
        std::vector<std::string> v;
        for (const auto& r : t.m_listRelation)
            v.push_back(r->m_strDcsName + "/" + r->m_cDcsKind + r->m_cDirection + r->m_cSimType +
                        std::to_string(r->m_nSimIndex) + " " + r->m_strSimName);
        return v;
    }
    AutoMatchResult run(std::vector<std::int32_t> stations = {1, 2}, bool all = true)
    {
        return AutoMatchPoints(p, t, sim, stations, all);
    }

    Bytes analogBytes, digitalBytes;
    SimulatorTables sim;
    DcsPointLists p;
    RelationTable t;
};

TEST_F(NexloAutoMatch, PairsByExactNameAnalogFirstLowestIndexInVisitOrder)
{
    add(p.m_listDO, 90, "DIG");           // visited last: digital
    add(p.m_listAO, 80, "SHARED");        // the AI of this tag was visited first: none left
    add(p.m_listAI, 10, "BOTH");          // analog wins over digital
    add(p.m_listAI, 11, "SHARED");
    add(p.m_listAI, 12, "case");          // letter case differs
    add(p.m_listAI, 13, "TRAIL ");        // trailing blank
    add(p.m_listAI, 14, "GONE");          // undefined record
    add(p.m_listDI, 40, "两个");          // the lower of two indexes...
    add(p.m_listTC, 30, "两个");          // ...TC visited before DI: it gets 5, the DI gets 6
    add(p.m_listRT, 20, "BOTH");          // analog BOTH taken: the digital one
    add(p.m_listAM, 70, "AM1");           // AM, DM, TM are never matched
    add(p.m_listDM, 71, "DM1");
    add(p.m_listTM, 72, "AM1");

    const AutoMatchResult result = run();
    EXPECT_EQ(result.total, 10);
    EXPECT_EQ(result.matched, 6);
    EXPECT_EQ(relations(), (std::vector<std::string>{
                               "BOTH/a>A1 BOTH", "SHARED/a>A2 SHARED", "BOTH/r>D1 BOTH", "两个/t>A5 两个",
                               "两个/d>A6 两个", "DIG/D<D2 DIG"}));
    const CRelationshipItem& first = *t.m_listRelation.GetAt(0);
    EXPECT_EQ(first.m_nDcsNumber, 10);
    EXPECT_EQ(first.m_wStation, 1);
    EXPECT_EQ(first.m_bValid, 1);
    EXPECT_EQ(first.m_pLink, nullptr);

    // The bookkeeping of both sides.
    EXPECT_EQ(p.m_listAI.GetAt(0)->bHasInput, 1);
    EXPECT_EQ(p.m_listAI.GetAt(2)->bHasInput, 0);
    EXPECT_EQ(p.m_listAO.GetAt(0)->bHasOutput, 0);
    EXPECT_EQ(p.m_listDO.GetAt(0)->bHasOutput, 1);
    EXPECT_EQ(p.m_listDO.GetAt(0)->nOutputLinks, 1);
    EXPECT_EQ(t.m_simAnalogOutputCount[1], 1);
    EXPECT_EQ(t.m_simDigitalOutputCount[1], 1);
    EXPECT_EQ(t.m_simDigitalHasInput[2], 1);
    EXPECT_EQ(t.m_simAnalogHasInput[2], 0);
}

TEST_F(NexloAutoMatch, OnlyTheChosenStationsAreVisited)
{
    add(p.m_listAI, 10, "BOTH", 3);
    add(p.m_listAI, 11, "SHARED", 70000 + 3); // a station beyond 16 bits is not station 3
    add(p.m_listAO, 80, "DIG", 4);

    // Stations that match no point: no work, nothing matched.
    const std::vector<std::int32_t> none = {7, 8};
    EXPECT_EQ(AutoMatchTotal(p, none, false), 0);
    AutoMatchResult r = run(none, false);
    EXPECT_EQ(r.total, 0);
    EXPECT_EQ(r.matched, 0);
    EXPECT_TRUE(t.m_listRelation.IsEmpty());

    r = run({3}, false);
    EXPECT_EQ(r.total, 1);
    EXPECT_EQ(relations(), std::vector<std::string>{"BOTH/a>A1 BOTH"});
    // All stations: T counts every point of the six lists; a point of a station not in the
    // database's station list is still skipped.
    t.m_listRelation.RemoveAll();
    r = run({3, 4}, true);
    EXPECT_EQ(r.total, 3);
    EXPECT_EQ(relations(), (std::vector<std::string>{"BOTH/a>A1 BOTH", "DIG/A<D2 DIG"}));
    EXPECT_EQ(t.m_listRelation.GetAt(1)->m_wStation, 4);
}

TEST_F(NexloAutoMatch, ProgressIsReportedBetweenZeroAndOneHundredPercent)
{
    for (int i = 0; i < 8; ++i)
        add(p.m_listAI, i, "P" + std::to_string(i));
    std::int32_t total = -1;
    std::vector<std::int32_t> percents;
    const std::vector<std::int32_t> stations = {1};
    AutoMatchPoints(
        p, t, sim, stations, true, [&](std::int32_t n) { total = n; },
        [&](std::int32_t pc) { percents.push_back(pc); });
    EXPECT_EQ(total, 8);
    // k = 1 .. 7 visited before: 12, 25, 37, 50, 62, 75, 87.
    EXPECT_EQ(percents, (std::vector<std::int32_t>{12, 25, 37, 50, 62, 75, 87}));
}

TEST_F(NexloAutoMatch, RelationsAlreadyInTheTableAreKeptAndNeitherRepeatedNorContradicted)
{
    add(p.m_listAI, 10, "BOTH");
    add(p.m_listAO, 80, "DIG");
    add(p.m_listAI, 11, "SHARED");
    ASSERT_EQ(run().matched, 3);
    // The marks as a later session finds them: cleared, as before any run.
    p.ClearPointLinks();
    t.ClearSimulatorLinks();
    // An invalid relation is not booked and takes nothing.
    ASSERT_EQ(t.m_listRelation.GetAt(1)->m_strDcsName, "SHARED");
    auto invalid = std::make_shared<CRelationshipItem>(*t.m_listRelation.GetAt(1));
    invalid->m_bValid = 0;
    t.m_listRelation.items().erase(t.m_listRelation.items().begin() + 1);
    t.m_listRelation.AddTail(invalid);

    const AutoMatchResult again = run();
    EXPECT_EQ(again.matched, 1);
    EXPECT_EQ(relations(), (std::vector<std::string>{"BOTH/a>A1 BOTH", "DIG/A<D2 DIG", "SHARED/a>A2 SHARED",
                                                     "SHARED/a>A2 SHARED"}));
    EXPECT_EQ(t.m_listRelation.GetAt(3)->m_bValid, 1);
    // The marks agree with the valid relations: the open check finds no fault (only the warning of
    // an AO with a digital point).
    EXPECT_EQ(p.m_listAI.GetAt(0)->bHasInput, 1);
    EXPECT_EQ(p.m_listAO.GetAt(0)->nOutputLinks, 1);
    EXPECT_EQ(t.m_simAnalogOutputCount[1], 1);
    EXPECT_EQ(t.m_simDigitalHasInput[2], 1);
    t.m_listRelation.items().erase(t.m_listRelation.items().begin() + 2); // the invalid one
    std::vector<CRelationEntry> check;
    p.ClearPointLinks();
    CheckRelations(t, p, sim, CheckOptions{true, true}, "t.rst", check);
    std::string codes;
    for (const auto& e : check)
        codes += e.m_cCode + e.m_strDcsName;
    EXPECT_EQ(codes, "tDIG");
}

TEST_F(NexloAutoMatch, AnOutputNeverTakesAPointThatFeedsInputsOrIsWritten)
{
    // A kept relation feeds AI 10 from analog 2; another writes analog 1 from AO 81.
    add(p.m_listAI, 10, "SHARED");
    add(p.m_listAO, 81, "BOTH");
    ASSERT_EQ(run().matched, 2);
    add(p.m_listAO, 80, "SHARED");
    add(p.m_listDO, 90, "BOTH");
    EXPECT_EQ(run().matched, 1);
    EXPECT_EQ(relations().back(), "BOTH/D<D1 BOTH");
}

} // namespace
} // namespace dcs::simulator
