// The button ids against the table of the dialog, written out by hand.
#include "controller_tools/zalto/core/station_buttons.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace dcs::zalto;

TEST(StationButtons, IdsOfTheTable)
{
    // The rows sit at the edges of the branches in stationButtonIds: 1, 6, 18, 28, 29 and 49 begin
    // or end a formula, e.g. 28 gives 1069 + 4 * 10 = 1109. Of the hand-placed stations, 10 and 11
    // have their ids in reverse order and 12 skips 1045.
    const struct {
        int station;
        StationButtonIds ids;
    } cases[] = {{1, {1001, 1002}},  {2, {1005, 1006}},  {6, {1021, 1022}},  {7, {1024, 1025}},
                 {8, {1029, 1030}},  {9, {1033, 1034}},  {10, {1041, 1042}}, {11, {1037, 1038}},
                 {12, {1044, 1046}}, {13, {1049, 1050}}, {14, {1053, 1054}}, {15, {1056, 1057}},
                 {16, {1061, 1062}}, {17, {1064, 1065}}, {18, {1069, 1070}}, {28, {1109, 1110}},
                 {29, {1117, 1118}}, {30, {1121, 1122}}, {49, {1197, 1198}}, {0, {0, 0}},
                 {50, {0, 0}},       {51, {0, 0}},       {-1, {0, 0}}};
    for (const auto& c : cases)
        EXPECT_EQ(stationButtonIds(c.station), c.ids) << "station " << c.station;
}

TEST(StationButtons, EveryIdIsOwnedByOneButton)
{
    // insert() reports false for an id already in the set, so seeding the three fixed ids catches
    // a clash with them as well as between stations.
    std::set<int> ids = {kStartAllId, kCloseAllId, kExitId};
    for (int k = kFirstStation; k <= kLastStation; ++k) {
        EXPECT_TRUE(ids.insert(stationButtonIds(k).start).second) << k;
        EXPECT_TRUE(ids.insert(stationButtonIds(k).stop).second) << k;
    }
}

} // namespace
