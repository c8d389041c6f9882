// Pictures of PelmonB's filled shapes: the sample picture (every shape with its link kinds, the
// static looks and the twelve 3D figures) as a PelmonB window shows it after its full repaint and
// the ticks 0 to 3 driven from the point fixture (bands, move, digital colours, hiding, blinking
// by state, value and alarm, the three-position switch and packed bits); the lines sample likewise
// (bands, dashes, digital colours, blinking, the moving polyline and bitmap, the hidden group,
// Chinese texts across and down).
#include "tools/render_windows/render.h"

#include "station/objects/display_tick.h"
#include "station/pelmonb/objects/pelmon_tick.h"
#include "station/pelmonb/objects/testing/pelmon_lines_sample.h"
#include "station/pelmonb/objects/testing/pelmon_sample.h"

namespace dcs::render {

namespace {

using namespace dcs::station::pelmonb;

QImage pelmonPictureAfterTick(graphics::DrawObjectList objects, QSize size, Color background, int lastTick)
{
    station::StationCanvas canvas;
    canvas.Resize(size, background);
    canvas.Repaint(objects, background);
    station::test::PointFixture points;
    for (int tick = 0; tick <= lastTick; ++tick) {
        test::SetPelmonSampleTick(points, tick);
        station::RunDisplayTick(objects, points.Inputs(), canvas, PelmonTickTable());
    }
    return canvas.Image();
}

} // namespace

std::vector<Scene> pelmonbObjectsScenes()
{
    std::vector<Scene> scenes;
    for (int tick : {0, 1, 2, 3})
        scenes.push_back({QString("pelmonb_shapes_tick%1").arg(tick), [tick] {
                              return pelmonPictureAfterTick(test::PelmonSamplePicture(),
                                                            {test::kPelmonSampleWidth, test::kPelmonSampleHeight},
                                                            test::kPelmonSampleBackground, tick);
                          }});
    for (int tick : {0, 1, 2, 3})
        scenes.push_back({QString("pelmonb_lines_tick%1").arg(tick), [tick] {
                              return pelmonPictureAfterTick(test::PelmonLinesPicture(),
                                                            {test::kLinesSampleWidth, test::kLinesSampleHeight},
                                                            test::kLinesSampleBackground, tick);
                          }});
    return scenes;
}

} // namespace dcs::render
