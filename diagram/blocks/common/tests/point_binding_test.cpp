#include "diagram/blocks/common/point_binding.h"

#include <gtest/gtest.h>

#include <memory>

using namespace dcs::diagram;

TEST(PointBinding, TakenPointsByKindAndDialog)
{
    const BoundPoints own{10, 11, 12, 20};
    const std::vector<ObjectPointBindings> objects = {
        {24, {1}},                    // numeric point terminal
        {25, {2}},                    // logic point terminal
        {55, {10, 13, 12, 21}},       // a PID: PV and AO as ours, SP and DO differ
        {56, {3, 4, 5, 6}},           // analog manual station
        {57, {7, 8, 9, 30}},          // digital manual station
        {58, {31, 99}},               // set point: only its first binding
        {59, {32}},
        {92, {10, 40, 41, 20}},       // a single-neuron block
        {93, std::vector<int>(20, 50)},
        {20, {60}},                   // another kind: not a binding role
        {55, {0, 0, 0, 0}},           // unbound
    };

    TakenPoints pid = FindTakenPoints(BindingDialog::Pid, own, objects);
    EXPECT_EQ(pid.numeric, (std::set<int>{1, 13, 3, 4, 31, 10, 40, 41}));
    EXPECT_EQ(pid.logic, (std::set<int>{2, 21, 5, 6, 7, 8, 9, 30, 32, 20, 50}));

    // The single-neuron dialog counts every PID binding and only the differing SNC ones.
    TakenPoints snc = FindTakenPoints(BindingDialog::Snc, own, objects);
    EXPECT_EQ(snc.numeric, (std::set<int>{1, 10, 13, 12, 3, 4, 31, 40, 41}));
    EXPECT_EQ(snc.logic, (std::set<int>{2, 21, 5, 6, 7, 8, 9, 30, 32, 50}));
}

TEST(PointBinding, DeviceRolesCoverTheirFirstBindingsOnly)
{
    std::vector<int> pts(40);
    for (int i = 0; i < 40; ++i)
        pts[i] = 100 + i;
    const std::vector<ObjectPointBindings> objects = {{93, pts}, {94, pts}, {106, pts}};
    TakenPoints t = FindTakenPoints(BindingDialog::Pid, {}, objects);
    EXPECT_TRUE(t.numeric.empty());
    EXPECT_EQ(t.logic.size(), 31u);
    EXPECT_TRUE(t.logic.count(130));
    EXPECT_FALSE(t.logic.count(131));
}

namespace {
struct Record {
    int m_pointNumber;
    int m_station;
    std::string m_tag;
    std::string m_description;
};
} // namespace

TEST(PointBinding, OfferedListAndBindingRules)
{
    std::vector<std::shared_ptr<Record>> list = {
        std::make_shared<Record>(Record{1, 2, "FT101", "给水流量"}),
        std::make_shared<Record>(Record{2, 3, "FT102", "other station"}),
        std::make_shared<Record>(Record{3, 2, "PT201", "主汽压力"}),
        nullptr,
        std::make_shared<Record>(Record{4, 2, "LT301", ""}),
    };
    auto station = StationPoints(list, 2);
    ASSERT_EQ(station.size(), 3u);
    EXPECT_EQ(station[0].Text(), "FT101          给水流量");
    EXPECT_EQ(station[2].Text(), "LT301          ");

    // Bound points are looked up in the whole list, whatever their station.
    auto found = FindPoint(list, 2);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->tag, "FT102");
    EXPECT_FALSE(FindPoint(list, 0));
    EXPECT_FALSE(FindPoint(list, 99));

    auto offered = OfferedPoints(station, {3});
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[1].pointNumber, 4);

    PointBindingState s;
    s.numericPin = NumericPin::SP;
    EXPECT_TRUE(s.SelectNumeric(station, station[1].Text()));
    EXPECT_EQ(s.points.sp, 3);
    EXPECT_EQ(s.spTag, "PT201");
    EXPECT_FALSE(s.SelectNumeric(station, "nothing"));
    EXPECT_EQ(s.points.sp, 3);

    // Double-clicking another entry does not unbind; the bound one does.
    EXPECT_FALSE(s.DoubleClickNumeric(station, station[0].Text()));
    EXPECT_TRUE(s.DoubleClickNumeric(station, station[1].Text()));
    EXPECT_EQ(s.points.sp, 0);
    EXPECT_EQ(s.spTag, "");

    EXPECT_TRUE(s.SelectLogic(station, station[2].Text()));
    EXPECT_EQ(s.points.dout, 4);
    // The bound point's tag alone identifies it too.
    s.points.dout = 77;
    EXPECT_TRUE(s.DoubleClickLogic(station, station[2].Text()));
    EXPECT_EQ(s.points.dout, 0);
    EXPECT_EQ(s.doTag, "");
}

TEST(PointBinding, StationPointListsGrowWithTheStation)
{
    // Every point of the station is offered, however many there are (no table of 1000 entries).
    std::vector<std::shared_ptr<Record>> list;
    for (int i = 1; i <= 1005; ++i)
        list.push_back(std::make_shared<Record>(Record{i, 1, "T" + std::to_string(i), ""}));
    list.push_back(std::make_shared<Record>(Record{2000, 2, "OTHER", ""}));
    const auto station = StationPoints(list, 1);
    ASSERT_EQ(station.size(), 1005u);
    EXPECT_EQ(station.back().pointNumber, 1005);
    EXPECT_EQ(OfferedPoints(station, {}).size(), 1005u);
}

TEST(PointBinding, FirstOrLastOfSeveralMatches)
{
    std::vector<std::shared_ptr<Record>> list = {
        std::make_shared<Record>(Record{5, 1, "FIRST", "same"}),
        std::make_shared<Record>(Record{6, 1, "OTHER", ""}),
        std::make_shared<Record>(Record{5, 2, "LAST", "same"}),
    };
    EXPECT_EQ(FindPoint(list, 5)->tag, "FIRST");
    EXPECT_EQ(FindPoint(list, 5, PointMatch::Last)->tag, "LAST");
    EXPECT_FALSE(FindPoint(list, 7, PointMatch::Last));

    const std::vector<PointChoice> table = {{5, "T", "d"}, {6, "U", ""}, {7, "T", "d"}};
    EXPECT_EQ(PointByText(table, table[0].Text())->pointNumber, 5);
    EXPECT_EQ(PointByText(table, table[0].Text(), PointMatch::Last)->pointNumber, 7);
    EXPECT_FALSE(PointByText(table, "none", PointMatch::Last));
}
