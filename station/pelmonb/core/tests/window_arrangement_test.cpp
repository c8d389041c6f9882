// Tile and cascade positions worked out by hand for a 1920-pixel screen with the auxiliary menu at
// 900, "总在最前方(&T)" chosen twice and on a closing window, and the texts and ids of menu 132.
#include "station/pelmonb/core/window_arrangement.h"

#include <gtest/gtest.h>

using namespace dcs::station::pelmonb;

namespace {

using Rects = std::vector<std::optional<WindowRect>>;
// Compares the window placing, the always-on-top state and the pop-up menu with values fixed in
// advance. The placing functions are called with plain numbers and a flag for each window that
// tells whether it is the menu; such a window gets nullopt but still counts in n. The
// always-on-top test is one sequence on one object, so each step depends on the flags left by the
// steps before it.
constexpr int W = 1920;
constexpr int kMenuTop = 900;

TEST(WindowArrangement, Tile)
{
    // The menu counts in n, so the width is halved, but it takes no place: the third window gets
    // the second position, at x = 960. The height is 900 / (3 / 2) = 900.
    const bool threeWithMenu[] = {false, true, false};
    EXPECT_EQ(TileRects(3, W, kMenuTop, threeWithMenu),
              (Rects{WindowRect{0, 0, 960, 900}, std::nullopt, WindowRect{960, 0, 960, 900}}))
        << "side by side at half width, the whole picture area high";
    const bool two[] = {false, false};
    EXPECT_EQ(TileRects(2, W, kMenuTop, two), (Rects{WindowRect{0, 0, 1920, 900}, WindowRect{960, 0, 1920, 900}}))
        << "below three pictures the full width; the second reaches onto the next screen";
    // Five windows give 5 / 2 = 2 rows of 450, which the four pictures fill two by two.
    const bool fiveWithMenu[] = {false, false, false, false, true};
    EXPECT_EQ(TileRects(5, W, kMenuTop, fiveWithMenu),
              (Rects{WindowRect{0, 0, 960, 450}, WindowRect{960, 0, 960, 450}, WindowRect{0, 450, 960, 450},
                     WindowRect{960, 450, 960, 450}, std::nullopt}));
    EXPECT_EQ(TileRects(1, W, kMenuTop, std::span<const bool>{}), (Rects{WindowRect{0, 0, 1920, 900}}));
}

TEST(WindowArrangement, Cascade)
{
    // Two thirds of the screen width and of the menu's top: 2 * 1920 / 3 = 1280 and 2 * 900 / 3 =
    // 600.
    const WindowRect size{0, 0, 1280, 600};
    const auto at = [&](int d) { return WindowRect{d, d, size.width, size.height}; };
    const bool two[] = {false, false};
    EXPECT_EQ(CascadeRects(2, W, kMenuTop, two), (Rects{at(0), at(-25)}));
    const bool threeMenuLast[] = {false, false, true};
    EXPECT_EQ(CascadeRects(3, W, kMenuTop, threeMenuLast), (Rects{at(0), at(25), std::nullopt}));
    // The offset starts at 100 - 75 = 25 and falls to 0; the third picture, with two already
    // placed, is set to 100 - 50 = 50.
    const bool fourMenuFirst[] = {true, false, false, false};
    EXPECT_EQ(CascadeRects(4, W, kMenuTop, fourMenuFirst), (Rects{std::nullopt, at(25), at(0), at(50)}));
}

TEST(WindowArrangement, AlwaysOnTop)
{
    AlwaysOnTop top;
    EXPECT_TRUE(top.Toggle(1));
    EXPECT_EQ(top.WindowKeptInFront(), AlwaysOnTop::WindowId{1});
    EXPECT_FALSE(top.Toggle(1)) << "chosen twice: on, then off";
    EXPECT_FALSE(top.WindowKeptInFront());

    EXPECT_TRUE(top.Toggle(2));
    // Window 2's own flag stays set here, as only the chosen window's flag is written.
    EXPECT_FALSE(top.Toggle(3)) << "the program-wide state was on";
    EXPECT_FALSE(top.WindowKeptInFront()) << "window 3 is kept, and its flag is off";
    EXPECT_TRUE(top.Toggle(3));
    top.Closed(3);
    EXPECT_FALSE(top.on()) << "closing the kept window turns the state off";
    EXPECT_FALSE(top.WindowKeptInFront());
    top.Clear();
    // Without Clear this would give false, because window 2's flag was still set from its first
    // choice.
    EXPECT_TRUE(top.Toggle(2)) << "after the frame's creation every flag is off";
}

TEST(WindowArrangement, PopupMenuTextsAndIds)
{
    using K = MenuEntry::Kind;
    struct Expected {
        K kind;
        int depth;
        std::string_view text;
        int id;
    } expected[] = {
        {K::Command, 0, "上一页", 32786},  {K::Command, 0, "下一页", 32787},   {K::Popup, 0, "局部放大", 0},
        {K::Command, 1, "放大", 32782},    {K::Command, 1, "恢复", 32783},     {K::Popup, 0, "窗口", 0},
        {K::Command, 1, "新建(&N)", 57600}, {K::Command, 1, "层叠(&C)", 57650}, {K::Command, 1, "平铺(&T)", 57651},
        {K::Command, 1, "恢复(&R)", 32784}, {K::Command, 1, "总在最前方(&T)", 32785}, {K::Separator, 0, "", 0},
        {K::Command, 0, "底图浏览", 32774}, {K::Command, 0, "画面刷新", 32775}, {K::Separator, 0, "", 0},
        {K::Command, 0, "启动", 32776},    {K::Command, 0, "报警", 32777},     {K::Command, 0, "自检", 32778},
        {K::Command, 0, "趋势", 32779},    {K::Command, 0, "数据库", 32780},   {K::Command, 0, "DOVO图", 32781},
    };
    const auto entries = PopupMenuEntries();
    // Stops the test when the lengths differ, since the loop indexes both lists with the same i.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].kind, expected[i].kind) << i;
        EXPECT_EQ(entries[i].depth, expected[i].depth) << i;
        EXPECT_EQ(entries[i].text, expected[i].text) << i;
        EXPECT_EQ(entries[i].id, expected[i].id) << i;
    }
    EXPECT_EQ(kPopupMenuTitle, "弹出菜单");
}

} // namespace
