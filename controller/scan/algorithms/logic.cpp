// AND, OR, NOT, XOR, SIGN, RSTRIG, DTRIG, COUNT, COMP, ALM (type codes 35 to 44) and DGSUM (81).
// Digital values are int32: OR and NOT take any value other than 0 as true, AND multiplies its
// inputs, and XOR, the flip-flops and the counter compare with exactly 0 and exactly 1. The
// execution is counted before the computation.
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/alarm_latch.h"
#include "controller/scan/algorithms/block_frame.h"

#include <cmath>

namespace dcs::controller {

namespace {

// One digital output DO1, range-checked.
constexpr FrameSpec digitalLogicSpec(std::size_t counterAt, std::size_t statusAt, std::size_t heldAt)
{
    FrameSpec s{counterAt, statusAt, {heldAt}};
    s.limitedAnalog = 0;
    s.limitedDigital = 1;
    return s;
}

constexpr FrameSpec kGateSpec = digitalLogicSpec(12, 8, 16); // AND, OR, NOT, XOR, SIGN
constexpr FrameSpec kRstrigSpec = digitalLogicSpec(4, 0, 8);
constexpr FrameSpec kDtrigSpec = digitalLogicSpec(12, 8, 20);
constexpr FrameSpec kCompSpec = digitalLogicSpec(8, 4, 12);
constexpr FrameSpec kAlmSpec = digitalLogicSpec(16, 8, 20);
// COUNT: AO1 and DO1 with their held copies; only AO1 is range-checked.
constexpr FrameSpec kCountSpec{8, 4, {16, 24}};
constexpr FrameSpec dgsumSpec()
{
    FrameSpec s{20, 16, {8}};
    s.counter = kWrapAbove10000;
    return s;
}
constexpr FrameSpec kDgsumSpec = dgsumSpec();

// These fields share the runtime record with those named in the specs and must not overlap them.
// DTRIG has its status word at 8, counter at 12, clock at 16 and held DO1 at 20; COUNT has its
// count at 0, status word at 4, counter at 8, held outputs at 16 and 24 and pulse at 28.
constexpr std::size_t kPreviousClockAt = 16;                               // DTRIG
constexpr std::size_t kPulseCountAt = 0, kPreviousPulseAt = 28;            // COUNT
constexpr std::size_t kAlarmLatchAt = 12;                                  // ALM

// Edge of a signal against its previous value by mode: 0 rising, 1 falling, 2 both; other modes
// see none.
bool edge(std::int32_t mode, std::int32_t previous, std::int32_t now)
{
    // Only exact 0 and 1 make an edge: 0 to 2 and 2 to 1 are both none, so a signal that passes
    // through another value loses its edge.
    const bool rising = previous == 0 && now == 1;
    const bool falling = previous == 1 && now == 0;
    switch (mode) {
    case 0: return rising;
    case 1: return falling;
    case 2: return falling || rising;
    default: return false;
    }
}

std::int32_t MoAND(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::AND, kGateSpec, true>(c, id, [](BlockFrame& f) {
        // int32 product; computed modulo 2^32 so that large inputs wrap instead of overflowing.
        const auto u = [&](int i) { return static_cast<std::uint32_t>(f.di(i)); };
        // The result is not reduced to 0 or 1: inputs 2, 3, 1, 1 give 6. Four nonzero inputs can
        // also give 0, as 65536 * 65536 * 1 * 1 wraps to it.
        f.setDo(0, static_cast<std::int32_t>(u(3) * u(2) * u(1) * u(0)));
    });
}

std::int32_t MoOR(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::OR, kGateSpec, true>(c, id, [](BlockFrame& f) {
        f.setDo(0, f.di(0) != 0 || f.di(1) != 0 || f.di(2) != 0 || f.di(3) != 0 ? 1 : 0);
    });
}

std::int32_t MoNOT(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::NOT, kGateSpec, true>(c, id, [](BlockFrame& f) { f.setDo(0, f.di(0) == 0 ? 1 : 0); });
}

std::int32_t MoXOR(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::XOR, kGateSpec, true>(c, id, [](BlockFrame& f) {
        const std::int32_t a = f.di(0), b = f.di(1);
        // An input other than 0 or 1 matches neither test, and DO1 is then not written.
        if ((a == 1 && b == 1) || (a == 0 && b == 0))
            f.setDo(0, 0);
        if ((a == 1 && b == 0) || (a == 0 && b == 1))
            f.setDo(0, 1);
    });
}

std::int32_t MoSIGN(AlgorithmContext& c, std::int32_t id, double)
{
    // Zero, also as -0.0, gives 1; a NaN fails the comparison and gives 0.
    return runFrame<TypeCode::SIGN, kGateSpec, true>(c, id, [](BlockFrame& f) { f.setDo(0, f.ai(0) >= 0.0 ? 1 : 0); });
}

std::int32_t MoRSTRIG(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::RSTRIG, kRstrigSpec, true>(c, id, [](BlockFrame& f) {
        const std::int32_t r = f.di(0), s = f.di(1);
        if (r == 1 && s == 0)
            f.setDo(0, 0);
        if (r == 0 && s == 1)
            f.setDo(0, 1);
        if (r == 1 && s == 1)
            f.setDo(0, 0); // the first input wins
        // With both inputs 0 the last output is taken back from the held copy in the runtime
        // record, so the flip-flop's memory is that copy and not the output slot.
        if (r == 0 && s == 0)
            f.setDo(0, f.state<std::int32_t>(kRstrigSpec.heldAt[0]));
    });
}

std::int32_t MoDTRIG(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::DTRIG, kDtrigSpec, true>(c, id, [](BlockFrame& f) {
        const std::int32_t clock = f.di(2);
        // Priority runs from DI1 (clear) over DI2 (set) to the clock on DI3, which passes DI4 on
        // at an edge. The lower ones are looked at only when those above are exactly 0.
        if (f.di(0) == 1) {
            f.setDo(0, 0);
        } else if (f.di(0) == 0) {
            if (f.di(1) == 1) {
                f.setDo(0, 1);
            } else if (f.di(1) == 0) {
                if (edge(f.param<std::int32_t>(208), f.state<std::int32_t>(kPreviousClockAt), clock))
                    f.setDo(0, f.di(3));
            }
        }
        // Stored on every execution, also while DI1 or DI2 decides. A clock that rises during a
        // clear is thereby used up and does not load DI4 once the clear ends.
        f.setState(kPreviousClockAt, clock);
    });
}

std::int32_t MoCOUNT(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::COUNT, kCountSpec, true>(c, id, [](BlockFrame& f) {
        const std::int32_t pulse = f.di(0), reset = f.di(1);
        const std::int32_t mode = f.param<std::int32_t>(200), direction = f.param<std::int32_t>(204),
                           limit = f.param<std::int32_t>(208);
        std::int32_t count = f.state<std::int32_t>(kPulseCountAt);
        // Counting up restarts at 0, counting down at the limit. A reset value other than 0 or 1
        // neither resets nor lets edges count.
        if (reset == 1) {
            if (direction == 0) {
                count = 0;
                f.setAo(0, 0.0);
                f.setDo(0, 0);
            } else if (direction == 1) {
                count = limit;
                f.setDo(0, 0);
            }
        }
        // Counts only until the limit is reached (DO1 1) and while no reset is applied.
        if (f.dout(0) == 0 && reset == 0 && edge(mode, f.state<std::int32_t>(kPreviousPulseAt), pulse)) {
            // Modulo 2^32, so that a restored count at the int32 limit wraps instead of overflowing.
            if (direction == 0)
                count = static_cast<std::int32_t>(static_cast<std::uint32_t>(count) + 1u);
            else if (direction == 1)
                count = static_cast<std::int32_t>(static_cast<std::uint32_t>(count) - 1u);
        }
        // DO1 is derived anew from the count, also after a reset. Up with limit 3: the third edge
        // gives 3 >= 3 and DO1 1, and the test above then refuses further edges until a reset.
        // Down from 3: the third edge gives 0 and DO1 1.
        if (direction == 0)
            f.setDo(0, count >= limit ? 1 : 0);
        else if (direction == 1)
            f.setDo(0, count <= 0 ? 1 : 0);
        f.setAo(0, static_cast<double>(count));
        f.setState(kPulseCountAt, count);
        // Kept even when the edge did not count, so an edge seen during a reset is not counted
        // later.
        f.setState(kPreviousPulseAt, pulse);
    });
}

std::int32_t MoCOMP(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::COMP, kCompSpec, true>(c, id, [](BlockFrame& f) {
        const double a = f.ai(0), b = f.ai(1);
        const double d = std::fabs(a - b), band = f.param<double>(212);
        bool on;
        // A difference equal to the band counts as different. With band 0.5, 10.3 against 10.0 is
        // equal: modes 2, 3 and 4 give 1, modes 0 and 1 give 0. With band 0, mode 2 gives 0 even
        // for equal inputs, while 3 and 4 still give 1 through their second test.
        switch (f.param<std::int32_t>(208)) {
        case 0: on = d >= band && a > b; break;
        case 1: on = d >= band && a < b; break;
        case 2: on = d < band; break;
        case 3: on = d < band || a >= b; break;
        case 4: on = d < band || a <= b; break;
        default: return; // DO1 stays
        }
        f.setDo(0, on ? 1 : 0);
    });
}

std::int32_t MoALM(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::ALM, kAlmSpec, true>(c, id, [](BlockFrame& f) {
        latchedLimitAlarm(f, kAlarmLatchAt, f.ai(0) - f.ai(1), f.param<double>(208), f.param<double>(216),
                          f.param<double>(224));
    });
}

std::int32_t MoDGSUM(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::DGSUM, kDgsumSpec, true>(c, id, [](BlockFrame& f) {
        const auto term = [&](int i) {
            // The weights are float64s 8 bytes apart, so DI3 uses the one at 208 + 16 = 224.
            // Converting before multiplying keeps large inputs out of int32 arithmetic.
            return static_cast<double>(f.di(i)) * f.param<double>(208 + 8 * static_cast<std::size_t>(i));
        };
        f.setAo(0, term(3) + term(2) + term(1) + term(0));
    });
}

} // namespace

void registerLogicAlgorithms(AlgorithmTable& table)
{
    table.add(TypeCode::AND, MoAND);
    table.add(TypeCode::OR, MoOR);
    table.add(TypeCode::NOT, MoNOT);
    table.add(TypeCode::XOR, MoXOR);
    table.add(TypeCode::SIGN, MoSIGN);
    table.add(TypeCode::RSTRIG, MoRSTRIG);
    table.add(TypeCode::DTRIG, MoDTRIG);
    table.add(TypeCode::COUNT, MoCOUNT);
    table.add(TypeCode::COMP, MoCOMP);
    table.add(TypeCode::ALM, MoALM);
    table.add(TypeCode::DGSUM, MoDGSUM);
    // The position comes from the spec the block itself runs with, so a changed layout reaches the
    // table without a second edit.
    for (TypeCode kind : {TypeCode::AND, TypeCode::OR, TypeCode::NOT, TypeCode::XOR, TypeCode::SIGN})
        table.setStatusWordAt(kind, kGateSpec.statusWordAt);
    table.setStatusWordAt(TypeCode::RSTRIG, kRstrigSpec.statusWordAt);
    table.setStatusWordAt(TypeCode::DTRIG, kDtrigSpec.statusWordAt);
    table.setStatusWordAt(TypeCode::COUNT, kCountSpec.statusWordAt);
    table.setStatusWordAt(TypeCode::COMP, kCompSpec.statusWordAt);
    table.setStatusWordAt(TypeCode::ALM, kAlmSpec.statusWordAt);
    table.setStatusWordAt(TypeCode::DGSUM, kDgsumSpec.statusWordAt);
}

} // namespace dcs::controller
