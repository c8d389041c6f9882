// Device drives DEVICE (93) and DEVICEEX (106): one state machine for both. From demands,
// permissives, overrides and feedbacks it gives the open, close and stop commands Out1..Out3
// (single pulses, pulse trains or sustained), keeps manual or auto mode, shows the position and
// detects the feedback fault FL, the trip and the operation failure OpFL. The operator's device
// commands (device_commands.h) act on the same runtime fields.
//
// DEVICEEX differs in its record layouts (its loader moves its wiring onto the DEVICE input
// positions, its routine takes the constants of the inputs moved there), in its inverted
// permissives (!S1p and !S2p permit while 0) and has no DM mirroring. Output mode 3 is a group-A
// mode for both kinds.
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/control_block_steps.h"
#include "controller/scan/algorithms/device_layout.h"

#include <array>
#include <iterator>

namespace dcs::controller {

// The routines stand in the namespace of the layout (device_layout.h) and name its offsets as they
// are; a using-directive would reach the other files of a unity build.
namespace device {
namespace {

struct DriveKind {
    TypeCode code;
    std::size_t parameters; // parameter-record offset of outputMode
    bool mirrorsDm;
    // DEVICEEX: its permissive inputs !S1p and !S2p permit while they are 0, and its drive inputs
    // take the constants of its own input positions.
    bool extended;
};

// The nine int32 parameters follow int32 fields only: they stand in the parameter record as in the file.
static_assert(field<&DeviceRecord::outputMode>.at == kDeviceParameters &&
              field<&DeviceExRecord::outputMode>.at == kDeviceExParameters);
constexpr DriveKind kDevice{TypeCode::DEVICE, field<&DeviceRecord::outputMode>.at, true, false};
constexpr DriveKind kDeviceEx{TypeCode::DEVICEEX, field<&DeviceExRecord::outputMode>.at, false, true};

// DEVICEEX: for each drive input, the input of the block (FB1, FB2, Ovr1, Ovr2, ToTP, Dmd1, Dmd2,
// Rest, !S1p, !S2p, PWFL, FB3, ...) whose constant it takes while the loader left it unconnected,
// or -1 for none (0). The overrides act through their connection only: the editor gives Ovr1 and
// Ovr2 the constant 1 by default, which as an override would drive every such block open.
constexpr int kDeviceExConstants[kDriveInputs] = {-1, -1, 8, 9, -1, -1, 5, 6, -1, 0, 1, 11, 4};

void takeDeviceExConstants(BlockFrame& f)
{
    for (int i = 0; i < kDriveInputs; ++i) {
        if (f.runtime().resolvedInput(i) != kNoValue)
            continue;
        const int from = kDeviceExConstants[i];
        f.value().setDigitalInput(i, from < 0 ? 0 : f.parameter().digitalConstant(from));
    }
}

const FrameSpec& driveSpec()
{
    static const FrameSpec s = [] {
        FrameSpec f{kExecutionCounter, kStatusWord,
                    {elementAt<&DeviceRuntime::heldOutputs>(0), elementAt<&DeviceRuntime::heldOutputs>(1),
                     elementAt<&DeviceRuntime::heldOutputs>(2)}};
        f.counter16 = true;
        f.limitedAnalog = 0;
        f.limitedDigital = 0;
        return f;
    }();
    return s;
}

// One execution of a drive: its frame, its parameters and its int16 state fields by name.
class Drive {
public:
    Drive(BlockFrame& f, const DriveKind& kind) : m_f(f), m_kind(kind) {}

    // Drive parameter `at` (kOutputMode .. kOperateTimeout).
    std::int32_t param(std::size_t at) const { return m_f.paramAt<std::int32_t>(m_kind.parameters + at); }
    void setParam(std::size_t at, std::int32_t v) { m_f.setParamAt<std::int32_t>(m_kind.parameters + at, v); }
    std::int32_t in(int pin) const { return m_f.di(pin); }
    std::int32_t out(int pin) const { return m_f.dout(pin); }
    void setOut(int pin, std::int32_t v) { m_f.setDo(pin, v); }
    std::int16_t get(std::size_t at) const { return m_f.state<std::int16_t>(at); }
    void set(std::size_t at, std::int32_t v) { m_f.setState<std::int16_t>(at, static_cast<std::int16_t>(v)); }
    double timer(std::size_t at) const { return m_f.state<double>(at); }
    void setTimer(std::size_t at, double v) { m_f.setState<double>(at, v); }

