// Set-point generators: analog SETPOINT (58) and digital DSETPOINT (59). The operator commands
// (operator_commands.h) write the requests that these routines carry out.
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/control_block_steps.h"
#include "controller/scan/algorithms/operator_block_layout.h"

#include <cmath>

namespace dcs::controller {

namespace {

std::int32_t MoSETPOINT(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    using namespace setpoint;
    static const FrameSpec s{kExecutionCounter, kStatusWord, {kHeldValue}};
    BlockFrame f(c, TypeCode::SETPOINT, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    f.countExecution(s);

    const std::int32_t key = f.state<&SetpointRuntime::outputKey>();
    if (key == 1)
        f.setState<&SetpointRuntime::outputKeyTime>(f.state<&SetpointRuntime::outputKeyTime>() + dt);
    else if (key == 0)
        f.setState<&SetpointRuntime::outputKeyTime>(0.0);
    if (f.state<&SetpointRuntime::outputKeyTime>() > 2.0) {
        const double step = dt * f.state<&SetpointRuntime::outputKeyRate>();
        f.setAo(0, f.ao(0) + step);
        f.setState<&SetpointRuntime::outputMemory>(f.state<&SetpointRuntime::outputMemory>() + step);
    } else {
        f.setAo(0, f.state<&SetpointRuntime::outputMemory>());
    }
    f.applyHoldForce(s);
    f.keepHeldCopy(s);
    // The AM point shows only an output in range.
    if (!(std::fabs(f.ao(0)) > kOutputLimit))
        mirrorToAm(c.points, f.param<&runfile::SetpointRecord::amPoint>(), f.ao(0));
    return f.checkRange(s);
}

std::int32_t MoDSETPOINT(AlgorithmContext& c, std::int32_t blockId, double)
{
    using namespace dsetpoint;
    static const FrameSpec s = [] {
        FrameSpec f{kExecutionCounter, kStatusWord, {kHeldValue}};
        f.limitedAnalog = 0;
        f.limitedDigital = 1;
        f.digitalHighMessage = f.digitalLowMessage = "Overflow!!!!!!!\n";
        f.digitalHighValue = 1000000;
        f.counter16 = true;
        return f;
    }();
    BlockFrame f(c, TypeCode::DSETPOINT, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    f.countExecution(s);

    const std::int32_t mode = f.param<&DsetpointRecord::pulseMode>();
    const std::int16_t pending = f.state<&DsetpointRuntime::pendingPulses>();
    if (mode <= 0) {
        if (pending > 0) {
            f.setDo(0, 1);
            f.setState<&DsetpointRuntime::pendingPulses>(pending - 1);
        } else if (pending == 0 && f.dout(0) == 1) {
            f.setDo(0, 0);
        }
    } else if (mode == 1 && pending > 0) {
        f.setDo(0, f.dout(0) == 0 ? 1 : 0);
        f.setState<&DsetpointRuntime::pendingPulses>(pending - 1);
    }
    holdForceDigital(f, s, 0, kHeldValue, true);
    f.setState<&DsetpointRuntime::heldValue>(f.dout(0));

    const std::int32_t out = f.dout(0);
    if (out > 1000000 || out < -1000000)
        return f.checkRange(s);
    mirrorToDm(c.points, f.param<&DsetpointRecord::dmPoint>(), out);
    f.checkRange(s);
    f.setState<&DsetpointRuntime::blockFlags>(pinBits({out}));
    return 0;
}

} // namespace

void registerSetpointAlgorithms(AlgorithmTable& table)
{
    table.add(TypeCode::SETPOINT, MoSETPOINT);
    table.add(TypeCode::DSETPOINT, MoDSETPOINT);
}

} // namespace dcs::controller
