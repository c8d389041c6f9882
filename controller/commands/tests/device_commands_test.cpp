/*
 * Tests what the operator buttons do to a DEVICE block. The table-driven cases prepare the block's
 * records by hand, press one button through executeDeviceButton and compare commands, mode and
 * outputs at once, with no scan in between. The later tests run real scans, because a time-out and
 * the drive output Out1 only show after the block has been calculated. The last one sends the
 * button as an MDS command frame and so covers the way from the command queue to the block.
 */
#include "controller/scan/algorithms/device_layout.h"
#include "controller/commands/device_commands.h"
#include "controller/commands/tests/command_fixture.h"
#include "controller/testing/run_file_builder.h"
#include "controller/testing/test_station.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dcs::controller;
using namespace dcs::controller::device;

namespace {

// The values are those carried in the command itself; the cases with 6 and -1 check that other
// numbers change nothing.
enum Button { Manual = 0, Auto = 1, Open = 2, Close = 3, Stop = 4, Acknowledge = 5 };

// The cases set these by designated initializers, which must follow the order of declaration. An
// empty {} gives output mode 2 and zeros.
struct Params {
    int outputMode = 2;
    int stopMode = 0;
    int manualCommandMode = 0;
    int faultBlocking = 0;
    int tripMode = 0;
};

// A DEVICE whose records are set by hand: inputs S1p and S2p 1, auto mode, nothing running.
struct Device {
    // A record is 13 input values followed by nine parameters, so the order of the list is the
    // layout. With default Params it ends in 2, 2, 0, 1, 0, 0, 0, 0, 10, where the last is the
    // time-out in seconds.
    explicit Device(const Params& p)
        : s([&] {
              std::vector<double> f(13, 0);
              for (int v : {p.outputMode, 2, 0, 1, p.stopMode, p.manualCommandMode, p.faultBlocking, p.tripMode, 10})
                  f.push_back(v);
              return fixture::RunFileBuilder().add({TypeCode::DEVICE, 1, {}, f}).bytes();
          }())
    {
        // Both permissives are on by default, so a case that expects a refusal fails for its own
        // interlock and not for a missing S1p or S2p.
        in(kS1p, 1);
        in(kS2p, 1);
    }
    void in(int pin, std::int32_t v) { s.value(TypeCode::DEVICE, 1).setDigitalInput(pin, v); }
    void out(int pin, std::int32_t v) { s.value(TypeCode::DEVICE, 1).setDigitalOutput(pin, v); }
    std::int32_t out(int pin) { return s.value(TypeCode::DEVICE, 1).digitalOutput(pin); }
    // The state fields are 16-bit integers at byte offsets into the runtime record, while the
    // timers are doubles; reading one with the other's accessor would mix up neighbouring bytes.
    void set(std::size_t at, std::int32_t v) { s.runtime(TypeCode::DEVICE, 1).bytes().set<std::int16_t>(at, static_cast<std::int16_t>(v)); }
    std::int32_t get(std::size_t at) { return s.runtime(TypeCode::DEVICE, 1).bytes().get<std::int16_t>(at); }
    double timer(std::size_t at) { return s.runtime(TypeCode::DEVICE, 1).bytes().get<double>(at); }
    void setTimer(std::size_t at, double v) { s.runtime(TypeCode::DEVICE, 1).bytes().set<double>(at, v); }

