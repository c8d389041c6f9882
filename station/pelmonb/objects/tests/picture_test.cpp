// The sample picture as a PelmonB window shows it: repainted onto a canvas and animated tick by
// tick from the point fixture through the QPainter context; the pixels show the live states.
#include "station/objects/display_tick.h"
#include "station/pelmonb/objects/pelmon_object.h"
#include "station/pelmonb/objects/pelmon_tick.h"
#include "station/pelmonb/objects/testing/pelmon_sample.h"

#include <gtest/gtest.h>

namespace dcs::station::pelmonb {
namespace {

TEST(PelmonPicture, TicksShowTheLiveStatesOnTheCanvas)
{
    graphics::DrawObjectList objects = test::PelmonSamplePicture();
    for (const auto& o : objects)
        EXPECT_NE(AsPelmonObject(*o), nullptr) << o->GetRuntimeClass()->m_lpszClassName;
    StationCanvas canvas;
    canvas.Resize({test::kPelmonSampleWidth, test::kPelmonSampleHeight}, test::kPelmonSampleBackground);
    canvas.Repaint(objects, test::kPelmonSampleBackground);
    station::test::PointFixture points;
    auto tick = [&](int n) {
        test::SetPelmonSampleTick(points, n);
        RunDisplayTick(objects, points.Inputs(), canvas, PelmonTickTable());
    };
    tick(0);
    EXPECT_EQ(canvas.PixelAt(60, 50), Rgb(0, 0, 255));    // AI 1 = 15: the first band
    EXPECT_EQ(canvas.PixelAt(540, 50), Rgb(255, 140, 0)); // AI 2 = 0: in place
    EXPECT_EQ(canvas.PixelAt(60, 140), Rgb(90, 90, 90));  // DI 1 = 0
    tick(1);
    EXPECT_EQ(canvas.PixelAt(60, 140), Rgb(0, 220, 0));   // DI 1 = 1
    tick(2);
    EXPECT_EQ(canvas.PixelAt(60, 50), Rgb(0, 200, 0));    // AI 1 = 55: 40 <= v < 60
    EXPECT_EQ(canvas.PixelAt(615, 50), Rgb(255, 140, 0)); // AI 2 = 50: 75 to the right
    EXPECT_EQ(canvas.PixelAt(540, 50), test::kPelmonSampleBackground); // its first place erased
    EXPECT_EQ(canvas.PixelAt(160, 140), test::kPelmonSampleBackground); // DI 2 = 1 hides the ellipse
    // The 3D figures of the repaint are left as they were.
    EXPECT_NE(canvas.PixelAt(60, 410), test::kPelmonSampleBackground);
}

} // namespace
} // namespace dcs::station::pelmonb