    std::int32_t outputMode() const { return param(kOutputMode); }
    // Whether the permissive input (kS1p, kS2p) permits its side.
    bool permits(int permissive) const { return m_kind.extended ? in(permissive) == 0 : in(permissive) == 1; }
    std::int32_t stopMode() const { return param(kStopMode); }

    // "Go to the default mode": manual unless the default mode is 1.
    void defaultMode() { set(kManualMode, param(kDefaultMode) == 0 ? 1 : 0); }
    // "Show the mode".
    void showMode()
    {
        const bool manual = get(kManualMode) != 0;
        setOut(kM, manual ? 1 : 0);
        setOut(kA, manual ? 0 : 1);
    }
    // "Drop the commands".
    void dropCommands()
    {
        set(kOpenCommand, 0);
        set(kCloseCommand, 0);
        setTimer(kPulseTimer, 0);
        setTimer(kOperationTimer, 0);
        set(kTiming, 0);
        set(kLimitTiming, 0);
        setTimer(kLimitTimer, 0);
    }

    void blockingFault(bool risingEdge)
    {
        setOut(kOut1, 0);
        setOut(kOut2, 0);
        if (stopActs(stopMode()))
            setOut(kOut3, 1);
        dropCommands();
        if (risingEdge && in(kToM) == 0)
            defaultMode();
        showMode();
    }

