// The station database fixture that the history programs' tests write: each point lands in the
// list of its kind and loads back with its number, tag and description.
#include "history/testing/history_builders.h"

#include <gtest/gtest.h>

namespace ht = dcs::history::testing;
using dcs::history::StationListKind;

TEST(StationDatabaseFixture, PointsInTheListsOfTheirKinds)
{
    ht::TemporaryFolder home("history_station_db");
    const ht::StationPoint points[] = {
        {StationListKind::AI, 1, "AI01", "进口温度"}, {StationListKind::RT, 7, "RT07", ""},
        {StationListKind::DI, 3, "DI03", "泵运行"},   {StationListKind::DM, 4, "DM04", ""},
        {StationListKind::TM, 9, "TM09", ""},
    };
    ht::writeStationDatabase(home.path(), ht::stationDatabase(points));
    dcs::PointDatabase db;
    ASSERT_TRUE(dcs::LoadPointDatabase(db, home.path()).ok());
    EXPECT_EQ(db.stationCount(), 1);
    ASSERT_EQ(db.listDataAI.GetCount(), 1u);
    EXPECT_EQ(db.listDataAI.GetAt(0)->m_tag, "AI01");
    EXPECT_EQ(db.listDataAI.GetAt(0)->m_description, "进口温度");
    EXPECT_EQ(db.listDataRT.GetAt(0)->m_pointNumber, 7);
    EXPECT_EQ(db.listDataDI.GetAt(0)->m_description, "泵运行");
    EXPECT_EQ(db.listDataDM.GetAt(0)->m_tag, "DM04");
    EXPECT_EQ(db.listDataTM.GetAt(0)->m_pointNumber, 9);
    EXPECT_TRUE(db.listDataAO.IsEmpty());
}
