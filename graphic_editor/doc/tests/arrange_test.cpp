// The arranging geometry against values worked out by hand: alignment, equal spacing (also right
// of 1600 and below 800), equal size, the selection bounds and the group member fractions.
#include "graphic_editor/doc/arrange.h"

#include <gtest/gtest.h>

namespace dcs::graphics {
namespace {

TEST(Arrange, AlignToTheLastSelected)
{
    // A, B, C selected in that order: C is the reference.
    const CRect a{10, 10, 50, 30}, b{100, 60, 160, 100}, c{200, 40, 220, 80};
    struct Case {
        Align how;
        CPoint a, b;
    };
    const Case cases[] = {
        {Align::Left, {190, 0}, {100, 0}},
        {Align::Right, {170, 0}, {60, 0}},
        {Align::Top, {0, 30}, {0, -20}},
        {Align::Bottom, {0, 50}, {0, -20}},
        {Align::HorizontalCentre, {180, 0}, {80, 0}}, // centres 30, 130 to 210
        {Align::VerticalCentre, {0, 40}, {0, -20}},   // centres 20, 80 to 60
    };
    for (const Case& k : cases) {
        EXPECT_EQ(AlignOffset(k.how, a, c), k.a) << static_cast<int>(k.how);
        EXPECT_EQ(AlignOffset(k.how, b, c), k.b) << static_cast<int>(k.how);
        EXPECT_EQ(AlignOffset(k.how, c, c), (CPoint{0, 0}));
    }
}

TEST(Arrange, EqualSpacingStartsAtTheTrueSmallestEdge)
{
    struct Case {
        Spacing how;
        int shift; // added to every edge along the axis
        std::vector<int> expectedLeads;
    };
    const Case cases[] = {
        {Spacing::Horizontal, 0, {0, 50, 100}},
        {Spacing::Horizontal, 2000, {2000, 2050, 2100}},
        {Spacing::Vertical, 0, {0, 50, 100}},
        {Spacing::Vertical, 900, {900, 950, 1000}},
    };
    for (const Case& c : cases) {
        // Leading edges 0, 100, 40; the second reaches furthest.
        const int leads[] = {0, 100, 40};
        const int lengths[] = {20, 30, 20};
        std::vector<CRect> rects;
        for (int k = 0; k < 3; ++k) {
            const int from = leads[k] + c.shift, to = from + lengths[k];
            rects.push_back(c.how == Spacing::Horizontal ? CRect{from, 5, to, 25} : CRect{5, from, 25, to});
        }
        const auto moves = SpacingOffsets(c.how, rects);
        for (int k = 0; k < 3; ++k) {
            const CPoint m = moves[static_cast<std::size_t>(k)];
            const int lead = c.how == Spacing::Horizontal ? rects[static_cast<std::size_t>(k)].left + m.x
                                                          : rects[static_cast<std::size_t>(k)].top + m.y;
            EXPECT_EQ(lead, c.expectedLeads[static_cast<std::size_t>(k)]) << c.shift << " " << k;
            EXPECT_EQ(c.how == Spacing::Horizontal ? m.y : m.x, 0);
        }
    }
}

TEST(Arrange, EqualSizeKeepsLeftAndTop)
{
    const CRect r{10, 20, 30, 25}, ref{0, 0, 100, 50};
    EXPECT_EQ(EqualSizeRect(EqualSize::Width, r, ref), (CRect{10, 20, 110, 25}));
    EXPECT_EQ(EqualSizeRect(EqualSize::Height, r, ref), (CRect{10, 20, 30, 70}));
    EXPECT_EQ(EqualSizeRect(EqualSize::Both, r, ref), (CRect{10, 20, 110, 70}));
}

TEST(Arrange, BoundsAndMemberFractions)
{
    EXPECT_EQ(SelectionBounds({}), (CRect{1600, 1200, 0, 0}));
    const CRect rects[] = {{10, 40, 30, 60}, {50, 20, 110, 50}};
    EXPECT_EQ(SelectionBounds(rects), (CRect{10, 20, 110, 60}));
    EXPECT_EQ(MemberFractions({10, 40, 30, 60}, {10, 20, 110, 60}), (MemberRect{0.0f, 0.5f, 0.2f, 1.0f}));
    // A group without height: fraction 0, never NaN.
    EXPECT_EQ(MemberFractions({10, 20, 60, 20}, {10, 20, 110, 20}), (MemberRect{0.0f, 0.0f, 0.5f, 0.0f}));
}

} // namespace
} // namespace dcs::graphics
