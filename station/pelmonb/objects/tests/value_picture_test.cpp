// The value displays' sample picture as a PelmonB window shows it: repainted onto a canvas and
// animated from the point fixture through the QPainter context; the pixels show the bars' fills
// by direction, the needles' places and what off-line objects show.
#include "station/objects/display_tick.h"
#include "station/pelmonb/objects/pelmon_object.h"
#include "station/pelmonb/objects/pelmon_tick.h"
#include "station/pelmonb/objects/testing/pelmon_value_sample.h"

#include <gtest/gtest.h>

namespace dcs::station::pelmonb::value_picture {
namespace {

TEST(PelmonValuePicture, BarsAndNeedlesOnTheCanvas)
{
    graphics::DrawObjectList objects = test::PelmonValuePicture();
    ASSERT_EQ(objects.size(), 16u);
    for (const auto& o : objects)
        EXPECT_NE(AsPelmonObject(*o), nullptr) << o->GetRuntimeClass()->m_lpszClassName;
    StationCanvas canvas;
    canvas.Resize({test::kValueSampleWidth, test::kValueSampleHeight}, test::kValueSampleBackground);
    canvas.Repaint(objects, test::kValueSampleBackground);
    station::test::PointFixture points;
    test::SetValueSampleTick(points, 1); // AI 1 = 30: the second band
    RunDisplayTick(objects, points.Inputs(), canvas, PelmonTickTable());
    const Color white = Rgb(255, 255, 255), band = Rgb(0, 200, 255), yellow = Rgb(255, 230, 0);
    const Color back = test::kValueSampleBackground;
    // Upwards, 160 long: 48 filled from the bottom (212 to 260).
    EXPECT_EQ(canvas.PixelAt(40, 240), band);
    EXPECT_EQ(canvas.PixelAt(40, 200), white);
    // Rightwards, 200 long: 60 filled from the left; leftwards: 60 from the right.
    EXPECT_EQ(canvas.PixelAt(120, 120), band);
    EXPECT_EQ(canvas.PixelAt(160, 120), white);
    EXPECT_EQ(canvas.PixelAt(250, 180), band);
    EXPECT_EQ(canvas.PixelAt(200, 180), white);
    // Downwards, 40 high: 12 filled from the top (220 to 232); the off-line bar is empty.
    EXPECT_EQ(canvas.PixelAt(180, 225), band);
    EXPECT_EQ(canvas.PixelAt(180, 240), white);
    EXPECT_EQ(canvas.PixelAt(320, 250), white);
    // The needle of "由左至右" 45 right of its rest, which is erased; that of "由右至左" 45 left;
    // the off-line one at its rest.
    EXPECT_EQ(canvas.PixelAt(430, 256), yellow);
    EXPECT_EQ(canvas.PixelAt(384, 256), back);
    EXPECT_EQ(canvas.PixelAt(403, 110), yellow);
    EXPECT_EQ(canvas.PixelAt(446, 110), back);
    EXPECT_EQ(canvas.PixelAt(448, 160), yellow);
}

} // namespace
} // namespace dcs::station::pelmonb::value_picture