    void pulseGenerator(bool open, double dt);
    void demands(std::int32_t counter);

private:
    BlockFrame& m_f;
    const DriveKind& m_kind;
};

// Case f of the drive logic: normal operation without overrides.
void Drive::demands(std::int32_t counter)
{
    if (counter != 0 && in(kReqA) == 1 && get(kPrevReqA) == 0 && in(kToM) == 0)
        set(kManualMode, 0);
    if (get(kManualMode) != 0)
        return;
    const std::int32_t mode = outputMode();
    const std::int32_t stop = stopMode();
    const bool may = mayStart(stop, get(kWasCommanding));
    // One side's demand: command flag, feedback, the opposite side's output, flag and output.
    auto side = [&](std::size_t command, int feedback, std::size_t other, int otherOut) {
        if (in(feedback) == 0 || startsOnFeedback(mode)) {
            set(command, 1);
            setOut(otherOut, 0);
            setOut(kOut3, 0);
            set(kPulseDone, 0);
            set(kStopCommand, 0);
        }
        if (get(other) == 1) {
            if (oppositeStops(stop)) {
                setOut(kOut3, 1);
                set(command, 0);
                set(kLimitTiming, 0);
                set(kTiming, 0);
            }
            setOut(otherOut, 0);
            setTimer(kPulseTimer, 0);
            set(other, 0);
            setTimer(kOperationTimer, 0);
            set(kPulseDone, 0);
            setTimer(kLimitTimer, 0);
        }
    };
    if (in(kDmd1) == 1 && permits(kS1p) && may)
        side(kOpenCommand, kFB1, kCloseCommand, kOut2);
    if (in(kDmd2) == 1 && permits(kS2p) && may)
        side(kCloseCommand, kFB2, kOpenCommand, kOut1);
    if (in(kDmd3) == 1 && stopActs(stop)) {
        set(kStopCommand, 1);
        setOut(kOut1, 0);
        setOut(kOut2, 0);
        setOut(kOut3, 1);
        dropCommands();
    }
}

// The pulse generator of one side (open: openCommand, FB1, Out1; close: closeCommand, FB2, Out2).
void Drive::pulseGenerator(bool open, double dt)
{
    const std::size_t command = open ? kOpenCommand : kCloseCommand;
    const std::size_t other = open ? kCloseCommand : kOpenCommand;
    const int feedback = open ? kFB1 : kFB2;
    const int output = open ? kOut1 : kOut2;
    const std::int32_t mode = outputMode();
    const bool groupA = mode >= 0 && mode <= 3;
    const std::int32_t timeout = param(kOperateTimeout);

    if (groupA) {
        set(kPulseKeepA, get(command) == 1 && in(feedback) == 0 ? 1 : 0);
        set(kPulseStopA, get(kStopCommand) != 0 || in(feedback) != 0 || get(other) != 0 ? 1 : 0);
        if (get(kPulseStopA) == 1) {
            set(command, 0);
            setTimer(kOperationTimer, 0);
            set(kTiming, 0);
            setOut(output, 0);
            setTimer(kPulseTimer, 0);
            setOut(kOut3, 1);
            set(kPulseDone, 0);
        }
    } else {
        if (mode >= 4 && mode <= 7)
            set(kPulseKeepB, get(command) == 1 && in(feedback) == 0 ? 1 : 0);
        else
            set(kPulseKeepB, 1);
        set(kPulseStopB, get(other) != 0 || get(kStopCommand) != 0 ? 1 : 0);
        if (get(kPulseStopB) == 1) {
            set(command, 0);
            setTimer(kOperationTimer, 0);
            set(kTiming, 0);
            setOut(output, 0);
            setTimer(kPulseTimer, 0);
            set(kLimitTiming, 0);
            setTimer(kLimitTimer, 0);
        }
        if (mode != 7 && mode != 11 && get(kLimitTiming) == 1) {
            if (timer(kLimitTimer) >= timeout) {
                set(command, 0);
                setTimer(kLimitTimer, 0);
                setOut(output, 0);
                setOut(kOut3, 1);
                set(kPulseDone, 0);
                set(kLimitTiming, 0);
                set(kPulseStopB, 1);
            } else {
                setTimer(kLimitTimer, timer(kLimitTimer) + dt);
            }
        }
    }
    if (in(feedback) == 1) {
        setTimer(kOperationTimer, 0);
        set(kTiming, 0);
    }

    for (auto [enable, stop, keep] : {std::array{kPulseEnableA, kPulseStopA, kPulseKeepA},
                                      std::array{kPulseEnableB, kPulseStopB, kPulseKeepB}}) {
        if (get(stop) == 0 && get(keep) == 1)
            set(enable, 1);
        else if (get(stop) == 1)
            set(enable, 0);
    }
    set(groupA ? kPulseEnableB : kPulseEnableA, 0);
    if (get(kPulseEnableA) == 0 && get(kPulseEnableB) == 0)
        return;

    const std::int32_t pulseTime = param(kPulseTime);
    switch (mode) {
    case 0:
    case 4:
    case 8:
        if (mode == 8 && get(kPulseDone) != 0)
            set(kPulseDone, 0);
        if (timer(kPulseTimer) >= pulseTime) {
            set(kPulseDone, 1);
            setOut(output, 0);
            setTimer(kPulseTimer, 0);
        } else if (get(kPulseDone) == 0) {
            setOut(output, 1);
            setTimer(kPulseTimer, timer(kPulseTimer) + dt);
        }
        break;
    case 1:
    case 5:
    case 9: {
        if (param(kPulseGap) == 0)
            setParam(kPulseGap, pulseTime / 2);
        const double gap = param(kPulseGap);
        if (timer(kPulseTimer) >= pulseTime + gap) {
            setTimer(kPulseTimer, 0);
        } else if (timer(kPulseTimer) >= pulseTime) {
            setOut(output, 0);
            setTimer(kPulseTimer, timer(kPulseTimer) + dt);
        } else {
            setOut(output, 1);
            setTimer(kPulseTimer, timer(kPulseTimer) + dt);
        }
        break;
    }
    case 2:
    case 3:
    case 6:
    case 7:
    case 10:
    case 11:
        setOut(output, 1);
        break;
    default:
        break;
    }
}

std::int32_t runDrive(AlgorithmContext& c, std::int32_t blockId, double dt, const DriveKind& kind)
{
    const FrameSpec& s = driveSpec();
    BlockFrame f(c, kind.code, blockId);
    if (!f.found()) {
        c.trace << "wrong the index is -1\n";
        c.trace.flush();
        return -1;
    }
    f.connectInputs(s);
    if (kind.extended)
        takeDeviceExConstants(f);
    Drive d(f, kind);
    const std::int32_t counter = f.counter(s);
    if (counter == 0)
        d.defaultMode();

    const std::int32_t fb1 = d.in(kFB1), fb2 = d.in(kFB2), fb3 = d.in(kFB3);
    const std::int32_t toM = d.in(kToM), toTp = d.in(kToTp);
    const std::int32_t ovr1 = d.in(kOvr1), ovr2 = d.in(kOvr2);
    const std::int32_t faultBlocking = d.param(kFaultBlocking);
    const std::int32_t tripMode = d.param(kTripMode);
    const std::int32_t mode = d.outputMode();

    d.setOut(kFL, fb1 != 0 && fb2 != 0 ? 1 : 0);
    // The first execution has no previous feedbacks to compare with: a drive that starts at its
    // trip side is no trip. (A loaded state brings its counter and previous feedbacks along.)
    if (counter != 0 && fb3 == 0 && d.get(kTiming) == 0) {
        const bool changed1 = fb1 != d.get(kPrevFB1);
        const bool changed2 = fb2 != d.get(kPrevFB2);
        if ((tripMode == 0 && changed2) || (tripMode == 1 && changed1) || (tripMode == 2 && (changed1 || changed2)))
            d.setOut(kTrip, 1);
    }
    if (toM == 1)
        d.set(kManualMode, 1);

    if (fb3 != 0) {
        d.blockingFault(d.get(kPrevFB3) == 0 && fb3 == 1);
    } else if (d.out(kFL) != 0 && faultBlocking == 0) {
        d.blockingFault(d.get(kPrevFL) == 0 && d.out(kFL) == 1);
    } else if (toTp != 0 && tripMode != 2) {
        if (toTp == 1 && d.get(kPrevToTp) == 0 && toM == 0)
            d.defaultMode();
        d.showMode();
        if (tripMode == 0 || tripMode == 1) {
            const bool toClose = tripMode == 0;
            d.setOut(toClose ? kOut1 : kOut2, 0);
            d.setOut(kOut3, 0);
            d.set(toClose ? kCloseCommand : kOpenCommand, 1);
            d.set(kStopCommand, 0);
            const std::size_t running = toClose ? kOpenCommand : kCloseCommand;
            if (d.get(running) == 1) {
                d.set(running, 0);
                d.setTimer(kPulseTimer, 0);
                d.setTimer(kOperationTimer, 0);
                d.setTimer(kLimitTimer, 0);
            }
        }
    } else if (d.out(kTrip) != 0 && faultBlocking == 0) {
        if (d.get(kPrevTrip) == 0 && d.out(kTrip) == 1 && toM == 0)
            d.defaultMode();
        d.showMode();
        d.setOut(kOut1, 0);
        d.setOut(kOut2, 0);
        d.dropCommands();
    } else if (d.out(kOpFL) != 0 && faultBlocking == 0) {
        d.setOut(kOut1, 0);
        d.setOut(kOut2, 0);
        if (stopActs(d.stopMode()))
            d.setOut(kOut3, 1);
        d.dropCommands();
    } else if (ovr1 == 0 && ovr2 == 0) {
        d.demands(counter);
    } else if (ovr1 == 1) {
        if (d.get(kPrevOvr1) == 0 && toM == 0)
            d.defaultMode();
        d.showMode();
        d.setOut(kOut2, 0);
        d.setOut(kOut3, 0);
        d.set(kOpenCommand, 1);
        d.set(kStopCommand, 0);
        d.set(kPulseDone, 0);
        if (d.get(kCloseCommand) == 1) {
            d.set(kCloseCommand, 0);
            d.setTimer(kOperationTimer, 0);
            d.setTimer(kLimitTimer, 0);
            d.setTimer(kPulseTimer, 0);
        }
    } else if (ovr2 == 1) {
        if (d.get(kPrevOvr2) == 0 && toM == 0)
            d.defaultMode();
        d.showMode();
        d.setOut(kOut1, 0);
        d.setOut(kOut3, 0);
        d.set(kCloseCommand, 1);
        d.set(kStopCommand, 0);
        d.set(kPulseDone, 0);
        if (d.get(kOpenCommand) == 1) {
            d.set(kOpenCommand, 0);
            d.setTimer(kOperationTimer, 0);
            d.setTimer(kLimitTimer, 0);
        }
    }

    if (d.get(kOpenCommand) == 1)
        d.pulseGenerator(true, dt);
    else if (d.get(kCloseCommand) == 1)
        d.pulseGenerator(false, dt);

    // Both feedbacks at once is no position: Stat shows 0 then, as for the close feedback.
    if (fb1 != 0 && fb2 != 0)
        d.setOut(kStat, 0);
    else if (fb1 == 1)
        d.setOut(kStat, 1);
    else if (fb2 == 1)
        d.setOut(kStat, 0);

    if (d.param(kOperateTimeout) == 0)
        d.setParam(kOperateTimeout, 5);
    if (d.param(kOperateTimeout) < d.param(kPulseTime))
        d.setParam(kOperateTimeout, d.param(kPulseTime));

    const bool commanding = d.get(kOpenCommand) == 1 || d.get(kCloseCommand) == 1;
    if (commanding && d.get(kWasCommanding) == 0) {
        d.set(kTiming, 1);
        if ((mode >= 4 && mode <= 6) || (mode >= 8 && mode <= 10))
            d.set(kLimitTiming, 1);
    }
    if (d.get(kTiming) == 1) {
        if (d.timer(kOperationTimer) <= d.param(kOperateTimeout) || mode == 3 || mode == 7 || mode == 11) {
            d.setTimer(kOperationTimer, d.timer(kOperationTimer) + dt);
        } else {
            if (d.get(kPrevOpFL) == 0)
                d.defaultMode();
            d.set(kTiming, 0);
            d.setTimer(kOperationTimer, 0);
            d.setOut(kOpFL, 1);
            d.set(kLimitTiming, 0);
            d.setTimer(kLimitTimer, 0);
        }
    }

    d.showMode();
    d.set(kWasCommanding, d.get(kOpenCommand) == 1 || d.get(kCloseCommand) == 1 ? 1 : 0);

    if (kind.mirrorsDm) {
        // The mirrored pins: ten inputs, then the nine outputs.
        static constexpr int kMirroredInputs[] = {kOvr1, kOvr2, kS1p, kS2p, kToM, kReqA, kDmd1, kDmd2, kDmd3, kToTp};
        constexpr int inputLinks = static_cast<int>(std::size(kMirroredInputs));
        static_assert(inputLinks + kOutputs == kDmLinkCount);
        auto pinValue = [&](int link) {
            return link < inputLinks ? d.in(kMirroredInputs[link]) : d.out(link - inputLinks);
        };
        auto& dm = c.points.dm;
        for (std::size_t i = 0; i < dm.records.size(); ++i)
            for (int link = 0; link < kDmLinkCount; ++link) {
                const auto number = f.param<&DeviceRecord::dmPointLinks>(link);
                if (number != 0 && number == dm.records[i].pointId)
                    dm.states[i].value = pinValue(link);
            }
    }

    f.countExecution(s);
    for (int k = 0; k < 3; ++k)
        holdForceDigital(f, s, k, elementAt<&DeviceRuntime::heldOutputs>(static_cast<std::size_t>(k)), true);
    for (int k = 0; k < 3; ++k)
        d.set(elementAt<&DeviceRuntime::heldOutputs>(static_cast<std::size_t>(k)), d.out(k));
    d.set(kPrevFL, d.out(kFL));
    d.set(kPrevTrip, d.out(kTrip));
    d.set(kPrevOpFL, d.out(kOpFL));
    d.set(kPrevReqA, d.in(kReqA));
    d.set(kPrevOvr1, ovr1);
    d.set(kPrevOvr2, ovr2);
    d.set(kPrevToTp, toTp);
    d.set(kPrevFB3, fb3);
    d.set(kPrevFB1, fb1);
    d.set(kPrevFB2, fb2);

    std::int32_t bits = 0;
    for (int i = 0; i < kDriveInputs; ++i)
        if (d.in(i) != 0)
            bits |= 1 << i;
    for (int k = 0; k < kOutputs; ++k)
        if (d.out(k) != 0)
            bits |= 1 << (kDriveInputs + k);
    f.setState<std::int32_t>(kPinBits, bits);
    return 0;
}

std::int32_t MoDEVICE(AlgorithmContext& c, std::int32_t blockId, double dt) { return runDrive(c, blockId, dt, kDevice); }

std::int32_t MoDEVICEEX(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    return runDrive(c, blockId, dt, kDeviceEx);
}

} // namespace
} // namespace device

void registerDeviceAlgorithms(AlgorithmTable& table)
{
    table.add(TypeCode::DEVICE, device::MoDEVICE);
    table.add(TypeCode::DEVICEEX, device::MoDEVICEEX);
}

} // namespace dcs::controller
