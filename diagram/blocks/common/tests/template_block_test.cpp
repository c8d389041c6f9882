// The face frame of the block template: the block's own pen and brush (or none) for its symbol,
// the caption under the block, and the breakpoint tables that the piecewise-linear block and the
// tabulated sources share.
#include "diagram/blocks/common/breakpoint_table.h"
#include "diagram/blocks/common/parse_number_list.h"
#include "diagram/blocks/math/math_abs.h"
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

#include <string>

using namespace dcs;
using namespace dcs::diagram;

namespace {

// The recorded call of the absolute-value block's left stroke.
const RecordingContext::Call* leftStroke(const RecordingContext& dc)
{
    for (const auto& c : dc.calls)
        if (c.text == "polyline 6,20 6,8")
            return &c;
    return nullptr;
}

} // namespace

TEST(TemplateBlock, SymbolsAreDrawnWithTheBlocksPenAndBrushOrNone)
{
    CMathAbs b(CRect{0, 30, 30, 0});
    b.m_pen = LogPen{PS_DASH, {2, 2}, Rgb(1, 2, 3)};
    b.m_brush = LogBrush{BS_SOLID, Rgb(4, 5, 6), 0};
    RecordingContext on;
    b.Draw(on, nullptr);
    const auto* stroke = leftStroke(on);
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->pen, b.m_pen);
    EXPECT_FALSE(stroke->nullPen);
    EXPECT_EQ(stroke->brush, b.m_brush);

    b.m_hasPen = 0;
    b.m_hasBrush = 0;
    RecordingContext off;
    b.Draw(off, nullptr);
    stroke = leftStroke(off);
    ASSERT_TRUE(stroke);
    EXPECT_TRUE(stroke->nullPen);
    EXPECT_EQ(stroke->brush.style, BS_NULL);
}

TEST(TemplateBlock, CaptionCentredUnderTheBlockOrNothingWhenEmpty)
{
    CMathAbs b(CRect{10, 30, 50, 0});
    RecordingContext none;
    b.Draw(none, nullptr);
    EXPECT_EQ(none.texts().back().rfind("polyline", 0), 0u) << "no caption text";
    // "CAP" is 18 units wide: x = 14 + ((44 - 18) - 14) / 2; its top one page-block label (15 units
    // high) under bottom + 1, so that the label "0-0" above it stays readable.
    b.m_label = "CAP";
    RecordingContext dc;
    b.Draw(dc, nullptr);
    EXPECT_EQ(dc.texts().back(), "text CAP @20,-14 h15 c0");
    // A caption wider than the block hangs over both sides: 14 + ((44 - 48) - 14) / 2.
    b.m_label = "CAPTIONS";
    RecordingContext wide;
    b.Draw(wide, nullptr);
    EXPECT_EQ(wide.texts().back(), "text CAPTIONS @5,-14 h15 c0");
}

TEST(BreakpointTable, ListsAreReadUpToTheirCapacityAndFilledWithTheLastPoint)
{
    std::string many;
    for (int i = 0; i < 600; ++i)
        many += std::to_string(i) + ",";
    const BreakpointLists lists = ReadBreakpointLists(many, "1 2");
    EXPECT_EQ(lists.first.size(), 500u);
    EXPECT_EQ(lists.second, (std::vector<double>{1, 2}));

    const BreakpointArrays a = FillBreakpoints({{1, 2}, {3, 4}});
    EXPECT_EQ(a.first, (BreakpointArray{1, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(a.second, (BreakpointArray{3, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
    EXPECT_THROW(FillBreakpoints({{}, {}}), std::invalid_argument);
    EXPECT_THROW(FillBreakpoints({{1, 2}, {1}}), std::invalid_argument);
    EXPECT_THROW(FillBreakpoints({std::vector<double>(11, 1.0), std::vector<double>(11, 1.0)}), std::invalid_argument);
}

TEST(BreakpointTable, TextsRebuiltFromAnArrayReadBackAsTheSamePoints)
{
    BreakpointTable t{"", "", {-1.5, 0, 2e6, 2e6, 2e6, 2e6, 2e6, 2e6, 2e6, 2e6}, {1, 2, 3, 3, 3, 3, 3, 3, 3, 3}};
    t.RebuildTexts();
    EXPECT_EQ(t.firstText, "-1.500000,0.000000,2000000.000000,");
    EXPECT_EQ(t.secondText, "1.000000,2.000000,3.000000,");
    EXPECT_EQ(FillBreakpoints(ReadBreakpointLists(t.firstText, t.secondText)), (BreakpointArrays{t.first, t.second}));
    const double none[] = {0.0};
    EXPECT_EQ(NumberListText(std::span<const double>(none).first(0)), "");
}
