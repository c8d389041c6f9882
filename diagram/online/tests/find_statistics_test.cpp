// The find window's searches and the module statistics tree.
#include "diagram/blocks/analog/choice_hi.h"
#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/control/control_device.h"
#include "diagram/blocks/control/control_device_ex.h"
#include "diagram/blocks/io/io_ai.h"
#include "diagram/blocks/io/io_ao.h"
#include "diagram/blocks/io/io_net_ai.h"
#include "diagram/blocks/sources/text.h"
#include "diagram/online/block_statistics.h"
#include "diagram/online/find_block.h"
#include "diagram/online/tests/online_fixture.h"

#include <gtest/gtest.h>

namespace dcs::diagram::test {
namespace {

// Builds an item without children. Comparing with it checks both the text and that nothing hangs
// below it.
TreeItem Leaf(const std::string& t) { return {t, {}}; }

TEST(FindBlock, GroupsOfHitsByTag)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    // Block numbers start again on each page: the two AI terminals are block 1 of pages 1 and 2,
    // while the AO terminals become blocks 2 and 3 of page 1.
    auto& ai1 = b.Place<CIoAi>(1, 100, -100);
    auto& ai2 = b.Place<CIoAi>(2, 100, -100);
    ai1.m_point = {1, "LAB10CP001"};
    ai2.m_point = {1, "LAB10CP001"};
    auto& ao1 = b.Place<CIoAo>(1, 200, -100);
    auto& ao2 = b.Place<CIoAo>(1, 300, -100);
    ao1.m_point = {41, "LAB10AA101"};
    ao2.m_point = {41, "LAB10AA101"};
    auto& pid = b.Place<CControlPid>(3, 400, -200, 70, 190);
    // Just one of the three pairs is bound at first; the AM search below lists the controller only
    // when all three are.
    pid.m_pvPoint = 5;
    pid.m_pvTag = "PIDPV";

    const auto ai = FindBlocks(doc, "所有模入量点(AI)");
    // AI terminals with the same tag merge into one item with a child per place, unlike the AO
    // search below.
    EXPECT_EQ(ai, (std::vector<TreeItem>{{"LAB10CP001", {Leaf("Page: 1  Block: 1"), Leaf("Page: 2  Block: 1")}}}));
    const auto ao = FindBlocks(doc, "所有模出量点(AO)");
    ASSERT_EQ(ao.size(), 2u) << "one item per terminal, repeats kept";
    EXPECT_EQ(ao[0], ao[1]);
    EXPECT_EQ(ao[0].children.size(), 2u);
    // A category without hits answers with its own text as a single leaf, so callers can't take a
    // non-empty result for a hit.
    EXPECT_EQ(FindBlocks(doc, "所有热电阻点(RT)"), std::vector<TreeItem>{Leaf("没有找到热电阻输入模块")});
    EXPECT_EQ(FindBlocks(doc, "所有站之间引用的模拟量输入点(NAI)"),
              std::vector<TreeItem>{Leaf("没有找到站之间引用的模拟量输入模块")});
    // The search for forced and held blocks is the exception: without hits it returns an empty
    // list.
    EXPECT_TRUE(FindBlocks(doc, "所有强制和保持的模块").empty());

    // A tag only PID tag 1 carries is not found by typing it; listed under AM once pairs 1 to 3 are bound.
    EXPECT_EQ(FindBlocks(doc, "PIDPV"), std::vector<TreeItem>{Leaf(kFindNothing)});
    EXPECT_EQ(FindBlocks(doc, "所有数值量点(AM)"), std::vector<TreeItem>{Leaf("没有找到数值量输出模块")});
    pid.m_spPoint = 6;
    pid.m_spTag = "PIDSP";
    pid.m_aoPoint = 7;
    pid.m_aoTag = "PIDAO";
    const auto am = FindBlocks(doc, "所有数值量点(AM)");
    ASSERT_EQ(am.size(), 3u);
    EXPECT_EQ(am[0], (TreeItem{"PIDPV", {Leaf("Page: 3  Block: 1")}}));
    // Typed tags: an AO terminal's gives that one block; an AI terminal's every AI terminal with it.
    EXPECT_EQ(FindBlocks(doc, "LAB10AA101"), (std::vector<TreeItem>{{"LAB10AA101", {Leaf("Page: 1  Block: 2")}}}));
    EXPECT_EQ(FindBlocks(doc, "LAB10CP001")[0].children.size(), 2u);
    EXPECT_EQ(FindBlocks(doc, "PIDAO"), (std::vector<TreeItem>{{"PIDAO", {Leaf("Page: 3  Block: 1")}}}));

