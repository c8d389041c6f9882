#include "controller/scan/tests/block_script.h"
#include "controller/scan/tests/control_test_support.h"
#include "controller/scan/algorithms/device_layout.h"

#include <gtest/gtest.h>

using namespace script;
namespace device = dcs::controller::device;

namespace {

using enum dcs::runfile::TypeCode;

// Run-record offsets of DEVICE.
constexpr std::size_t input(int pin) { return 192 + 4 * static_cast<std::size_t>(pin); }
[[maybe_unused]] constexpr std::size_t kOvr1 = input(0), kOvr2 = input(1), kS1p = input(2), kS2p = input(3),
                                       kToM = input(4),
                      kReqA = input(5), kDmd1 = input(6), kDmd2 = input(7), kFB1 = input(9), kFB2 = input(10),
                      kFB3 = input(11), kToTp = input(12);

struct Drive {
    int outputMode = 0;
    int pulseTime = 2;
    int pulseGap = 0;
    int defaultMode = 1; // auto
    int stopMode = 0;
    int manualCommandMode = 0;
    int faultBlocking = 0;
    int tripMode = 0;
    int operateTimeout = 100;
    std::vector<double> dmLinks{};
    std::vector<double> constants{0, 0, 1, 1}; // S1p and S2p given
};

std::vector<double> deviceRecord(const Drive& d)
{
    std::vector<double> f = d.constants;
    f.resize(13, 0);
    for (int v : {d.outputMode, d.pulseTime, d.pulseGap, d.defaultMode, d.stopMode, d.manualCommandMode,
                  d.faultBlocking, d.tripMode, d.operateTimeout})
        f.push_back(v);
    f.insert(f.end(), d.dmLinks.begin(), d.dmLinks.end());
    return f;
}

// Outputs Out1, Out2, Out3, M, A, Stat, FL, Trip, OpFL.
std::vector<std::int32_t> outs(int out1, int out2, int out3, int manual, int stat = 0, int fl = 0, int trip = 0,
                               int opfl = 0)
{
    return {out1, out2, out3, manual, 1 - manual, stat, fl, trip, opfl};
}

std::vector<ScanStep> repeat(int n, ScanStep s) { return std::vector<ScanStep>(static_cast<std::size_t>(n), s); }

const Sets kOpen = {{kDmd1, 1}};
const Sets kOpenEnds = {{kDmd1, 0}};

class DeviceCases : public ::testing::TestWithParam<KindCase> {};

TEST_P(DeviceCases, Scans) { runCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Device, DeviceCases,
    ::testing::Values(
        // One pulse of pulseTime 2 s: four scans on, then off for good.
        KindCase{"PulseOfFourScans", DEVICE, deviceRecord({}),
                 concat({{.set = kOpen, .dout = outs(1, 0, 0, 0)}, {.set = kOpenEnds, .dout = outs(1, 0, 0, 0)}},
                        concat(repeat(2, {.dout = outs(1, 0, 0, 0)}), repeat(3, {.dout = outs(0, 0, 0, 0)})))},
        // The feedback ends the pulse at once with a stop command.
        KindCase{"FeedbackEndsThePulse", DEVICE, deviceRecord({}),
                 {{.set = kOpen, .dout = outs(1, 0, 0, 0)},
                  {.set = kOpenEnds, .dout = outs(1, 0, 0, 0)},
                  {.set = {{kFB1, 1}}, .dout = outs(0, 0, 1, 0, 1)},
                  {.dout = outs(0, 0, 1, 0, 1)}}},
        // Pulse train, pulseGap 0 = 1 s: on while the timer is below 2 s, off until it has
        // reached 3 s, then the timer restarts.
        KindCase{"PulseTrain", DEVICE, deviceRecord({.outputMode = 1}),
                 concat(concat({{.set = kOpen, .dout = {1}}, {.set = kOpenEnds, .dout = {1}}}, repeat(2, {.dout = {1}})),
                        concat(repeat(3, {.dout = {0}}), concat(repeat(4, {.dout = {1}}), repeat(3, {.dout = {0}}))))},
        // Sustained with a 5 s time-out, stop mode 1: OpFL in the 12th scan of the command and the
        // default (manual) mode; the next scan drops the command and gives the stop command.
        KindCase{"SustainedTimeOut", DEVICE, deviceRecord({.outputMode = 2, .defaultMode = 0, .stopMode = 1, .operateTimeout = 5}),
                 concat(concat({{.dout = outs(0, 0, 0, 1)},
                                {.set = {{kReqA, 1}, {kDmd1, 1}}, .dout = outs(1, 0, 0, 0)},
                                {.set = kOpenEnds}},
                               repeat(9, {.dout = outs(1, 0, 0, 0)})),
                        {{.dout = outs(1, 0, 0, 1, 0, 0, 0, 1)},
                         {.dout = outs(0, 0, 1, 1, 0, 0, 0, 1)},
                         {.dout = outs(0, 0, 1, 1, 0, 0, 0, 1)}})},
        // Mode 3: sustained without time-out supervision.
        KindCase{"Mode3HasNoTimeOut", DEVICE, deviceRecord({.outputMode = 3, .operateTimeout = 5}),
                 concat({{.set = kOpen}, {.set = kOpenEnds}}, repeat(30, {.dout = outs(1, 0, 0, 0)}))},
        // Stop mode 2: a close demand while the open command runs is ignored.
        KindCase{"StopMode2IgnoresTheOppositeDemand", DEVICE, deviceRecord({.outputMode = 2, .stopMode = 2}),
                 {{.set = kOpen, .dout = outs(1, 0, 0, 0)},
                  {.set = {{kDmd1, 0}, {kDmd2, 1}}, .dout = outs(1, 0, 0, 0)},
                  {.dout = outs(1, 0, 0, 0)}}},
        // Stop mode 4: the opposite demand stops the device.
        KindCase{"StopMode4StopsOnTheOppositeDemand", DEVICE, deviceRecord({.outputMode = 2, .stopMode = 4}),
                 {{.set = kOpen, .dout = outs(1, 0, 0, 0)},
                  {.set = {{kDmd1, 0}, {kDmd2, 1}}, .dout = outs(0, 0, 1, 0)},
                  {.set = {{kDmd2, 0}}, .dout = outs(0, 0, 1, 0)}}},
        // Trip mode 0: the close feedback changing with no command running is a trip; it blocks
        // the drive (no open command) until acknowledged.
        KindCase{"TripBlocksTheDrive", DEVICE, deviceRecord({.outputMode = 2}),
                 {{.dout = outs(0, 0, 0, 0)},
                  {.set = {{kFB2, 1}}, .dout = outs(0, 0, 0, 0, 0, 0, 1)},
                  {.set = kOpen, .dout = outs(0, 0, 0, 0, 0, 0, 1)},
                  {.dout = outs(0, 0, 0, 0, 0, 0, 1)}}},
        // A drive that starts closed (FB2 on from the first execution) shows no trip and takes
        // commands; the feedback changing later is a trip.
        KindCase{"StartsClosedWithoutTrip", DEVICE,
                 deviceRecord({.outputMode = 2, .constants = {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1}}),
                 {{.dout = outs(0, 0, 0, 0, 0, 0, 0)},
                  {.set = kOpen, .dout = outs(1, 0, 0, 0, 0, 0, 0)},
                  {.set = {{kDmd1, 0}, {kFB2, 0}}, .dout = outs(1, 0, 0, 0, 0, 0, 0)}}},
        // Trip mode 1, starting open: no trip either.
        KindCase{"StartsOpenWithoutTrip", DEVICE,
                 deviceRecord({.outputMode = 2, .tripMode = 1, .constants = {0, 0, 1, 1, 0, 0, 0, 0, 0, 1}}),
                 {{.dout = outs(0, 0, 0, 0, 1, 0, 0)}, {.set = {{kFB1, 0}}, .dout = outs(0, 0, 0, 0, 1, 0, 1)}}},
        // Both feedbacks: FL, the running command drops, Stat 0.
        KindCase{"FeedbackFault", DEVICE, deviceRecord({.outputMode = 2, .stopMode = 1}),
                 {{.set = kOpen, .dout = outs(1, 0, 0, 0)},
                  {.set = {{kDmd1, 0}, {kFB1, 1}, {kFB2, 1}}, .dout = outs(0, 0, 1, 0, 0, 1)},
                  // The close feedback falling with no command running is a trip.
                  {.set = {{kFB2, 0}}, .dout = outs(0, 0, 1, 0, 1, 0, 1)}}},
        // ReqA held at 1 from the start switches nothing (no edge in the first execution); its
        // next edge switches to auto once; ToM forces manual and a held ReqA does not undo it.
        KindCase{"ReqAEdge", DEVICE, deviceRecord({.defaultMode = 0}),
                 {{.set = {{kReqA, 1}}, .dout = outs(0, 0, 0, 1)},
                  {.dout = outs(0, 0, 0, 1)},
                  {.set = {{kReqA, 0}}, .dout = outs(0, 0, 0, 1)},
                  {.set = {{kReqA, 1}}, .dout = outs(0, 0, 0, 0)},
                  {.set = {{kToM, 1}}, .dout = outs(0, 0, 0, 1)},
                  {.set = {{kToM, 0}}, .dout = outs(0, 0, 0, 1)}}},
        // Manual mode: demands have no effect, the open override still opens (and takes the
        // default mode on its edge).
        KindCase{"ManualModeAndOverride", DEVICE, deviceRecord({.outputMode = 2, .defaultMode = 0}),
                 {{.set = kOpen, .dout = outs(0, 0, 0, 1)},
                  {.set = {{kDmd1, 0}, {kOvr1, 1}}, .dout = outs(1, 0, 0, 1)},
                  {.set = {{kOvr1, 0}, {kOvr2, 1}}, .dout = outs(0, 1, 0, 1)}}},
        // The trip command (trip mode 0) drives to the close side and stops a running open.
        KindCase{"TripCommandCloses", DEVICE, deviceRecord({.outputMode = 2}),
                 {{.set = kOpen, .dout = outs(1, 0, 0, 0)},
                  {.set = {{kDmd1, 0}, {kToTp, 1}}, .dout = outs(0, 1, 0, 0)}}},
        // FB3 resets the drive and holds it off; stop mode 1 gives the stop command.
        KindCase{"FB3HoldsTheDriveOff", DEVICE, deviceRecord({.outputMode = 2, .stopMode = 1}),
                 {{.set = kOpen, .dout = outs(1, 0, 0, 0)},
                  {.set = {{kFB3, 1}}, .dout = outs(0, 0, 1, 0)},
                  {.dout = outs(0, 0, 1, 0)}}},
        // Mode 8 with the device already open: the command repeats its pulse, pulseTime on and
        // one scan off.
        KindCase{"Mode8RepeatsThePulse", DEVICE, deviceRecord({.outputMode = 8, .pulseTime = 1, .constants = {0, 0, 1, 1, 0, 0, 0, 0, 0, 1}}),
                 concat({{.set = kOpen, .dout = {1}}, {.set = kOpenEnds, .dout = {1}}},
                        {{.dout = {0}}, {.dout = {1}}, {.dout = {1}}, {.dout = {0}}, {.dout = {1}}, {.dout = {1}},
                         {.dout = {0}}})},
        // A forced Out1 shows its forced value; the other outputs cannot be forced.
        KindCase{"ForceOut1", DEVICE, deviceRecord({}),
                 {{.dout = {0}},
                  {.dout = {1, 0, 0, 0, 1, 0}, .command = (1 << 17) | (1 << 27), .forcedDo = {1, 0, 0, 0, 0, 1}}}},
        // DEVICEEX, mode 3: a group-A sustained mode as for DEVICE (the open command is driven).
        // The constants stand at the editor's input positions: the Dmd1 demand, !S1p 0 (open
        // permitted) and the editor's default 1 of Ovr1 and Ovr2, which move with no connection.
        KindCase{"DeviceExMode3", DEVICEEX, [] {
                     std::vector<double> f(22, 0);
                     f[2] = f[3] = 1;
                     f[5] = 1;
                     for (int v : {3, 2, 0, 1, 0, 0, 0, 0, 100})
                         f.push_back(v);
                     return f;
                 }(),
                 repeat(3, {.dout = {1, 0, 0, 0, 1}})}),
    caseName);

// Runs scans until `predicate` or `limit` scans.
template <class P>
int scansUntil(fixture::TestStation& s, int limit, P predicate)
{
    for (int n = 1; n <= limit; ++n) {
        s.scans(1);
        if (predicate())
            return n;
    }
    return -1;
}

TEST(Device, OperateTimeoutAndPulseGapAreCorrectedInTheParameters)
{
    fixture::TestStation s(fixture::RunFileBuilder().add({DEVICE, 1, {}, deviceRecord({.outputMode = 1, .pulseTime = 7, .operateTimeout = 0, .constants = {0, 0, 1, 1, 0, 0, 1}})}).bytes());
    s.scans(1);
    EXPECT_EQ(fixture::param<std::int32_t>(s, DEVICE, 1, 276), 7) << "0 -> 5 -> pulseTime";
    EXPECT_EQ(fixture::param<std::int32_t>(s, DEVICE, 1, 252), 3) << "half the pulse time";
    EXPECT_EQ(s.runtime(DEVICE, 1).bytes().get<std::int16_t>(device::kPulseDone), 0);
}

TEST(Device, PulseDoneAfterTheSinglePulse)
{
    fixture::TestStation s(fixture::RunFileBuilder().add({DEVICE, 1, {}, deviceRecord({})}).bytes());
    fixture::setParam<std::int32_t>(s, DEVICE, 1, kDmd1, 1);
    s.scans(1);
    fixture::setParam<std::int32_t>(s, DEVICE, 1, kDmd1, 0);
    EXPECT_EQ(scansUntil(s, 10, [&] { return s.dout(DEVICE, 1) == 0; }), 4);
    EXPECT_EQ(s.runtime(DEVICE, 1).bytes().get<std::int16_t>(device::kPulseDone), 1);
}

TEST(Device, DmPointsMirrorTheirPins)
{
    // Links: Ovr1 -> DM 5, Out1 -> DM 7, A -> DM 9 (links 0, 10, 14).
    std::vector<double> links(19, 0);
    links[0] = 5;
    links[10] = 7;
    links[14] = 9;
    fixture::TestStation s(
        fixture::RunFileBuilder().add({DEVICE, 1, {}, deviceRecord({.outputMode = 2, .dmLinks = links})}).bytes(),
        fixture::amDmPoints({}, {5, 7, 9, 0}));
    auto dm = [&](int i) { return s.tables->points.dm.states[static_cast<std::size_t>(i)].value; };
    s.tables->points.dm.states[3].value = 42; // point 0: links of 0 name nothing
    s.scans(1);
    EXPECT_EQ(dm(1), 0);
    EXPECT_EQ(dm(2), 1);
    fixture::setParam<std::int32_t>(s, DEVICE, 1, kDmd1, 1);
    s.scans(1);
    EXPECT_EQ(dm(1), 1);
    EXPECT_EQ(dm(0), 0);
    EXPECT_EQ(dm(3), 42);
}

TEST(Device, BlockWithoutInstancePrintsItsMessage)
{
    fixture::TestStation s(fixture::RunFileBuilder().add({DEVICE, 1, {}, deviceRecord({})}).bytes());
    s.scans(1);
    EXPECT_EQ(dcs::controller::algorithmTable().routine(DEVICE)(s.scan->context(), 2, 0.5), -1);
    EXPECT_EQ(s.trace.str(), "wrong the index is -1\n");
}

// DEVICEEX inputs at their editor positions (FB1, FB2, Ovr1, Ovr2, ToTP, Dmd1, Dmd2, Rest, !S1p,
// !S2p, ...): each given by a constant or by a NOT of a constant (connected); sustained output
// mode 2, auto. The permissives are inverted: the open demand acts while !S1p is 0.
struct DeviceExCase {
    const char* name;
    std::vector<std::pair<int, int>> constants; // (editor position, value)
    std::vector<std::pair<int, int>> wired;     // (editor position, value through a NOT)
    std::vector<std::int32_t> dout;             // Out1, Out2, Out3, M, A after two scans
};

void PrintTo(const DeviceExCase& c, std::ostream* os) { *os << c.name; }

class DeviceExInputs : public ::testing::TestWithParam<DeviceExCase> {};

TEST_P(DeviceExInputs, ActAtTheirEditorPositions)
{
    const DeviceExCase& c = GetParam();
    std::vector<double> f(22, 0);
    f[2] = f[3] = 1; // the editor's default constants of Ovr1 and Ovr2
    for (auto [at, v] : c.constants)
        f[static_cast<std::size_t>(at)] = v;
    for (int v : {2, 2, 0, 1, 0, 0, 0, 0, 100})
        f.push_back(v);
    fixture::RunFileBuilder b;
    std::vector<std::pair<std::int32_t, std::int32_t>> sources(22, {0, 0});
    std::int32_t id = 100;
    for (auto [at, v] : c.wired) {
        b.add({NOT, id, {}, {double(1 - v)}});
        sources[static_cast<std::size_t>(at)] = {id++, 1};
    }
    b.add({DEVICEEX, 1, sources, f});
    fixture::TestStation s(b.bytes());
    s.scans(2);
    for (std::size_t k = 0; k < c.dout.size(); ++k)
        EXPECT_EQ(s.dout(DEVICEEX, 1, static_cast<int>(k)), c.dout[k]) << "DO" << k + 1;
    EXPECT_EQ(s.trace.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    DeviceEx, DeviceExInputs,
    ::testing::Values(DeviceExCase{"NoDemandNoCommand", {}, {}, {0, 0, 0, 0, 1}},
                      DeviceExCase{"DemandConstantOpens", {{5, 1}}, {}, {1, 0, 0, 0, 1}},
                      DeviceExCase{"CloseDemandConstantCloses", {{6, 1}}, {}, {0, 1, 0, 0, 1}},
                      DeviceExCase{"PermissiveConstantOneForbids", {{5, 1}, {8, 1}}, {}, {0, 0, 0, 0, 1}},
                      DeviceExCase{"ClosePermissiveOneForbidsClosing", {{6, 1}, {9, 1}}, {}, {0, 0, 0, 0, 1}},
                      DeviceExCase{"WiredDemandOpens", {}, {{5, 1}}, {1, 0, 0, 0, 1}},
                      DeviceExCase{"WiredPermissiveZeroPermits", {}, {{5, 1}, {8, 0}}, {1, 0, 0, 0, 1}},
                      DeviceExCase{"WiredPermissiveOneForbids", {}, {{5, 1}, {8, 1}}, {0, 0, 0, 0, 1}},
                      // Overrides act through their connection only.
                      DeviceExCase{"WiredOverrideOpens", {}, {{2, 1}}, {1, 0, 0, 0, 1}},
                      DeviceExCase{"WiredCloseOverrideCloses", {{2, 0}}, {{3, 1}}, {0, 1, 0, 0, 1}},
                      // The open feedback at FB1 ends the open command.
                      DeviceExCase{"FeedbackConstantEndsTheCommand", {{5, 1}, {0, 1}}, {}, {0, 0, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
