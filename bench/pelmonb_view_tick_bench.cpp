// PelmonB's picture view ticking a large picture: 2000 objects (or the count given as the first
// argument) of every PelmonB class (filled shapes, lines, polylines, groups, texts, bitmaps, value
// displays, bars, pointers, clocks, switches, buttons, hot spots, the alarm list, trends, X-Y
// curves, conditional pop-ups) bound to points spread over a station of 50,004 points (5556 of each
// of the nine kinds), on a 1920 x 1080 view. One tick is timer 1's work: the binding of every
// object and the redraw onto the window's canvas (the frame's scan is not part of it). The first
// tick after the scan finds every value display's value changed since the full repaint. Prints the
// median and the worst of 100 ticks, the goal on one core: under 20 ms, with the values as scanned
// once (after the first tick the displays draw what they drew), with every analog value moving a
// little at every tick (each value display's text changes, its width stays), and with every value
// changing its width at every tick (an analog value 10000 more and less by turns, each switch
// turning over); and the time of a full repaint of the picture, against which the worst tick, in
// which every display gives its old area back to the picture, is to be judged.
#include "station/pelmonb/objects/testing/pelmon_lines_sample.h"
#include "station/pelmonb/objects/testing/pelmon_live_sample.h"
#include "station/pelmonb/objects/testing/pelmon_sample.h"
#include "station/pelmonb/objects/testing/pelmon_value_sample.h"
#include "station/pelmonb/objects/pelmon_tick.h"
#include "station/pelmonb/ui/testing/pelmonb_view_fixture.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

using namespace dcs;
using namespace dcs::station;
using namespace dcs::station::pelmonb;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kPerKind = 5556;
constexpr std::size_t kDefaultObjects = 2000;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// An analog point's value: the picture's values lie from 10 to 90, where the texts of the value
// displays ("%6.2f") are all as wide and no band of the displays' colours is crossed by a move of
// less than 1.
double AnalogValue(int number) { return 10 + (number * 13) % 80; }

struct TickTimes {
    double median = 0;
    double worst = 0;
};

// The median and the worst of `runs` ticks of the view, `change(run)` writing the points and the
// frame's scan taking them before each tick (neither timed).
template <class Change>
TickTimes TimeTicks(pelmonb::test::PelmonViewFixture& f, CPelmonBView& view, int runs, Change change)
{
    std::vector<double> ticks;
    for (int run = 0; run < runs; ++run) {
        change(run);
        f.Scan();
        const auto t0 = Clock::now();
        view.OnTimer(kUpdateTimer);
        ticks.push_back(Ms(Clock::now() - t0));
    }
    std::sort(ticks.begin(), ticks.end());
    return {ticks[ticks.size() / 2], ticks.back()};
}

void PrintTicks(const char* what, const TickTimes& t)
{
    std::printf("  tick, %-32s median %8.2f ms  worst %8.2f ms  (goal: under 20 ms)\n", what, t.median, t.worst);
}