    // A non-zero output state is enough to be listed; 1 is the value monitoring stores for a
    // forced output. These hits come as plain places, not grouped under a tag.
    ai2.m_outputStates[0] = 1;
    EXPECT_EQ(FindBlocks(doc, "所有强制和保持的模块"), std::vector<TreeItem>{Leaf("Page: 2  Block: 1")});
    auto& net = b.Place<CIoNetAi>(4, 200, -100, 80, 20);
    (void)net;
    EXPECT_EQ(FindBlocks(doc, "所有站之间引用的模拟量输入点(NAI)"),
              (std::vector<TreeItem>{{"NAI", {Leaf("Page: 4  Block: 1")}}}));
}

TEST(FindBlock, TablesGrowBeyondAThousandTags)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    // Spreads 100 terminals over each of pages 1 to 12, so i = 1199 lands on page 12 at x = 100 +
    // 40 * 99 = 4060. Each tag differs, so none merge and the hit count equals the block count.
    for (int i = 0; i < 1200; ++i)
        b.Place<CIoAi>(1 + i / 100, 100 + 40 * (i % 100), -100).m_point = {i + 1, "T" + std::to_string(i)};
    const auto ai = FindBlocks(doc, "所有模入量点(AI)");
    ASSERT_EQ(ai.size(), 1200u);
    // The last tag placed is also the last listed, so growing the table neither drops nor reorders
    // entries.
    EXPECT_EQ(ai.back().text, "T1199");
}

TEST(FindBlock, DoubleClickTargets)
{
    // The target is read back from the item's text, so the wording and spacing of "Page: n  Block:
    // n" tie the search and this function together.
    EXPECT_EQ(FindItemTarget(Leaf("Page: 12  Block: 3"), true), (BlockPlace{12, 3}));
    EXPECT_EQ(FindItemTarget(Leaf("Page: 12  Block: 3"), false), (BlockPlace{12, 3}));
    EXPECT_FALSE(FindItemTarget(Leaf(kFindNothing), false));
    // A category's not-found text gives the place 0, 0 instead of no target, so callers must
    // expect a place that names no block.
    EXPECT_EQ(FindItemTarget(Leaf("没有找到模拟量输入模块"), false), (BlockPlace{0, 0}));
    EXPECT_FALSE(FindItemTarget({"T", {Leaf("Page: 1  Block: 1")}}, false)) << "items with children do nothing";
}

TEST(BlockStatistics, CountsByCategoryAndKind)
{
    CDovoDoc empty;
    empty.m_station = 4;
    // Without blocks the root stands alone; no empty categories are added.
    EXPECT_EQ(BlockStatistics(empty), Leaf("4号站，共有0个模块"));

    CDovoDoc doc;
    doc.m_station = 1;
    DiagramBuilder b(doc);
    b.Place<CChoiceHi>(1, 100, -100);           // type 52: counted, not listed
    b.Place<CControlDevice>(1, 200, -100);      // 93
    b.Place<CControlDeviceEx>(2, 200, -100);    // 106, same kind text
    b.Place<CConst>(3, 100, -100);              // 74
    for (int i = 0; i < 3; ++i)
        b.Place<CText>(3, 200 + 40 * i, -100); // -1: the last category
    const TreeItem root = BlockStatistics(doc);
    EXPECT_EQ(root.text, "1号站，共有7个模块");
    // Categories without blocks are left out. The four counts 1 + 2 + 1 + 3 add up to the 7 in the
    // root's text.
    ASSERT_EQ(root.children.size(), 4u);
    EXPECT_EQ(root.children[0], Leaf("选择功能块，共有1个"));
    // Types 93 and 106 share their kind text but stay separate items, each with its own count and
    // places.
    EXPECT_EQ(root.children[1],
              (TreeItem{"控制功能块，共有2个",
                        {{"设备驱动功能模块,共有1个", {Leaf("Page:1  Block:2")}},
                         {"设备驱动功能模块,共有1个", {Leaf("Page:2  Block:1")}}}}));
    EXPECT_EQ(root.children[2].text, "线性功能块，共有1个");
    EXPECT_EQ(root.children[3], Leaf("文本功能块，共有3个"));
    // The childless text category names page 3, block 0.
    EXPECT_EQ(StatisticsItemTarget(root.children[3], true), (BlockPlace{3, 0}));
    // The statistics tree writes "Page:2" without the space that the find window puts after the
    // colon, so the two kinds of item text aren't interchangeable.
    EXPECT_EQ(StatisticsItemTarget(Leaf("Page:2  Block:1"), true), (BlockPlace{2, 1}));
    // An item with children gives no target, so a double click on a category or on the root leads
    // nowhere.
    EXPECT_FALSE(StatisticsItemTarget(root.children[1], true));
    EXPECT_FALSE(StatisticsItemTarget(root, false));
}

} // namespace
} // namespace dcs::diagram::test
