// ANIN, ANOP, DGIN, DGOP, IOAM, IODM, IOTM (type codes 20 to 26): the terminals between a diagram
// and the points of its own station. Input terminals copy a point's value onto their output;
// output terminals write their input into a point, unless the point is held or forced by the
// operator, in which case they show the point's value on their output instead. The point is
// looked up by its number in every scan; a number not in the station's tables reads and writes
// nothing.
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/block_frame.h"
#include "controller/scan/algorithms/input_clamp.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace dcs::controller {

namespace {

// ANIN: statusWord 8, pointStatusCopy 12, heldValue of AO1 16; no counter, no inputs.
constexpr FrameSpec kAninSpec{0, 8, {16}};
constexpr std::size_t kPointStatusCopyAt = 12;

// DGIN: statusWord 8, heldValue of DO1 12; no counter, no inputs.
constexpr FrameSpec dginSpec()
{
    FrameSpec s{0, 8, {12}};
    s.limitedAnalog = 0;
    s.limitedDigital = 1;
    return s;
}
constexpr FrameSpec kDginSpec = dginSpec();

// ANOP, IOAM, IOTM: statusWord 8, heldValue of AO1 16 (not used by IOTM), counter 24.
constexpr FrameSpec kAnalogOutputSpec{24, 8, {16}};
// DGOP, IODM: statusWord 8, heldValue of DO1 12 (IODM only), counter 16.
constexpr FrameSpec kDigitalOutputSpec{16, 8, {12}};

bool heldOrForced(std::int32_t flags) { return (flags & (kHoldBit | kForceBit)) != 0; }

// The int32 a TM point takes from an analog value: truncated toward zero. Values beyond the int32
// range saturate and a NaN gives 0 (the plain conversion is undefined for them).
std::int32_t truncateToInt32(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

std::int32_t MoANIN(AlgorithmContext& c, std::int32_t id, double)
{
    BlockFrame f(c, TypeCode::ANIN, id);
    if (!f.found()) {
        c.trace << "Wrong The index is -1\n";
        c.trace.flush();
        return -1;
    }
    const std::int32_t number = f.param<std::int32_t>(192);
    auto read = [&](auto& table) {
        const std::int32_t at = table.find(number);
        if (at < 0)
            return;
        const auto& state = table.states[static_cast<std::size_t>(at)];
        f.setState(kPointStatusCopyAt, state.flags);
        f.setAo(0, state.value);
    };
    switch (f.param<std::int32_t>(196)) {
    case 0: read(c.points.ai); break;
    case 1: read(c.points.rt); break;
    case 2: read(c.points.tc); break;
    default: break; // no point list: nothing is read
    }
    return f.finish(kAninSpec);
}

std::int32_t MoDGIN(AlgorithmContext& c, std::int32_t id, double)
{
    BlockFrame f(c, TypeCode::DGIN, id);
    if (!f.found())
        return -1;
    const std::int32_t at = c.points.di.find(f.param<std::int32_t>(192));
    if (at >= 0)
        f.setDo(0, c.points.di.states[static_cast<std::size_t>(at)].value);
    return f.finish(kDginSpec);
}

// The analog output terminals. `KeepsHeldCopy`: the held copy follows the value written (ANOP,
// IOAM; IOTM leaves it alone). The point's value type decides the conversions (TM points are int32).
template <TypeCode Code, bool KeepsHeldCopy, class Table>
std::int32_t writeAnalogPoint(AlgorithmContext& c, std::int32_t id, Table& table)
{
    BlockFrame f(c, Code, id);
    if (!f.found())
        return -1;
    f.connectInputs(kAnalogOutputSpec);
    f.countExecution(kAnalogOutputSpec);
    const std::int32_t at = table.find(f.param<std::int32_t>(200));
    if (at >= 0) {
        auto& state = table.states[static_cast<std::size_t>(at)];
        using Value = decltype(state.value);
        if (heldOrForced(state.flags)) {
            f.setAo(0, static_cast<double>(state.value));
        } else {
            if constexpr (std::is_same_v<Value, double>)
                state.value = f.ai(0);
            else
                state.value = truncateToInt32(f.ai(0));
            if constexpr (KeepsHeldCopy)
                f.setState(kAnalogOutputSpec.heldAt[0], f.ai(0));
        }
    }
    // No hold or force of the output; the range check limits the input, after the point has
    // received the unlimited value.
    return clampAnalogInput(f, kAnalogOutputSpec);
}

template <TypeCode Code, bool KeepsHeldCopy, class Table>
std::int32_t writeDigitalPoint(AlgorithmContext& c, std::int32_t id, Table& table)
{
    BlockFrame f(c, Code, id);
    if (!f.found())
        return -1;
    f.connectInputs(kDigitalOutputSpec);
    f.countExecution(kDigitalOutputSpec);
    const std::int32_t at = table.find(f.param<std::int32_t>(196));
    if (at >= 0) {
        auto& state = table.states[static_cast<std::size_t>(at)];
        if (heldOrForced(state.flags)) {
            f.setDo(0, state.value);
        } else {
            state.value = f.di(0);
            if constexpr (KeepsHeldCopy)
                f.setState(kDigitalOutputSpec.heldAt[0], f.di(0));
        }
    }
    return clampDigitalInput(f, kDigitalOutputSpec);
}

std::int32_t MoANOP(AlgorithmContext& c, std::int32_t id, double)
{
    return writeAnalogPoint<TypeCode::ANOP, true>(c, id, c.points.ao);
}

std::int32_t MoDGOP(AlgorithmContext& c, std::int32_t id, double)
{
    return writeDigitalPoint<TypeCode::DGOP, false>(c, id, c.points.dout);
}

std::int32_t MoIOAM(AlgorithmContext& c, std::int32_t id, double)
{
    return writeAnalogPoint<TypeCode::IOAM, true>(c, id, c.points.am);
}

std::int32_t MoIODM(AlgorithmContext& c, std::int32_t id, double)
{
    return writeDigitalPoint<TypeCode::IODM, true>(c, id, c.points.dm);
}

std::int32_t MoIOTM(AlgorithmContext& c, std::int32_t id, double)
{
    return writeAnalogPoint<TypeCode::IOTM, false>(c, id, c.points.tm);
}

} // namespace

void registerTerminalAlgorithms(AlgorithmTable& table)
{
    table.add(TypeCode::ANIN, MoANIN);
    table.add(TypeCode::ANOP, MoANOP);
    table.add(TypeCode::DGIN, MoDGIN);
    table.add(TypeCode::DGOP, MoDGOP);
    table.add(TypeCode::IOAM, MoIOAM);
    table.add(TypeCode::IODM, MoIODM);
    table.add(TypeCode::IOTM, MoIOTM);
    for (TypeCode kind : {TypeCode::ANIN, TypeCode::ANOP, TypeCode::DGIN, TypeCode::DGOP, TypeCode::IOAM, TypeCode::IODM,
                          TypeCode::IOTM})
        table.setStatusWordAt(kind, 8);
}

} // namespace dcs::controller
