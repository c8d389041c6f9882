// Pictures of PelmonB's lines, polylines, group, texts and bitmaps: the lines sample as a PelmonB
// window shows it after its full repaint and the ticks 0 to 3 driven from the point fixture (bands,
// dashes, digital colours, blinking, moving polyline and bitmap, the hidden group, Chinese texts
// across and down).
#include "tools/render_windows/render.h"

#include "station/objects/display_tick.h"
#include "station/pelmonb/objects/pelmon_tick.h"
#include "station/pelmonb/objects/testing/pelmon_lines_sample.h"
#include "station/pelmonb/objects/testing/pelmon_sample.h"

namespace dcs::render {

namespace {

using namespace dcs::station::pelmonb;

QImage linesPictureAfterTick(int lastTick)
{
    graphics::DrawObjectList objects = test::PelmonLinesPicture();
    station::StationCanvas canvas;
    canvas.Resize({test::kLinesSampleWidth, test::kLinesSampleHeight}, test::kLinesSampleBackground);
    canvas.Repaint(objects, test::kLinesSampleBackground);
    station::test::PointFixture points;
    for (int tick = 0; tick <= lastTick; ++tick) {
        test::SetPelmonSampleTick(points, tick);
        station::RunDisplayTick(objects, points.Inputs(), canvas, PelmonTickTable());
    }
    return canvas.Image();
}

} // namespace

std::vector<Scene> pelmonbLinesScenes()
{
    std::vector<Scene> scenes;
    for (int tick : {0, 1, 2, 3})
        scenes.push_back({QString("pelmonb_lines_tick%1").arg(tick), [tick] { return linesPictureAfterTick(tick); }});
    return scenes;
}

} // namespace dcs::render
