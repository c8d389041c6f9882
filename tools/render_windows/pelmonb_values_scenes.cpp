// Pictures of PelmonB's value displays: the sample picture (data values with units, a TM point
// and an off-line caption, bars of the four directions, both pointer directions, the default and
// a refused clock format, switches in both states and off line) on its coloured background after
// its full repaint and the ticks 0 to 4 driven from the point fixture.
#include "tools/render_windows/render.h"

#include "station/objects/display_tick.h"
#include "station/pelmonb/objects/pelmon_tick.h"
#include "station/pelmonb/objects/testing/pelmon_value_sample.h"

namespace dcs::render {

namespace {

using namespace dcs::station::pelmonb;

QImage pelmonValuesAfterTick(int lastTick)
{
    graphics::DrawObjectList objects = test::PelmonValuePicture();
    station::StationCanvas canvas;
    canvas.Resize({test::kValueSampleWidth, test::kValueSampleHeight}, test::kValueSampleBackground);
    canvas.Repaint(objects, test::kValueSampleBackground);
    station::test::PointFixture points;
    for (int tick = 0; tick <= lastTick; ++tick) {
        test::SetValueSampleTick(points, tick);
        station::RunDisplayTick(objects, points.Inputs(), canvas, PelmonTickTable());
    }
    return canvas.Image();
}

} // namespace

std::vector<Scene> pelmonbValuesScenes()
{
    std::vector<Scene> scenes;
    for (int tick : {0, 1, 2, 4})
        scenes.push_back({QString("pelmonb_values_tick%1").arg(tick), [tick] { return pelmonValuesAfterTick(tick); }});
    return scenes;
}

} // namespace dcs::render
