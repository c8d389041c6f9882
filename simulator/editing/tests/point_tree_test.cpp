// The point tree: stations numbered 3 and 7 show their points under both top items, with the item
// data of their positions; selecting a point selects its row in the DCS list or says why not.
#include "simulator/editing/testing/editing_fixture.h"

#include <gtest/gtest.h>

namespace dcs::simulator {
namespace {

using testing::SmallProject;

// Walks the tree by node ids and compares its texts, item data and point numbers with the small
// project, then selects points and watches the cursor of the DCS list. The tree and the list are
// refreshed separately, and the failing selections come from letting the two disagree. Node ids
// are reached by position from the top items, so a change in the order of stations or types breaks
// the paths used here.
class Tree : public ::testing::Test {
protected:
    PointTree& tree() { return p.editing.tree(); }
    // The texts of the children of a node (its items, or its points).
    std::vector<std::string> children(int id)
    {
        std::vector<std::string> texts;
        const PointTree::Node& n = tree().node(id);
        for (int c : n.children)
            texts.push_back(tree().node(c).text);
        for (std::size_t r = 0; r < n.points.size(); ++r)
            texts.push_back(tree().pointText(id, static_cast<int>(r)));
        return texts;
    }
    // The checked access throws for a missing child, so a wrong path fails the test instead of
    // reading outside the vector.
    int child(int id, std::size_t i) { return tree().node(id).children.at(i); }

    SmallProject p;
};

TEST_F(Tree, StationsShowTheirPointsUnderBothTopItems)
{
    ASSERT_EQ(tree().topItems().size(), 2u);
    const int byStation = tree().topItems()[0];
    const int byType = tree().topItems()[1];
    EXPECT_EQ(tree().node(byStation).text, "按站点分类");
    EXPECT_EQ(tree().node(byStation).data, -1);
    EXPECT_EQ(tree().node(byType).text, "按数据类型分类");

    EXPECT_EQ(children(byStation), (std::vector<std::string>{"3站", "7站"}));
    const int station7 = child(byStation, 1);
    EXPECT_EQ(tree().node(station7).data, -12);
    EXPECT_EQ(children(station7), (std::vector<std::string>{"AI数据点", "DI数据点", "RT数据点", "TC数据点",
                                                            "AO数据点", "DO数据点"}));
    EXPECT_EQ(tree().node(child(station7, 4)).data, -125);
    EXPECT_EQ(children(child(child(byStation, 0), 0)), (std::vector<std::string>{"FW_FLOW", "P_DRUM"}));
    EXPECT_EQ(children(child(station7, 0)), (std::vector<std::string>{"T1"}));
    EXPECT_EQ(children(child(station7, 2)), (std::vector<std::string>{"RT20"}));

    EXPECT_EQ(children(byType), (std::vector<std::string>{"AI数据点", "DI数据点", "RT数据点", "TC数据点",
                                                         "AO数据点", "DO数据点"}));
    const int aiItem = child(byType, 0);
    EXPECT_EQ(children(aiItem), (std::vector<std::string>{"3站", "7站"}));
    EXPECT_EQ(tree().node(child(aiItem, 0)).data, -128);
    EXPECT_EQ(children(child(aiItem, 0)), (std::vector<std::string>{"FW_FLOW", "P_DRUM"})) << "sorted by tag";
    const int doItem = child(byType, 5);
    // The last term is the station's position, 2, not its number, 7. The whole sum gives -139.
    EXPECT_EQ(tree().node(child(doItem, 1)).data, -(107 + 20 + 10 + 2));
    EXPECT_EQ(children(child(doItem, 1)), (std::vector<std::string>{"FAN_CMD"}));
    EXPECT_EQ(tree().pointNumber(child(doItem, 1), 0), 61);
}

TEST_F(Tree, SelectingAPointSelectsItsRowInTheDcsList)
{
    const int byStation = tree().topItems()[0];
    const int byType = tree().topItems()[1];
    DcsPointList& dcs = p.editing.dcsPoints();

    const int aiStation3 = child(child(byType, 0), 0);
    EXPECT_TRUE(tree().SelectPoint(aiStation3, 1)); // P_DRUM
    // Position 1 under station 3 is row 2 of the list, because T1 of station 7 stands between the
    // two points there.
    EXPECT_EQ(dcs.headlessCursor().selected, 2);
    const int aoStation7 = child(child(byStation, 1), 4);
    EXPECT_TRUE(tree().SelectPoint(aoStation7, 0)); // DAMPER
    EXPECT_EQ(dcs.headlessCursor().selected, 10);
    EXPECT_TRUE(p.log.texts().empty());

    // A point without its row.
    p.doc.m_listAO.GetAt(1)->m_pointNumber = 52;
    EXPECT_FALSE(tree().SelectPoint(aoStation7, 0));
    EXPECT_EQ(p.log.texts(), std::vector<std::string>{"在列表视里没找到该点"});

    // An empty DCS list.
    p.log.clear();
    p.doc.RemoveAllPoints();
    dcs.OnUpdate();
    tree().OnUpdate();
    // Added after the list was emptied, and only the tree is refreshed, so the point has a tree
    // entry but no row.
    testing::addPoint(p.doc.m_listDI, 40, 7, "PUMP_RUN");
    tree().OnUpdate();
    // The top item is fetched again after the refresh. The path also relies on station 3 still
    // standing before station 7, though it has no points left.
    EXPECT_FALSE(tree().SelectPoint(child(child(tree().topItems()[1], 1), 1), 0));
    EXPECT_EQ(p.log.texts(), std::vector<std::string>{"在列表视里没找到该点"});
}

} // namespace
} // namespace dcs::simulator
