// The colour legend: layout worked out by hand, hit test at the edges, what OK gives back.
#include "simulator/messages/colour_legend.h"

#include <gtest/gtest.h>

namespace dcs::simulator {
namespace {

// Checks the legend against numbers for one client area of 400 by 380 pixels, then the way colours
// travel in and out. The layout test fixes the edges that the click test then probes one pixel to
// either side. The last test needs no geometry.
TEST(NexloColourLegend, LayoutOfA400By380ClientArea)
{
    // h = (380 - 40) / 17 = 20; x0 = 5; half width (400 - 10) / 2 = 195; x1 = 5 + 292; x2 = 5 + 390.
    const auto l = ColourLegend::layout({0, 0, 400, 380});
    EXPECT_EQ(l.rowHeight, 20);
    EXPECT_EQ(l.x0, 5);
    EXPECT_EQ(l.x1, 297);
    EXPECT_EQ(l.x2, 395);
    // Row 2 starts at 5 + 2 * 20 = 45; the text and colour rectangles are insets of it.
    EXPECT_EQ(l.rowRect(2), (LegendRect{5, 45, 395, 65}));
    EXPECT_EQ(l.textRect(2), (LegendRect{7, 53, 295, 62}));
    EXPECT_EQ(l.colourRect(2), (LegendRect{299, 47, 393, 63}));
    EXPECT_EQ(l.rowRect(16), (LegendRect{5, 325, 395, 345}));
}

TEST(NexloColourLegend, ClickPicksTheRowStrictlyInsideRightOfTheDivider)
{
    // The limits are the divider at 297 and the right margin at 400 - 5 = 395, both excluded; row
    // 2 spans 45 to 65.
    const LegendRect client{0, 0, 400, 380};
    struct Case {
        int x, y;
        std::optional<int> row;
    } cases[] = {
        {300, 46, 2},  {300, 64, 2},           {300, 45, std::nullopt}, {300, 65, std::nullopt},
        {297, 50, std::nullopt}, {298, 50, 2}, {394, 50, 2},            {395, 50, std::nullopt},
        {300, 6, 0},   {300, 344, 16},         {300, 346, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColourLegend::rowAt(client, c.x, c.y), c.row) << c.x << "," << c.y;
}

TEST(NexloColourLegend, OkGivesBackTheSixteenDocumentColoursOnly)
{
    // Each colour equals its index, so a shifted or lost entry would show.
    std::array<COLORREF, 16> doc{};
    for (std::size_t i = 0; i < doc.size(); ++i)
        doc[i] = static_cast<COLORREF>(i);
    ColourLegend legend(doc, RGB(200, 200, 200));
    EXPECT_EQ(legend.colour(16), 0xC8C8C8u);
    legend.setColour(3, RGB(1, 2, 3));
    legend.setColour(16, RGB(0, 0, 0));
    legend.applyTo(doc);
    // Red sits in the lowest byte, so RGB(1, 2, 3) reads 0x030201.
    EXPECT_EQ(doc[3], 0x030201u);
    EXPECT_EQ(doc[15], 15u);
    EXPECT_STREQ(ColourLegend::kRowTexts[16], "无效连接");
}

} // namespace
} // namespace dcs::simulator
