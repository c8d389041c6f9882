// Pictures of the station's picture objects: the sample picture with an object of every station
// class, as a station window shows it after its full repaint and the display ticks 0 to 4 driven
// from the point fixture (colour bands, move, shading, state tables and flashing, blinking, the
// three-position switch, packed bits, the 3D pipe and the pie, groups, a hidden shape with the one
// beneath repainted).
#include "tools/render_windows/render.h"

#include "station/objects/display_tick.h"
#include "station/objects/station_classes.h"
#include "station/objects/station_display.h"
#include "station/objects/station_object.h"
#include "station/objects/testing/station_fixture.h"

namespace dcs::render {

namespace {

using namespace dcs::station;

QImage stationPictureAfterTick(int lastTick)
{
    graphics::DrawObjectList objects =
        graphics::LoadDrawList(graphics::StoreDrawList(test::SamplePicture()), StationClassRegistry(), "sample");
    StationDisplay display;
    display.mainObjects = &objects;
    AttachObjects(objects, display);
    StationCanvas canvas;
    canvas.Resize({test::kSampleWidth, test::kSampleHeight}, test::kSampleBackground);
    canvas.Repaint(objects, test::kSampleBackground);
    test::PointFixture points;
    for (int tick = 0; tick <= lastTick; ++tick) {
        test::SetSampleTick(points, tick);
        RunDisplayTick(objects, points.Inputs(), canvas);
    }
    return canvas.Image();
}

} // namespace

std::vector<Scene> stationObjectsScenes()
{
    std::vector<Scene> scenes;
    for (int tick : {0, 1, 2, 3, 4})
        scenes.push_back({QString("station_picture_tick%1").arg(tick), [tick] { return stationPictureAfterTick(tick); }});
    return scenes;
}

} // namespace dcs::render
