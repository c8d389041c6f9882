// The command buffers of a clickable object against the real controller process: a station with
// one ANMS block, compiled into a temporary project and run by `test`; the "MDS 0" buffer brings
// the block to manual, the "MAO" buffer steps its output by the amplitude and, held, ramps it at
// the speed; the "HAO" release buffer stops the ramp.
#include "diagram/blocks/control/control_anms.h"
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/compiler/diagram_builder.h"
#include "diagram/testing/online_change_check.h"
#include "graphics/model/button_pages.h"
#include "graphics/model/command_buffers.h"

#include <gtest/gtest.h>

#include <chrono>

namespace dcs::graphics {
namespace {

using namespace std::chrono_literals;
using diagram::test::MonitoredOutputs;

// The station of the controller fixture's station database.
constexpr int kStation = 5;

Bytes Frame(std::span<const std::uint8_t> s) { return {s.begin(), s.end()}; }

TEST(CommandBuffersAgainstTheController, StepRampAndRelease)
{
    diagram::RegisterBlockClasses();
    diagram::CDovoDoc doc;
    diagram::DiagramBuilder b(doc);
    auto& anms = b.Place<diagram::CControlAnms>(1, 300, -100);
    anms.m_diValues[0] = 0; // TS: not tracking, so that operator commands reach the block
    diagram::test::OnlineChangeCheck check(doc, kStation);
    ASSERT_TRUE(check.Start()) << "the controller process does not send the monitoring of page 1";

    ButtonPage1 page;
    page.operation = operation::Pu;
    page.station = kStation;
    page.blockKind = 0; // 模拟手动站(ANMS)
    page.blockNumber = anms.rectCount;
    CommandMembers manual;
    page.command = CommandStringOf(0, 2, 0, 0); // 手动
    ASSERT_EQ(page.command, "MDS 0");
    BuildDirectCommand(page, manual);
    ASSERT_TRUE(check.Send(Frame(manual.CommandFrame())));

    const auto y = [](const MonitoredOutputs& o) { return o.analog.empty() ? -1e9 : o.analog[0]; };
    const double before = y(check.Outputs(2).at(anms.rectCount));

    // Amplitude 5, speed 1 per second: the output steps by 5 at once.
    page.amplitude = 5.0;
    page.speed = 1.0;
    page.command = CommandStringOf(0, 0, page.amplitude, page.speed);
    ASSERT_EQ(page.command, "MAO 5.000 1.000");
    CommandMembers step;
    BuildDirectCommand(page, step);
    ASSERT_TRUE(check.Send(Frame(step.CommandFrame())));
    const auto stepped = [&](const MonitoredOutputs& o) { return y(o) >= before + 4.99; };
    const auto shown = check.WaitFor(anms.rectCount, stepped);
    ASSERT_TRUE(shown && stepped(*shown)) << "the step reaches the output: " << (shown ? y(*shown) : -1) << " from "
                                          << before;
    // Held for more than two seconds, it ramps at the speed.
    const auto ramped = [&](const MonitoredOutputs& o) { return y(o) > before + 5.5; };
    const auto held = check.WaitFor(anms.rectCount, ramped, 30s);
    ASSERT_TRUE(held && ramped(*held)) << "the held command ramps the output: " << (held ? y(*held) : -1);

    // The release stops the ramp: the output stands still.
    ASSERT_TRUE(check.Send(Frame(step.ReleaseFrame())));
    // (a few datagrams first: those sent before the release was executed may wait in the socket)
    const double released = y(check.Outputs(6).at(anms.rectCount));
    const double later = y(check.Outputs(10).at(anms.rectCount));
    EXPECT_NEAR(later, released, 1e-6) << "no ramp after the release";
    EXPECT_GT(released, before + 5.5);
}

} // namespace
} // namespace dcs::graphics
