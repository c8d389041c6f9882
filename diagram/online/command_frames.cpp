// Building the forcing and page monitoring frames through the protocol's codec.
#include "diagram/online/command_frames.h"

#include "protocol/command_frame.h"

#include <cmath>
#include <limits>

namespace dcs::diagram {

namespace {

Bytes encode(int station, protocol::Command command)
{
    Bytes out;
    protocol::encodeCommandFrame(out, protocol::CommandFrame{station, std::move(command), {}});
    return out;
}

// Fills the four members that the forcing, holding and releasing commands share. The block is
// identified by rectCount, not by the page and block number the user sees.
template <class T>
T outputCommand(const CQvObj& block, const OutputRef& output)
{
    T c;
    c.typeCode = block.m_typeCode;
    c.blockId = block.rectCount;
    c.isDigital = output.digital ? 1 : 0;
    c.outputNumber = output.index;
    return c;
}

// The whole-number part of a digital value, within int32.
std::int32_t wholePart(double v)
{
    // NaN passes neither of the range tests below and cannot be converted to an integer, so it is
    // caught first.
    if (std::isnan(v))
        return 0;
    // Cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
    const double t = std::trunc(v);
    // Limited before the cast, since converting an out-of-range double is undefined. 3e9 gives
    // 2147483647, and the infinities end at the limits too.
    if (t >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(t);
}

} // namespace

OutputRef ClassifyOutput(const CQvObj& block, int outputNumber)
{
    // With m_aoCount 4, number 4 is analog output 4 and number 5 is digital output 1. The number
    // itself is not checked against the block's outputs.
    if (outputNumber > block.m_aoCount)
        return {true, outputNumber - block.m_aoCount};
    return {false, outputNumber};
}

Bytes ForceFrame(int station, const CQvObj& block, const OutputRef& output, double value)
{
    // Only the value member of the output's kind is set; the other keeps what the command type
    // gives it.
    auto c = outputCommand<protocol::MSC>(block, output);
    if (output.digital)
        c.digitalValue = wholePart(value);
    else
        c.analogValue = value;
    return encode(station, c);
}

Bytes HoldFrame(int station, const CQvObj& block, const OutputRef& output)
{
    return encode(station, outputCommand<protocol::MSH>(block, output));
}

Bytes ReleaseFrame(int station, const CQvObj& block, const OutputRef& output)
{
    return encode(station, outputCommand<protocol::MSU>(block, output));
}

Bytes StartMonitoringFrame(int station, int page) { return encode(station, protocol::STR{page}); }
Bytes StopMonitoringFrame(int station, int page) { return encode(station, protocol::STP{page}); }

} // namespace dcs::diagram
