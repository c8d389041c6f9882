// The style choosers: list entries and their samples, the fill-style dialog's opening values,
// checks and result, and the rounded-rectangle preview.
#include "graphics/model/draw_tool_box_layout.h"
#include "graphics/model/style_choosers.h"
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

namespace dcs::graphics {
namespace {

// Pins the style choosers' free functions, which map a list index to a pen width, dash or hatch,
// check ranges and draw samples. Drawing goes into a RecordingContext, so geometry is compared as
// text and pens and brushes as values, at coordinates inside the item rectangle. FillSettings is
// the one state carried from call to call, which makes the order of the two OK calls matter.
TEST(PictureLineStyleList, EntryIDrawsAndChoosesWidthIPlus1)
{
    EXPECT_EQ(LineWidthOfEntry(0), 1);
    EXPECT_EQ(LineWidthOfEntry(6), 7);
    RecordingContext dc;
    DrawLineStyleEntry(dc, {0, 0, 100, 20}, 3);
    // Item 100 by 20: the line is inset by 3 at both ends and lies at half height, 20 / 2 = 10.
    // Entry 3 gives width 4.
    ASSERT_EQ(dc.texts(), (std::vector<std::string>{"line 3,10 97,10"}));
    EXPECT_EQ(dc.calls[0].pen, (LogPen{PS_SOLID, {4, 4}, 0}));
}

TEST(PictureDashDialog, PatternsAndPreview)
{
    EXPECT_EQ(DashPenStyle(0), PS_DASH);
    EXPECT_EQ(DashPenStyle(1), PS_DOT);
    EXPECT_EQ(DashPenStyle(2), PS_DASHDOT);
    EXPECT_EQ(DashPenStyle(3), PS_DASHDOTDOT);
    RecordingContext dc;
    DrawDashPreview(dc);
    EXPECT_EQ(dc.texts(), (std::vector<std::string>{"line 150,35 230,35", "line 150,77 230,77",
                                                    "line 150,117 230,117", "line 150,160 230,160"}));
    EXPECT_EQ(dc.calls[3].pen.style, PS_DASHDOTDOT);
}

TEST(PictureFillStyleList, EntriesAndTheShadedSample)
{
    // One value per entry, so kFillStyleEntries must not exceed these eight. The last two entries
    // have no hatch and give -1.
    const int hatches[] = {HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS, HS_FDIAGONAL, HS_HORIZONTAL, HS_VERTICAL, -1, -1};
    for (int entry = 0; entry < kFillStyleEntries; ++entry)
        EXPECT_EQ(HatchOfFillEntry(entry), hatches[entry]) << entry;
    // Blue falls by sixths of 255 with the fraction cut: 255 * 5 / 6 = 212.5 gives 212.
    const std::array<Color, 6> bands{Rgb(0, 0, 255), Rgb(0, 0, 212), Rgb(0, 0, 170),
                                     Rgb(0, 0, 127), Rgb(0, 0, 85),  Rgb(0, 0, 42)};
    EXPECT_EQ(ShadedSampleBands(), bands);
    RecordingContext dc;
    DrawFillStyleEntry(dc, {0, 0, 62, 20}, kFillEntryShaded);
    std::vector<std::string> fills;
    for (const auto& c : dc.calls)
        if (c.text.rfind("fillrect", 0) == 0)
            fills.push_back(c.text.substr(0, c.text.find(" c")));
    // Six bands over the 60 units inside the item; the last ends at the right edge.
    EXPECT_EQ(fills, (std::vector<std::string>{"fillrect 1,1 11,19", "fillrect 11,1 21,19", "fillrect 21,1 31,19",
                                               "fillrect 31,1 41,19", "fillrect 41,1 51,19", "fillrect 51,1 61,19"}));
    RecordingContext hatched;
    DrawFillStyleEntry(hatched, {0, 0, 62, 20}, 1);
    EXPECT_EQ(hatched.calls[0].brush, (LogBrush{BS_HATCHED, 0, HS_CROSS}));
    RecordingContext hollow;
    DrawFillStyleEntry(hollow, {0, 0, 62, 20}, kFillEntryHollow);
    EXPECT_EQ(hollow.calls[0].brush.style, BS_NULL);
}

TEST(PictureFillStyleDialog, OpensWith10LevelsAcrossAndChecksTheLevels)
{
    // Whatever was chosen the last time, the dialog opens with 10 levels across.
    const FillStyleChoice again = OpenFillStyleDialog(7);
    EXPECT_EQ(again.levels, 10);
    EXPECT_EQ(again.direction, 0);
    // Both ends of the range, 5 and 50, are accepted.
    EXPECT_FALSE(FillLevelsValid(4));
    EXPECT_TRUE(FillLevelsValid(5));
    EXPECT_TRUE(FillLevelsValid(50));
    EXPECT_FALSE(FillLevelsValid(51));
}

TEST(PictureFillStyleDialog, OkSetsTheCurrentFillSettings)
{
    FillSettings s;
    ApplyFillStyleChoice(s, {0, 10, 0});
    EXPECT_EQ(s.hatchStyle, HS_BDIAGONAL);
    EXPECT_EQ(s.fillStyle, 0);
    EXPECT_EQ(s.fillMode, 1);
    // The choice carried 10 levels, yet the steps read 5: a hatch entry does not hand its levels
    // on.
    EXPECT_EQ(s.gradientSteps, 5);
    ApplyFillStyleChoice(s, {7, 20, 1});
    EXPECT_EQ(s.fillStyle, 7);
    EXPECT_EQ(s.gradientSteps, 20);
    EXPECT_EQ(s.gradientDirection, 1);
    // Entry 7 has no hatch, so the one set by the first OK stays.
    EXPECT_EQ(s.hatchStyle, HS_BDIAGONAL);
}

TEST(PictureRoundRectDialog, OpensWithOneHalfAndPreviewsTheCorner)
{
    EXPECT_EQ(kInitialRoundness, 0.5f);
    EXPECT_TRUE(RoundnessValid(0.0f));
    EXPECT_TRUE(RoundnessValid(2.0f));
    EXPECT_FALSE(RoundnessValid(2.5f));
    EXPECT_FALSE(RoundnessValid(-0.1f));
    RecordingContext dc;
    DrawRoundnessPreview(dc, 0.5f);
    // The box is 100 by 40; roundness 0.5 gives corners of 20, half the height.
    EXPECT_TRUE(dc.hasFilled("roundrect 90,90 190,130 20,20", Rgb(0, 128, 0)));
}

TEST(PictureToolBox, ButtonsFormRowsOfTheColumnCount)
{
    DrawToolBoxLayout box;
    EXPECT_EQ(box.Columns(), 2);
    box.SetColumns(4);
    std::vector<int> rowEnds;
    for (int i = 0; i < 10; ++i)
        if (box.WrapsAfter(i))
            rowEnds.push_back(i);
    // With 4 columns rows end after 3 and 7; buttons 8 and 9 stay in an unfilled row.
    EXPECT_EQ(rowEnds, (std::vector<int>{3, 7}));
    box.SetColumns(0);
    // A count of 0 means no row breaks; a plain remainder by it would divide by zero.
    EXPECT_FALSE(box.WrapsAfter(0));
}

} // namespace
} // namespace dcs::graphics
