/*
 * Draws on a recorder and compares the recorded text lines, the brush held with them and the
 * tracked clip box with expected values. Each test builds its own values, so they share no state.
 * The recorder tests rely on call order, since a line keeps the brush set before it. The last test
 * checks rectangle and colour helpers without a recorder.
 */
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

namespace {

using namespace dcs;

TEST(RecordingContext, RecordsShapesWithTheBrushInForceAndRestoresState)
{
    RecordingContext dc;
    dc.SetFont("Arial", 15);
    dc.SetBrush(LogBrush{BS_SOLID, Rgb(255, 0, 255), 0});
    dc.Save();
    dc.SetNullBrush();
    dc.SetTextColor(Rgb(0, 0, 255));
    dc.Rectangle(CRect{3, -3, 57, -42});
    dc.Text(61, -4, "1.50");
    dc.Restore();
    dc.Rectangle(CRect{0, 0, 10, -10});
    dc.Polyline({{1, 2}, {3, 4}, {5, 6}});
    dc.Text(0, 0, "x");
    dc.IntersectClipRect(CRect{0, 0, 100, -50});
    dc.ResetClip();

    EXPECT_TRUE(dc.has("rect 3,-3 57,-42"));
    // This rectangle was drawn between SetNullBrush and Restore, so the magenta brush set earlier
    // must not count for it.
    EXPECT_FALSE(dc.hasFilled("rect 3,-3 57,-42", Rgb(255, 0, 255)));
    EXPECT_TRUE(dc.hasFilled("rect 0,0 10,-10", Rgb(255, 0, 255)));
    EXPECT_TRUE(dc.has("text 1.50 @61,-4 h15 c" + std::to_string(Rgb(0, 0, 255))));
    EXPECT_TRUE(dc.has("polyline 1,2 3,4 5,6"));
    EXPECT_TRUE(dc.has("text x @0,0 h15 c0")) << "the text colour was restored";
    EXPECT_TRUE(dc.has("clip 0,0 100,-50"));
    EXPECT_TRUE(dc.has("clip off"));
    EXPECT_EQ(dc.TextWidth("abc"), 18);
    EXPECT_EQ(dc.TextHeight(), 15);
}

TEST(RecordingContext, ClipBoxIntersectsTheClipsUntilReset)
{
    RecordingContext dc;
    EXPECT_FALSE(dc.ClipBox());
    dc.IntersectClipRect(CRect{0, 0, 100, -50});
    EXPECT_EQ(dc.ClipBox(), (CRect{0, -50, 100, 0}));
    dc.IntersectClipRect(CRect{50, -10, 150, -80});
    // Left is max(0, 50) = 50, right min(100, 150) = 100; vertically the overlap of -50..0 and
    // -80..-10 is -50..-10.
    EXPECT_EQ(dc.ClipBox(), (CRect{50, -50, 100, -10}));
    dc.Save();
    dc.IntersectClipRect(CRect{200, 0, 300, -10});
    const auto none = dc.ClipBox();
    ASSERT_TRUE(none);
    // Disjoint clips leave an empty box, which differs from having no clip.
    EXPECT_TRUE(none->right <= none->left || none->bottom <= none->top);
    dc.Restore();
    EXPECT_EQ(dc.ClipBox(), (CRect{50, -50, 100, -10}));
    dc.ResetClip();
    EXPECT_FALSE(dc.ClipBox());
}

TEST(Geometry, NormalisedRectanglesAndOverlap)
{
    const CRect r{10, -10, 0, 0};
    EXPECT_EQ(r.Normalized(), (CRect{0, 0, 10, -10}));
    EXPECT_EQ(r.Normalized().Width(), 10);
    EXPECT_EQ(r.Normalized().Height(), 10);
    EXPECT_TRUE((CRect{0, 0, 10, -10}).Overlaps(CRect{9, -9, 20, -20}));
    EXPECT_FALSE((CRect{0, 0, 10, -10}).Overlaps(CRect{10, 0, 20, -10})) << "touching edges";
    EXPECT_EQ(Rgb(1, 2, 3), 0x030201u);
}

} // namespace
