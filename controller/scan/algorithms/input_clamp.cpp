/*
 * Keeps a block's first input within its limit by rewriting the slot itself, then leaves the
 * status word, the trace and the return code to one shared reporter.
 */
#include "controller/scan/algorithms/input_clamp.h"

#include <cmath>

namespace dcs::controller {

namespace {

std::int32_t reportOverflow(BlockFrame& f, const FrameSpec& rules, bool high, const char* message)
{
    // Both overflow bits are cleared before one is set, so high and low are never shown together.
    f.setStatusWord(rules, (f.statusWord(rules) & overflowClearMask(0)) | (high ? overflowHighBit(0) : overflowLowBit(0)));
    if (message) {
        f.context().trace << message;
        f.context().trace.flush();
    }
    return high ? -1 : -2;
}

} // namespace

std::int32_t clampAnalogInput(BlockFrame& f, const FrameSpec& rules)
{
    const double v = f.ai(0);
    // Written as <= the test would let a NaN through to the clamp as a low overflow.
    if (!(std::fabs(v) > kOutputLimit)) // a NaN passes
        return 0;
    const bool high = v > 0;
    f.value().setAnalogInput(0, high ? kOutputLimit : -kOutputLimit);
    return reportOverflow(f, rules, high, high ? rules.analogHighMessage : rules.analogLowMessage);
}

std::int32_t clampDigitalInput(BlockFrame& f, const FrameSpec& rules)
{
    const std::int32_t v = f.di(0);
    if (v > 1000000 || v < -1000000) {
        const bool high = v > 0;
        f.value().setDigitalInput(0, high ? rules.digitalHighValue : rules.digitalLowValue);
        return reportOverflow(f, rules, high, high ? rules.digitalHighMessage : rules.digitalLowMessage);
    }
    f.setStatusWord(rules, f.statusWord(rules) & overflowClearMask(0));
    return 0;
}

} // namespace dcs::controller