// The samples' objects again and again, each bound to a point spread over its kind's list and
// shifted over the view. The live sample (alarm list, trend, X-Y curve, buttons, hot spot,
// conditional pop-up) comes twice, as a plant picture holds one or two alarm lists and trends; the
// shapes, lines and value displays fill the rest.
graphics::DrawObjectList Picture(std::size_t count)
{
    graphics::DrawObjectList list;
    for (int round = 0; list.size() < count; ++round) {
        std::vector<graphics::DrawObjectList> parts;
        if (round < 2)
            parts.push_back(pelmonb::test::PelmonLiveSample().objects);
        parts.push_back(pelmonb::test::PelmonSamplePicture());
        parts.push_back(pelmonb::test::PelmonLinesPicture());
        parts.push_back(pelmonb::test::PelmonValuePicture());
        for (auto& part : parts)
            for (auto& o : part) {
                if (list.size() == count)
                    break;
                const int i = static_cast<int>(list.size());
                if (o->pointNumber > 0)
                    o->pointNumber = 1 + (i * 7919) % kPerKind;
                // As the editor moves an object: its move begins, then the offset.
                o->BeginMove(0, 0);
                o->MoveBy((round * 97) % 1100, (round * 61) % 500);
                list.push_back(o);
            }
    }
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const std::size_t objects = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : kDefaultObjects;
    if (objects == 0) {
        std::fprintf(stderr, "usage: pelmonb_view_tick_bench [objects]\n");
        return 2;
    }
    PelmonLayout layout = pelmonb::test::TestLayout();
    layout.pictureWidth = 1920;
    layout.pictureHeight = 1080;
    pelmonb::test::PelmonViewFixture f(kPerKind, layout);
    for (int i = 1; i <= kPerKind; ++i) {
        f.Write(PointKind::AI, i, 0x40, AnalogValue(i));
        f.Write(PointKind::DI, i, 0x40, i % 2);
    }
    f.WritePicture("big.grap", Picture(objects));
    CPelmonBView& view = f.Open("big.grap", {1920, 1080});
    std::map<int, int> classes;
    for (const auto& o : view.GetDocument().GetObjectList())
        ++classes[o->typeCode];
    // A full repaint, timed the second time (the first loads the fonts). Where the displays crowd
    // the picture, their old areas given back at once meet nearly every object, and the worst tick
    // draws about as much as this.
    view.repaint();
    const auto r0 = Clock::now();
    view.Invalidate();
    view.repaint();
    const double repaintMs = Ms(Clock::now() - r0);
    f.Scan();

    constexpr int kRuns = 100;
    std::vector<double> ticks, binds;
    for (int run = 0; run < kRuns; ++run) {
        const auto t0 = Clock::now();
        view.OnTimer(kUpdateTimer);
        const auto t1 = Clock::now();
        view.BindObjectValues();
        ticks.push_back(Ms(t1 - t0));
        binds.push_back(Ms(Clock::now() - t1));
    }
    std::sort(ticks.begin(), ticks.end());
    std::sort(binds.begin(), binds.end());
    std::printf("pelmonb view tick, %zu objects of %zu type codes over %d points, %d ticks\n",
                view.GetDocument().GetObjectList().size(), classes.size(), kPerKind * 9, kRuns);
    PrintTicks("values as scanned once", {ticks[ticks.size() / 2], ticks.back()});
    std::printf("  of it the binding alone  median %8.2f ms\n", binds[binds.size() / 2]);
    PrintTicks("values moving a little", TimeTicks(f, view, kRuns, [&f](int run) {
                   for (int i = 1; i <= kPerKind; ++i)
                       f.Write(PointKind::AI, i, 0x40, AnalogValue(i) + 0.2 * (run % 4 + 1));
               }));
    PrintTicks("values changing their widths", TimeTicks(f, view, kRuns, [&f](int run) {
                   for (int i = 1; i <= kPerKind; ++i) {
                       f.Write(PointKind::AI, i, 0x40, AnalogValue(i) + (run % 2 == 0 ? 10000 : 0));
                       f.Write(PointKind::DI, i, 0x40, (i + run) % 2);
                   }
               }));
    std::printf("  a full repaint %8.2f ms\n", repaintMs);
    // Where the redraw time goes, by type code (one walk, summed over 20 walks).
    std::map<int, double> byCode;
    const TickTable& table = PelmonTickTable();
    for (int run = 0; run < 20; ++run) {
        StationCanvas::Session session(view.Canvas(), view.OnPrepareDC());
        for (const auto& o : view.GetDocument().GetObjectList())
            if (const TickAction* a = table.Find(o->typeCode); a && a->redraw) {
                const auto t0 = Clock::now();
                a->redraw(*o, session.dc());
                byCode[o->typeCode] += Ms(Clock::now() - t0) / 20;
            }
    }
    for (const auto& [c, ms] : byCode)
        std::printf("    code %2d (%3d objects) %7.2f ms\n", c, classes[c], ms);
    return 0;
}