    fixture::TestStation s;
};

// The fields a case checks after the button.
struct Outcome {
    // The order matters, as the cases fill it by position: {0, 1, 0, 1, 1, 0} is a close command
    // still running, manual mode and Out2 on.
    int open, close, stop, manual, out2, out3;
};

struct Case {
    const char* name;
    Params params;
    std::function<void(Device&)> before;
    int button;
    Outcome expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Case; without it a
// failure would print the raw bytes of the object.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The instantiated suite is registered as Device/DeviceButtons, so the plain tests named
// DeviceButtons below do not clash with it or use this fixture.
class DeviceButtons : public ::testing::TestWithParam<Case> {};

TEST_P(DeviceButtons, Interlocks)
{
    const Case& c = GetParam();
    Device d(c.params);
    // A case given nullptr has an empty function, and calling that would throw.
    if (c.before)
        c.before(d);
    // The outcome is read straight after this call, so it shows the button's own effect and
    // nothing a block calculation would add.
    executeDeviceButton(d.s.tables->blocks, 1, c.button);
    const Outcome& e = c.expected;
    EXPECT_EQ(d.get(kOpenCommand), e.open);
    EXPECT_EQ(d.get(kCloseCommand), e.close);
    EXPECT_EQ(d.get(kStopCommand), e.stop);
    EXPECT_EQ(d.get(kManualMode), e.manual);
    EXPECT_EQ(d.out(kOut2), e.out2);
    EXPECT_EQ(d.out(kOut3), e.out3);
}

// A close in progress as the records show it: command set, supervision noted and Out2 on. An Open
// that drops the close must therefore also bring Out2 back to 0.
const auto closeRunning = [](Device& d) {
    d.set(kCloseCommand, 1);
    d.set(kWasCommanding, 1);
    d.out(kOut2, 1);
};

// The same running close ends in three ways under Open: stop mode 0 reverses it into an open
// command, stop mode 5 clears it and sets Out3 without opening, and stop mode 2 leaves it running
// and takes only the mode step. The names at the end become part of the test names, so they must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Device, DeviceButtons,
    ::testing::Values(
        Case{"OpenStarts", {}, nullptr, Open, {1, 0, 0, 0, 0, 0}},
        Case{"CloseStarts", {}, nullptr, Close, {0, 1, 0, 0, 0, 0}},
        Case{"ManualAndAuto", {}, nullptr, Manual, {0, 0, 0, 1, 0, 0}},
        Case{"AutoWhileToM", {}, [](Device& d) { d.set(kManualMode, 1); d.in(kToM, 1); }, Auto, {0, 0, 0, 1, 0, 0}},
        Case{"AutoWithoutToM", {}, [](Device& d) { d.set(kManualMode, 1); }, Auto, {0, 0, 0, 0, 0, 0}},
        Case{"OtherValues", {.manualCommandMode = 1}, nullptr, 6, {0, 0, 0, 0, 0, 0}},
        Case{"MinusOne", {.manualCommandMode = 1}, nullptr, -1, {0, 0, 0, 0, 0, 0}},
        // Interlocks: nothing at all changes, not even the mode.
        Case{"OpenWhileOvr2", {.manualCommandMode = 1}, [](Device& d) { d.in(kOvr2, 1); }, Open, {0, 0, 0, 0, 0, 0}},
        Case{"OpenWhileOvr1", {.manualCommandMode = 1}, [](Device& d) { d.in(kOvr1, 1); }, Open, {0, 0, 0, 0, 0, 0}},
        Case{"OpenWhileFB3", {.manualCommandMode = 1}, [](Device& d) { d.in(kFB3, 1); }, Open, {0, 0, 0, 0, 0, 0}},
        Case{"OpenWhileTripCommand", {.manualCommandMode = 1}, [](Device& d) { d.in(kToTp, 1); }, Open, {0, 0, 0, 0, 0, 0}},
        Case{"TripCommandIgnoredInTripMode2", {.tripMode = 2}, [](Device& d) { d.in(kToTp, 1); }, Open, {1, 0, 0, 0, 0, 0}},
        Case{"StopWhileTrip", {.stopMode = 1}, [](Device& d) { d.out(kTrip, 1); }, Stop, {0, 0, 0, 0, 0, 0}},
        Case{"CloseWhileOpFL", {}, [](Device& d) { d.out(kOpFL, 1); }, Close, {0, 0, 0, 0, 0, 0}},
        Case{"OpenWhileFL", {}, [](Device& d) { d.out(kFL, 1); }, Open, {0, 0, 0, 0, 0, 0}},
        Case{"FaultsPassWithFaultBlocking1", {.faultBlocking = 1}, [](Device& d) { d.out(kFL, 1); d.out(kTrip, 1); },
             Open, {1, 0, 0, 0, 0, 0}},
        Case{"ManualCommandMode2InAuto", {.manualCommandMode = 2}, nullptr, Open, {0, 0, 0, 0, 0, 0}},
        Case{"ManualCommandMode2InManual", {.manualCommandMode = 2}, [](Device& d) { d.set(kManualMode, 1); }, Open,
             {1, 0, 0, 1, 0, 0}},
        // Permissive missing: not even the final mode step.
        Case{"OpenWithoutS1p", {.manualCommandMode = 1}, [](Device& d) { d.in(kS1p, 0); }, Open, {0, 0, 0, 0, 0, 0}},
        Case{"CloseWithoutS2p", {.manualCommandMode = 1}, [](Device& d) { d.in(kS2p, 0); }, Close, {0, 0, 0, 0, 0, 0}},
        // Operator commands put the device in manual mode with manualCommandMode 1.
        Case{"OpenGoesManual", {.manualCommandMode = 1}, nullptr, Open, {1, 0, 0, 1, 0, 0}},
        // Stop mode 2 while a command runs: no command, but the mode step.
        Case{"OpenStopMode2WhileRunning", {.stopMode = 2, .manualCommandMode = 1}, closeRunning, Open,
             {0, 1, 0, 1, 1, 0}},
        // A running close is dropped (the device is already open: no open command).
        Case{"OpenWhileOpenFeedback", {.outputMode = 0}, [](Device& d) { closeRunning(d); d.in(kFB1, 1); }, Open,
             {0, 0, 0, 0, 0, 0}},
        Case{"OpenOnFeedbackInMode8", {.outputMode = 8}, [](Device& d) { d.in(kFB1, 1); }, Open, {1, 0, 0, 0, 0, 0}},
        Case{"OpenReversesARunningClose", {}, closeRunning, Open, {1, 0, 0, 0, 0, 0}},
        Case{"OpenStopsARunningCloseInStopMode5", {.stopMode = 5}, closeRunning, Open, {0, 0, 0, 0, 0, 1}},
        Case{"CloseStopsARunningOpenInStopMode4", {.stopMode = 4},
             [](Device& d) { d.set(kOpenCommand, 1); d.set(kWasCommanding, 1); }, Close, {0, 0, 0, 0, 0, 1}},
        Case{"StopInStopMode0", {.manualCommandMode = 1}, closeRunning, Stop, {0, 1, 0, 1, 1, 0}},
        Case{"StopInStopMode3", {.stopMode = 3}, closeRunning, Stop, {0, 0, 1, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceButtons, AcknowledgeClearsTheFaultsAndTheSupervision)
{
    Device d({});
    d.out(kOpFL, 1);
    d.out(kTrip, 1);
    d.out(kFL, 1);
    d.set(kTiming, 1);
    d.set(kWasCommanding, 1);
    d.setTimer(kOperationTimer, 3);
    d.setTimer(kLimitTimer, 2);
    executeDeviceButton(d.s.tables->blocks, 1, Acknowledge);
    // The values set above are all positive, so a sum of zero means that each of them was cleared.
    EXPECT_EQ(d.out(kOpFL) + d.out(kTrip) + d.out(kFL), 0);
    EXPECT_EQ(d.get(kTiming) + d.get(kWasCommanding), 0);
    EXPECT_EQ(d.timer(kOperationTimer) + d.timer(kLimitTimer), 0);
}

TEST(DeviceButtons, OpenAfterAcknowledgedTimeOut)
{
    // Sustained, 5 s time-out, no feedback: OpFL blocks the drive until acknowledged.
    std::vector<double> f(13, 0);
    // The permissive is written into the run file, at the index equal to its pin number, before
    // the station is built.
    f[kS1p] = 1;
    for (int v : {2, 2, 0, 1, 1, 0, 0, 0, 5})
        f.push_back(v);
    fixture::TestStation s(fixture::RunFileBuilder().add({TypeCode::DEVICE, 1, {}, f}).bytes());
    auto& blocks = s.tables->blocks;
    s.scans(1);
    executeDeviceButton(blocks, 1, Open);
    // Enough scans for the 5 s time-out to pass without feedback, which sets OpFL and takes the
    // drive off again.
    s.scans(14);
    ASSERT_EQ(s.dout(TypeCode::DEVICE, 1, kOpFL), 1);
    ASSERT_EQ(s.dout(TypeCode::DEVICE, 1, kOut1), 0);
    executeDeviceButton(blocks, 1, Open);
    s.scans(1);
    EXPECT_EQ(s.dout(TypeCode::DEVICE, 1, kOut1), 0) << "refused while OpFL";
    executeDeviceButton(blocks, 1, Acknowledge);
    // No scan is needed between the two buttons: Acknowledge clears OpFL in the records at once,
    // so this Open is already accepted, and the next scan sets Out1.
    executeDeviceButton(blocks, 1, Open);
    s.scans(1);
    EXPECT_EQ(s.dout(TypeCode::DEVICE, 1, kOut1), 1);
    EXPECT_EQ(s.dout(TypeCode::DEVICE, 1, kOpFL), 0);
    executeDeviceButton(blocks, 2, Stop); // no such block: nothing
}

} // namespace

namespace {

TEST(DeviceButtons, ComeThroughMdsWithSelector5)
{
    std::vector<double> f(13, 0);
    f[kS1p] = 1;
    for (int v : {2, 2, 0, 1, 0, 0, 0, 0, 10})
        f.push_back(v);
    fixture::CommandStation s(fixture::RunFileBuilder().add({TypeCode::DEVICE, 7, {}, f}).bytes());
    // One pass without commands first, so that the block has been calculated once before a button
    // arrives.
    s.run({});
    // The fields are selector 5, block 7 and the button as value. The command is executed ahead of
    // the blocks, so Out1 follows within this run; if it came after them, Out1 would still be 0
    // here.
    s.run({fixture::Frame("MDS", 1).i32(5).i32(7).i32(Open)});
    EXPECT_EQ(s.dout(TypeCode::DEVICE, 7, kOut1), 1) << "carried out in the block pass of the same scan";
    s.run({fixture::Frame("MDS", 1).i32(5).i32(7).i32(Manual)});
    EXPECT_EQ(s.dout(TypeCode::DEVICE, 7, kM), 1);
}

} // namespace
