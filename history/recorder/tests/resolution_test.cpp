// Tying definitions to points: by exact name in the list of the definition's kind, the index of the
// first point with the found number, the range from the named point, the recall wait in ticks.
#include "history/recorder/tests/recorder_station.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::history;
namespace ht = dcs::history::testing;

TEST(ResolveDefinitions, RtPointUnderKind1ResolvesFromTheRtListForEveryRecordType)
{
    ht::RecorderStation s;
    s.point(StationListKind::AI, 5, "X");  // the same name in the AI list is not taken
    s.point(StationListKind::RT, 7, "Y");  // an earlier RT point with the number the name leads to
    s.point(StationListKind::RT, 7, "X");
    s.db.listDataRT.GetAt(0)->m_real4 = 1.0;
    s.db.listDataRT.GetAt(1)->m_real4 = 250.0;
    s.db.listDataRT.GetAt(1)->m_real5 = -50.0;
    s.defs.normal("X", HistoryPointKind::RT)
        .hour("X", HistoryPointKind::RT, StatisticCode::Average)
        .day("X", HistoryPointKind::RT, StatisticCode::Maximum)
        .recall({1, "", {}, {{"X", HistoryPointKind::RT, 1, 1, 1}}});
    const ResolvedDefinitions r = ResolveDefinitions(s.defs.build(), s.db);

    const PointRef expected{HistoryPointKind::RT, 7, 0};
    for (const PointRef& p : {r.normal.at(0).point, r.hour.at(0).point, r.day.at(0).point,
                              r.recall.at(0).items.at(0).point}) {
        EXPECT_EQ(p.kind, expected.kind);
        EXPECT_EQ(p.pointNumber, 7);
        EXPECT_EQ(p.index, 0) << "the first point with the number, as a search by number finds";
    }
    EXPECT_EQ(r.normal[0].rangeTop, 250.0) << "the range of the point the name names";
    EXPECT_EQ(r.normal[0].rangeBottom, -50.0);
}

TEST(ResolveDefinitions, UnknownNamesAndKindsHaveNoPoint)
{
    ht::RecorderStation s;
    s.point(StationListKind::AI, 5, "X");
    s.point(StationListKind::DI, 6, "T");
    s.defs.normal("x", HistoryPointKind::AI) // names compare exactly
        .normal("T", HistoryPointKind::AI)
        .recall({1, "", {{"T", HistoryPointKind::DI, 1}, {"X", HistoryPointKind::AI, 1}, {"Q", HistoryPointKind::DI, 1}},
                 {}});
    const ResolvedDefinitions r = ResolveDefinitions(s.defs.build(), s.db);
    EXPECT_FALSE(r.normal.at(0).point.found());
    EXPECT_FALSE(r.normal.at(1).point.found());
    ASSERT_EQ(r.recall.at(0).triggers.size(), 3u);
    EXPECT_TRUE(r.recall[0].triggers[0].digital);
    EXPECT_EQ(r.recall[0].triggers[0].point.pointNumber, 6);
    EXPECT_FALSE(r.recall[0].triggers[1].digital) << "an analog trigger is never read";
    EXPECT_FALSE(r.recall[0].triggers[2].digital) << "a trigger not found is never read";
}

TEST(ResolveDefinitions, RecallWaitIsTheLongestAfterSpanInTicks)
{
    // m_nAfter x m_nInterval of 100, 30 and 0 seconds: the wait is 100 s, 200 ticks of 500 ms.
    ht::RecorderStation s;
    s.point(StationListKind::AI, 1, "A");
    s.point(StationListKind::DI, 2, "D");
    s.defs.recall({1, "", {}, {{"A", HistoryPointKind::AI, 2, 10, 50}, {"D", HistoryPointKind::DI, 1, 5, 30},
                               {"A", HistoryPointKind::AI, 60, 0, 0}}});
    const ResolvedDefinitions r = ResolveDefinitions(s.defs.build(), s.db);
    const RecallGroupRuntime& g = r.recall.at(0);
    EXPECT_EQ(g.waitTicks, 200);
    ASSERT_EQ(g.items.size(), 3u);
    EXPECT_EQ(g.items[0].analogSamples.size(), 60u);
    EXPECT_EQ(g.items[1].digitalSamples.size(), 35u);
    EXPECT_EQ(g.items[0].intervalTicks, 4);
    EXPECT_EQ(g.items[2].size(), 0u);
}
