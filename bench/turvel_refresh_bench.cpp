// Turvel's full refresh of a large picture: 5,000 objects (numeric displays, bars, filled
// rectangles with band links, switches and 10 trends) over a 20,000-point database. One refresh
// decodes the nine point areas and the block areas, writes every object's live inputs and redraws
// every object onto a 1920 x 1080 canvas. Prints the median and the worst of 100 refreshes and the
// share of each stage (the refresh's 500 ms tick is the bound; the goal on one core: median under
// 100 ms, worst under 250 ms).
#include "graphics/model/type_codes.h"
#include "station/core/display_refresh.h"
#include "station/core/station_state.h"
#include "station/core/testing/area_images.h"
#include "station/objects/bar.h"
#include "station/objects/data.h"
#include "station/objects/display_tick.h"
#include "station/objects/solid_rect.h"
#include "station/objects/switch.h"
#include "station/objects/testing/station_fixture.h"
#include "station/objects/trend_curve.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace dcs;
using namespace dcs::station;
namespace code = graphics::type_code;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kAnalog = 12000;  // AI
constexpr int kDigital = 8000;  // DI
constexpr int kObjects = 5000;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Fills the first 4,990 places with the four plain kinds in rotation and the last ten with trends,
// so the picture is the same in every run of the program.
graphics::DrawObjectList Picture()
{
    graphics::DrawObjectList list;
    // Sets what all kinds share and returns the object with its own type, so the caller can fill
    // in the rest. The strides scatter the top left corners over the canvas: i = 51 gives x = 1887
    // % 1860 = 27 and y = 2703 % 1040 = 623. Only that corner is bound to the canvas; a tall or
    // wide object may reach past its edge.
    const auto place = [&](auto o, int i, int w, int h) {
        const int x = (i * 37) % 1860, y = (i * 53) % 1040;
        o->shapeRect = o->position = CRect{x, y, x + w, y + h};
        o->backColour = 0x404040;
        o->station = 1;
        // Taken before the push, so the index equals the object's place in the list.
        o->index = static_cast<int>(list.size());
        list.push_back(o);
        return o;
    };
    // Each pass adds exactly one object, so i equals the list's size at the top of the loop.
    for (int i = 0; list.size() < kObjects - 10; ++i) {
        // Point numbers start at 1. As 7919 and 12,000 share no factor, no number repeats here: i
        // = 1 gives 7920, i = 2 gives 3839.
        const int n = 1 + (i * 7919) % kAnalog; // spread over the whole list
        switch (i % 4) {
        case 0: {
            auto d = place(std::make_shared<CData>(), i, 60, 20);
            d->typeCode = code::CData;
            d->pointNumber = n;
            d->textOrigin = {d->position.left, d->position.top};
            d->valueFormat = "%6.2f";
            d->transparent = 0;
            break;
        }
        case 1: {
            auto b = place(std::make_shared<CBar>(), i, 16, 60);
            b->typeCode = code::CBar;
            b->pointNumber = n;
            b->maxValue = 100.0;
            b->maxFill = 100;
            break;
        }
        case 2: {
            auto r = place(std::make_shared<CSolidRect>(), i, 40, 30);
            r->typeCode = code::CSolidRect;
            r->linkKind = 0;
            r->pointNumber = n;
            r->fillRangeOn = 1;
            // Five steps of 20 up to 100, each with its own colour: 0x3000 at 20, 0x6000 at 40,
            // and so on to 0xF000 at 100.
            for (std::size_t k = 0; k < 5; ++k)
                r->fillRanges[k] = {static_cast<Color>(0x3000 * (k + 1)), 20.0 * static_cast<double>(k + 1), 0};
            break;
        }
        default: {
            auto s = place(std::make_shared<CSwitch>(), i, 50, 20);
            s->typeCode = code::CSwitch;
            s->pointKind = 4;
            // Wraps at the digital count instead of using n, which can exceed it: for i = 3, n is
            // 11758, but this gives 7758, a point that main adds.
            s->pointNumber = 1 + (i * 7919) % kDigital;
            s->textOrigin = {s->position.left, s->position.top};
            s->transparent = 0;
            break;
        }
        }
    }
    for (int i = 0; i < 10; ++i) {
        auto t = place(std::make_shared<CNewRtCurve>(), i * 97, 300, 120);
        t->typeCode = code::CNewRtCurve;
        for (std::size_t p = 0; p < 4; ++p) {
            // Four neighbouring points per trend, 40 apart from trend to trend: 1 to 4 for the
            // first, 361 to 364 for the last.
            t->trendPens[p].point.pointNumber = 1 + i * 40 + static_cast<int>(p);
            t->trendPens[p].enabled = 1;
        }
        t->plotRect = t->position;
        t->ResetHistories();
    }
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    StationState state;
    for (int n = 1; n <= kAnalog; ++n)
        test::AddPoint(state.database.listDataAI, n);
    for (int n = 1; n <= kDigital; ++n)
        test::AddPoint(state.database.listDataDI, n);
    // Must follow both loops above, since it loads from the database they fill.
    state.points.Load(state.database);
    test::AreaImages areas;
    // Places count from 0 and point numbers from 1, so place i carries point i + 1. The last
    // argument runs within 0 to 119.
    for (int i = 0; i < kAnalog; ++i)
        areas.record(PointKind::AI, static_cast<std::size_t>(i), i + 1, 0x40, (i * 13) % 120);
    for (int i = 0; i < kDigital; ++i)
        areas.record(PointKind::DI, static_cast<std::size_t>(i), i + 1, 0x40, i % 2);
    for (std::size_t k = 0; k < 8; ++k) {
        areas.blockCount(k, 1000);
        for (std::size_t i = 0; i < 1000; ++i)
            areas.blockValue(k, i, static_cast<std::int32_t>(i));
    }
    const RefreshViews views = areas.views();
    const graphics::DrawObjectList picture = Picture();
    const TickTable& table = StationTickTable();
    StationCanvas canvas;
    canvas.Resize({1920, 1080}, 0x404040);

    constexpr int kRuns = 100;
    std::vector<double> total, decode, update, redraw;
    for (int run = 0; run < kRuns; ++run) {
        const auto t0 = Clock::now();
        // The views stay the same from run to run; only the time passed in moves on, by one per
        // run.
        RefreshLiveValues(state, views, 1700000000 + run);
        const auto t1 = Clock::now();
        // Built between t1 and t2, so its cost counts towards the update stage.
        const StationInputs inputs(state.points, state.tables);
        UpdateObjectValues(picture, inputs, table);
        const auto t2 = Clock::now();
        {
            // The inner block ends the session before t3 is read, so the cost of closing it
            // belongs to the redraw.
            StationCanvas::Session s(canvas);
            RedrawObjects(picture, s.dc(), table);
        }
        const auto t3 = Clock::now();
        // The stages share their clock readings, so within one run the three add up to the total;
        // their medians need not.
        decode.push_back(Ms(t1 - t0));
        update.push_back(Ms(t2 - t1));
        redraw.push_back(Ms(t3 - t2));
        total.push_back(Ms(t3 - t0));
    }
    // Takes a copy, so sorting leaves the caller's run order alone. With 100 runs it picks element
    // 50, the upper of the two middle values; an empty vector is not allowed.
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("turvel full refresh, %d objects over %d points, %d runs\n", kObjects, kAnalog + kDigital, kRuns);
    // No warm-up run is left out, so the worst figure covers the first refresh too.
    std::printf("  total   median %8.2f ms  worst %8.2f ms\n", median(total),
                *std::max_element(total.begin(), total.end()));
    std::printf("  decode  median %8.2f ms (nine areas, block tables)\n", median(decode));
    std::printf("  update  median %8.2f ms (object inputs by linear look-ups)\n", median(update));
    std::printf("  redraw  median %8.2f ms (every object onto the canvas)\n", median(redraw));
    return 0;
}
