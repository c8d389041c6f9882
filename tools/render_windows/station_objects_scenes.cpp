// Pictures of the station's picture objects as a station window shows them after its full repaint
// and display ticks driven from the point fixture: the value displays' sample (numbers, digits,
// texts, clock, switches, bars, pointer, lines, polylines and bitmaps) after ticks 0 to 3, and the
// filled shapes' sample after ticks 0 to 4 (colour bands, move, shading, state tables and
// flashing, blinking, the three-position switch, packed bits, the 3D pipe and the pie, groups, a
// hidden shape with the one beneath repainted).
#include "tools/render_windows/render.h"

#include "station/objects/display_tick.h"
#include "station/objects/library_pictures.h"
#include "station/objects/station_classes.h"
#include "station/objects/station_display.h"
#include "station/objects/station_object.h"
#include "station/objects/testing/display_sample.h"
#include "station/objects/testing/station_fixture.h"

#include <QDir>
#include <QTemporaryDir>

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

// The value displays' sample after its full repaint and the ticks 0 to lastTick, with the gauge
// face in a library folder of its own.
QImage displayPictureAfterTick(int lastTick)
{
    QTemporaryDir home;
    test::WriteDisplaySampleLibrary(home.path().toStdString());
    graphics::DrawObjectList objects =
        graphics::LoadDrawList(graphics::StoreDrawList(test::DisplaySamplePicture()), StationClassRegistry(), "displays");
    ResolveLibraryPictures(objects, home.path().toStdString());
    StationDisplay display;
    display.mainObjects = &objects;
    AttachObjects(objects, display);
    StationCanvas canvas;
    canvas.Resize({test::kDisplaySampleWidth, test::kDisplaySampleHeight}, test::kSampleBackground);
    canvas.Repaint(objects, test::kSampleBackground);
    test::PointFixture points;
    for (int tick = 0; tick <= lastTick; ++tick) {
        test::SetDisplaySampleTick(points, tick);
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
    for (int tick : {0, 1, 2, 3})
        scenes.push_back({QString("station_displays_tick%1").arg(tick), [tick] { return displayPictureAfterTick(tick); }});
    return scenes;
}

} // namespace dcs::render
