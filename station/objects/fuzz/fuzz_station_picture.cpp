// Fuzz entry for the station's reading and animation of pictures: any bytes either load as an
// object list through the station's classes or fail with an ArchiveError; what loads is attached
// to a display, updated from a point fixture and redrawn by the display tick for a few ticks, then
// painted by the full repaint, as a station window would.
#include "platform/draw/counting_context.h"
#include "station/objects/display_tick.h"
#include "station/objects/station_classes.h"
#include "station/objects/station_display.h"
#include "station/objects/station_object.h"
#include "station/objects/testing/station_fixture.h"

#include <cstdint>

using namespace dcs;
using namespace dcs::station;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static test::PointFixture points;
    graphics::DrawObjectList list;
    try {
        list = graphics::LoadDrawList(ByteView(data, size), StationClassRegistry(), "fuzz");
    } catch (const ArchiveError&) {
        return 0;
    }
    StationDisplay display;
    display.mainObjects = &list;
    AttachObjects(list, display);
    for (int tick = 0; tick < 3; ++tick) {
        test::SetSampleTick(points, tick);
        UpdateObjectValues(list, points.Inputs(), StationTickTable());
        CountingContext dc;
        try {
            RedrawObjects(list, dc, StationTickTable());
        } catch (const CountingContext::Full&) {
        }
    }
    CountingContext dc;
    try {
        for (const auto& object : list)
            object->Draw(dc);
    } catch (const CountingContext::Full&) {
    }
    return 0;
}
