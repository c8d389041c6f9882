// Fuzz entry for PelmonB's reading and animation of pictures: any bytes either load as an object
// list through PelmonB's classes or fail with an ArchiveError; what loads is ticked from the point
// fixture a few times (any stored counts, steps, figure kinds and light positions), then painted
// by the full repaint, as a PelmonB window would.
#include "platform/draw/counting_context.h"
#include "station/objects/display_tick.h"
#include "station/pelmonb/objects/pelmon_classes.h"
#include "station/pelmonb/objects/pelmon_tick.h"
#include "station/pelmonb/objects/testing/pelmon_sample.h"

#include <cstdint>

using namespace dcs;
using namespace dcs::station;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static test::PointFixture points;
    graphics::DrawObjectList list;
    try {
        list = graphics::LoadDrawList(ByteView(data, size), pelmonb::PelmonClassRegistry(), "fuzz");
    } catch (const ArchiveError&) {
        return 0;
    }
    auto guarded = [](auto draw) {
        CountingContext dc;
        try {
            draw(dc);
        } catch (const CountingContext::Full&) {
        }
    };
    for (int tick = 0; tick < 3; ++tick) {
        pelmonb::test::SetPelmonSampleTick(points, tick);
        UpdateObjectValues(list, points.Inputs(), pelmonb::PelmonTickTable());
        guarded([&](DrawContext& dc) { RedrawObjects(list, dc, pelmonb::PelmonTickTable()); });
    }
    for (const auto& object : list)
        guarded([&](DrawContext& dc) { object->Draw(dc); });
    return 0;
}
