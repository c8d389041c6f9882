/*
 * Limits a block's first analog or digital input: a value out of range is replaced in the frame,
 * the high or low overflow bit is set in the status word, and a message, if given, is traced. The
 * result is 0 in range, -1 too high and -2 too low.
 */
#include "controller/algorithms/input_clamp.h"

#include <cmath>

namespace dcs::controller {

namespace {

std::int32_t reportOverflow(BlockFrame& f, const FrameSpec& spec, bool high, const char* message)
{
    // The old overflow bits are masked out first, so a swing from high to low does not leave both
    // set.
    f.setStatusWord(spec, (f.statusWord(spec) & overflowClearMask(0)) | (high ? overflowHighBit(0) : overflowLowBit(0)));
    if (message) {
        f.context().trace << message;
        f.context().trace.flush();
    }
    return high ? -1 : -2;
}

} // namespace

std::int32_t clampAnalogInput(BlockFrame& f, const FrameSpec& spec)
{
    const double v = f.ai(0);
    if (!(std::fabs(v) > kOutputLimit)) // a NaN passes
        return 0;
    const bool high = v > 0;
    f.value().setAnalogInput(0, high ? kOutputLimit : -kOutputLimit);
    return reportOverflow(f, spec, high, high ? spec.analogHighMessage : spec.analogLowMessage);
}

std::int32_t clampDigitalInput(BlockFrame& f, const FrameSpec& spec)
{
    const std::int32_t v = f.di(0);
    // The limits themselves pass: 1000000 stays, 1000001 becomes the spec's high value.
    if (v > 1000000 || v < -1000000) {
        const bool high = v > 0;
        f.value().setDigitalInput(0, high ? spec.digitalHighValue : spec.digitalLowValue);
        return reportOverflow(f, spec, high, high ? spec.digitalHighMessage : spec.digitalLowMessage);
    }
    f.setStatusWord(spec, f.statusWord(spec) & overflowClearMask(0));
    return 0;
}

} // namespace dcs::controller
