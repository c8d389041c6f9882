// The device drive buttons of a DEVICE faceplate (MDS with selector 5): 0 manual, 1 auto, 2 open,
// 3 close, 4 stop, 5 acknowledge. Open, close and stop pass the command interlocks first; open
// and close then act like the auto demands Dmd1 and Dmd2, which the block's routine carries out
// in the block pass of the same scan.
#include "controller/commands/device_commands.h"

#include "controller/scan/algorithms/device_layout.h"
#include "controller/commands/command_groups.h"

namespace dcs::controller {

// The helpers stand in the namespace of the layout (device_layout.h) and name its offsets as they
// are; a using-directive would reach the other files of a unity build.
namespace device {
namespace {

enum Button : std::int32_t { kManual = 0, kAuto = 1, kOpenButton = 2, kCloseButton = 3, kStopButton = 4, kAcknowledge = 5 };

class DeviceRecords {
public:
    DeviceRecords(BlockTables& t, std::int32_t index)
        : m_p(t.parameter(TypeCode::DEVICE, index)), m_r(t.runtime(TypeCode::DEVICE, index)), m_v(t.value(TypeCode::DEVICE, index))
    {
    }
    std::int32_t param(std::size_t at) const { return m_p.field<std::int32_t>(kDeviceParameters + at); }
    std::int32_t in(int pin) const { return m_v.digitalInput(pin); }
    std::int32_t out(int pin) const { return m_v.digitalOutput(pin); }
    void setOut(int pin, std::int32_t v) { m_v.setDigitalOutput(pin, v); }
    std::int16_t get(std::size_t at) const { return m_r.bytes().get<std::int16_t>(at); }
    void set(std::size_t at, std::int32_t v) { m_r.bytes().set<std::int16_t>(at, static_cast<std::int16_t>(v)); }
    void clearTimer(std::size_t at) { m_r.bytes().set<double>(at, 0.0); }

private:
    ParameterRecord m_p;
    RuntimeRecord m_r;
    ValueRecord m_v;
};

bool interlocksPass(const DeviceRecords& d)
{
    return d.in(kFB3) == 0 && (d.in(kToTp) == 0 || d.param(kTripMode) == 2) && d.in(kOvr1) == 0 &&
           d.in(kOvr2) == 0 &&
           ((d.out(kFL) == 0 && d.out(kTrip) == 0 && d.out(kOpFL) == 0) || d.param(kFaultBlocking) == 1) &&
           (d.param(kManualCommandMode) != 2 || d.get(kManualMode) == 1);
}

// Open (or close): the command of one side, stopping or dropping a running opposite command.
void startCommand(DeviceRecords& d, bool open)
{
    const int permissive = open ? kS1p : kS2p;
    const int feedback = open ? kFB1 : kFB2;
    const std::size_t command = open ? kOpenCommand : kCloseCommand;
    const std::size_t other = open ? kCloseCommand : kOpenCommand;
    const int otherOut = open ? kOut2 : kOut1;
    if (d.in(permissive) != 1)
        return; // not even the final mode step
    const std::int32_t stopMode = d.param(kStopMode);
    if (mayStart(stopMode, d.get(kWasCommanding))) {
        if (d.in(feedback) == 0 || startsOnFeedback(d.param(kOutputMode))) {
            d.setOut(otherOut, 0);
            d.setOut(kOut3, 0);
            d.set(kPulseDone, 0);
            d.set(command, 1);
            d.set(kStopCommand, 0);
        }
        if (d.get(other) == 1) {
            if (oppositeStops(stopMode)) {
                d.setOut(kOut3, 1);
                d.set(command, 0);
                d.set(kLimitTiming, 0);
                d.set(kTiming, 0);
            }
            d.setOut(otherOut, 0);
            d.clearTimer(kPulseTimer);
            d.set(other, 0);
            d.clearTimer(kOperationTimer);
            d.clearTimer(kLimitTimer);
            d.set(kPulseDone, 0);
        }
    }
    if (d.param(kManualCommandMode) == 1)
        d.set(kManualMode, 1);
}

void stop(DeviceRecords& d)
{
    if (stopActs(d.param(kStopMode))) {
        d.set(kStopCommand, 1);
        d.setOut(kOut1, 0);
        d.setOut(kOut2, 0);
        d.setOut(kOut3, 1);
        d.set(kOpenCommand, 0);
        d.set(kCloseCommand, 0);
        d.clearTimer(kPulseTimer);
        d.set(kLimitTiming, 0);
        d.clearTimer(kLimitTimer);
        d.set(kTiming, 0);
        d.clearTimer(kOperationTimer);
    }
    if (d.param(kManualCommandMode) == 1)
        d.set(kManualMode, 1);
}

void acknowledge(DeviceRecords& d)
{
    if (d.out(kOpFL) == 1) {
        d.set(kTiming, 0);
        d.clearTimer(kOperationTimer);
        d.set(kWasCommanding, 0);
        d.clearTimer(kLimitTimer);
    }
    d.setOut(kTrip, 0);
    d.setOut(kOpFL, 0);
    d.setOut(kFL, 0);
}

} // namespace
} // namespace device

void registerDeviceCommands(CommandTable&)
{
    // The device buttons come through MDS (operator commands); no code of their own.
}

void executeDeviceButton(BlockTables& tables, std::int32_t blockId, std::int32_t button)
{
    using namespace device;
    const std::int32_t index = tables.findInstance(TypeCode::DEVICE, blockId);
    if (index < 0)
        return;
    DeviceRecords d(tables, index);
    switch (button) {
    case kManual:
        d.set(kManualMode, 1);
        return;
    case kAuto:
        if (d.in(kToM) == 0)
            d.set(kManualMode, 0);
        return;
    case kAcknowledge:
        acknowledge(d);
        return;
    case kOpenButton:
    case kCloseButton:
    case kStopButton:
        if (!interlocksPass(d))
            return;
        if (button == kStopButton)
            stop(d);
        else
            startCommand(d, button == kOpenButton);
        return;
    default:
        return;
    }
}

void executeDeviceCommand(CommandContext& context, const OperatorCommand& command)
{
    executeDeviceButton(context.tables.blocks, command.blockId, command.intValue);
}

} // namespace dcs::controller
