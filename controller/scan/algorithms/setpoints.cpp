// Set-point generators: analog SETPOINT (58) and digital DSETPOINT (59). The operator commands
// (operator_commands.h) write the requests that these routines carry out.
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/control_block_steps.h"
#include "controller/scan/algorithms/operator_block_layout.h"

#include <cmath>

namespace dcs::controller {

namespace {

// The output normally repeats the stored memory value; a key held at 1 long enough ramps output
// and memory together. Returns -1 if the block is not found.
std::int32_t MoSETPOINT(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    using namespace setpoint;
    static const FrameSpec s{kExecutionCounter, kStatusWord, {kHeldValue}};
    static const ParamOffsets<1> p(TypeCode::SETPOINT, {kAmPoint});
    BlockFrame f(c, TypeCode::SETPOINT, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    f.countExecution(s);

    // Key 1 adds dt to the held time and key 0 clears it; with any other value the time stands
    // still, so a ramp already under way goes on.
    const std::int32_t key = f.state<std::int32_t>(kOutputKey);
    if (key == 1)
        f.setState(kOutputKeyTime, f.state<double>(kOutputKeyTime) + dt);
    else if (key == 0)
        f.setState(kOutputKeyTime, 0.0);
    // The limit is strict: with dt 0.5 the time reaches 2.0 on the fourth scan and the ramp starts
    // on the fifth, at 2.5.
    if (f.state<double>(kOutputKeyTime) > 2.0) {
        const double step = dt * f.state<double>(kOutputKeyRate);
        f.setAo(0, f.ao(0) + step);
        // The memory takes the same step, because the output is reloaded from it once the key is
        // released; without this the ramped change would be lost.
        f.setState(kOutputMemory, f.state<double>(kOutputMemory) + step);
    } else {
        f.setAo(0, f.state<double>(kOutputMemory));
    }
    f.applyHoldForce(s);
    f.keepHeldCopy(s);
    // The AM point shows only an output in range.
    if (!(std::fabs(f.ao(0)) > kOutputLimit))
        mirrorToAm(c.points, paramAt<std::int32_t>(f, p[0]), f.ao(0));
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
    static const ParamOffsets<2> p(TypeCode::DSETPOINT, {kDmPoint, kPulseMode});
    BlockFrame f(c, TypeCode::DSETPOINT, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    f.countExecution(s);

    // With three pulses pending, mode 0 or below holds the output at 1 for three scans and drops
    // it to 0 on the fourth.
    const std::int32_t mode = paramAt<std::int32_t>(f, p[1]);
    const std::int16_t pending = f.state<std::int16_t>(kPendingPulses);
    if (mode <= 0) {
        if (pending > 0) {
            f.setDo(0, 1);
            f.setState<std::int16_t>(kPendingPulses, static_cast<std::int16_t>(pending - 1));
        } else if (pending == 0 && f.dout(0) == 1) {
            f.setDo(0, 0);
        }
    } else if (mode == 1 && pending > 0) {
        f.setDo(0, f.dout(0) == 0 ? 1 : 0);
        f.setState<std::int16_t>(kPendingPulses, static_cast<std::int16_t>(pending - 1));
    }
    // Runs after the pulse logic, so pending pulses are used up even while the block is held or
    // forced.
    holdForceDigital(f, s, 0, kHeldValue, true);
    f.setState<std::int16_t>(kHeldValue, static_cast<std::int16_t>(f.dout(0)));

    const std::int32_t out = f.dout(0);
    // Out of range, neither the DM point nor the block flags are updated.
    if (out > 1000000 || out < -1000000)
        return f.checkRange(s);
    mirrorToDm(c.points, paramAt<std::int32_t>(f, p[0]), out);
    f.checkRange(s);
    f.setState(kBlockFlags, pinBits({out}));
    return 0;
}

} // namespace

void registerSetpointAlgorithms(AlgorithmTable& table)
{
    table.add(TypeCode::SETPOINT, MoSETPOINT);
    table.add(TypeCode::DSETPOINT, MoDSETPOINT);
    table.setStatusWordAt(TypeCode::SETPOINT, setpoint::kStatusWord);
    table.setStatusWordAt(TypeCode::DSETPOINT, dsetpoint::kStatusWord);
}

} // namespace dcs::controller
