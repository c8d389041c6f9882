// Pictures of PelmonB's live objects: the alarm list of ten lines with Chinese descriptions, a
// four-pen trend after about a minute of samples, an X-Y curve, buttons raised, sunken and bound
// to a point, and a conditional pop-up saved selected, as a PelmonB window shows them after its
// full repaint and the ticks driven from the sample's points.
#include "tools/render_windows/render.h"

#include "station/objects/display_tick.h"
#include "station/objects/station_canvas.h"
#include "station/pelmonb/objects/pelmon_tick.h"
#include "station/pelmonb/objects/testing/pelmon_live_sample.h"

namespace dcs::render {

namespace {

using namespace dcs::station::pelmonb;

QImage pelmonLiveAfterTick(int lastTick)
{
    test::PelmonLiveSample sample;
    station::StationCanvas canvas;
    canvas.Resize({test::kPelmonLiveWidth, test::kPelmonLiveHeight}, test::kPelmonLiveBackground);
    canvas.Repaint(sample.objects, test::kPelmonLiveBackground);
    for (int tick = 0; tick <= lastTick; ++tick) {
        sample.SetTick(tick);
        station::RunDisplayTick(sample.objects, sample.Inputs(), canvas, PelmonTickTable());
    }
    return canvas.Image();
}

} // namespace

std::vector<Scene> pelmonbLiveObjectsScenes()
{
    std::vector<Scene> scenes;
    for (int tick : {0, 130})
        scenes.push_back({QString("pelmonb_live_tick%1").arg(tick), [tick] { return pelmonLiveAfterTick(tick); }});
    return scenes;
}

} // namespace dcs::render
