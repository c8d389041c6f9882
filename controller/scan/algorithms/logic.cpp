// AND, OR, NOT, XOR, SIGN, RSTRIG, DTRIG, COUNT, COMP, ALM (type codes 35 to 44) and DGSUM (81).
// Digital values are int32: OR and NOT take any value other than 0 as true, AND multiplies its
// inputs, and XOR, the flip-flops and the counter compare with exactly 0 and exactly 1. The
// execution is counted before the computation.
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/alarm_latch.h"
#include "controller/scan/algorithms/block_frame.h"
#include "runfile/logic_records.h"
#include "runfile/logic_runtime.h"
#include "runfile/math_runtime.h"

#include <cmath>

namespace dcs::controller {

namespace {

using runfile::AlmRecord;
using runfile::CompRecord;
using runfile::CountRecord;
using runfile::CountRuntime;
using runfile::DgsumRecord;
using runfile::DtrigRuntime;

// One digital output DO1, range-checked.
template <class Runtime>
constexpr FrameSpec digitalLogicSpec()
{
    FrameSpec s{memberAt<&Runtime::executionCounter>, memberAt<&Runtime::statusWord>, {memberAt<&Runtime::heldValue>}};
    s.limitedAnalog = 0;
    s.limitedDigital = 1;
    return s;
}

constexpr FrameSpec kGateSpec = digitalLogicSpec<runfile::GateRuntime>(); // AND, OR, NOT, XOR, SIGN
constexpr FrameSpec kRstrigSpec = digitalLogicSpec<runfile::RstrigRuntime>();
constexpr FrameSpec kDtrigSpec = digitalLogicSpec<DtrigRuntime>();
constexpr FrameSpec kCompSpec = digitalLogicSpec<runfile::CompRuntime>();
constexpr FrameSpec kAlmSpec = digitalLogicSpec<runfile::AlmRuntime>();
// COUNT: AO1 and DO1 with their held copies; only AO1 is range-checked.
constexpr FrameSpec kCountSpec{memberAt<&CountRuntime::executionCounter>, memberAt<&CountRuntime::statusWord>,
                               {memberAt<&CountRuntime::heldAnalog>, memberAt<&CountRuntime::heldDigital>}};
constexpr FrameSpec dgsumSpec()
{
    using runfile::ArithmeticRuntime;
    FrameSpec s{memberAt<&ArithmeticRuntime::executionCounter>, memberAt<&ArithmeticRuntime::statusWord>,
                {memberAt<&ArithmeticRuntime::heldValue>}};
    s.counter = kWrapAbove10000;
    return s;
}
constexpr FrameSpec kDgsumSpec = dgsumSpec();

// Edge of a signal against its previous value by mode: 0 rising, 1 falling, 2 both; other modes
// see none.
bool edge(std::int32_t mode, std::int32_t previous, std::int32_t now)
{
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
        if ((a == 1 && b == 1) || (a == 0 && b == 0))
            f.setDo(0, 0);
        if ((a == 1 && b == 0) || (a == 0 && b == 1))
            f.setDo(0, 1);
    });
}

std::int32_t MoSIGN(AlgorithmContext& c, std::int32_t id, double)
{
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
        if (r == 0 && s == 0)
            f.setDo(0, f.state<&runfile::RstrigRuntime::heldValue>());
    });
}

std::int32_t MoDTRIG(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::DTRIG, kDtrigSpec, true>(c, id, [](BlockFrame& f) {
        const std::int32_t clock = f.di(2);
        if (f.di(0) == 1) {
            f.setDo(0, 0);
        } else if (f.di(0) == 0) {
            if (f.di(1) == 1) {
                f.setDo(0, 1);
            } else if (f.di(1) == 0) {
                if (edge(f.param<&runfile::DtrigRecord::edgeMode>(), f.state<&DtrigRuntime::previousClock>(), clock))
                    f.setDo(0, f.di(3));
            }
        }
        f.setState<&DtrigRuntime::previousClock>(clock);
    });
}

std::int32_t MoCOUNT(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::COUNT, kCountSpec, true>(c, id, [](BlockFrame& f) {
        const std::int32_t pulse = f.di(0), reset = f.di(1);
        const std::int32_t mode = f.param<&CountRecord::edgeMode>(), direction = f.param<&CountRecord::countDirection>(),
                           limit = f.param<&CountRecord::countLimit>();
        std::int32_t count = f.state<&CountRuntime::pulseCount>();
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
        if (f.dout(0) == 0 && reset == 0 && edge(mode, f.state<&CountRuntime::previousPulse>(), pulse)) {
            // Modulo 2^32, so that a restored count at the int32 limit wraps instead of overflowing.
            if (direction == 0)
                count = static_cast<std::int32_t>(static_cast<std::uint32_t>(count) + 1u);
            else if (direction == 1)
                count = static_cast<std::int32_t>(static_cast<std::uint32_t>(count) - 1u);
        }
        if (direction == 0)
            f.setDo(0, count >= limit ? 1 : 0);
        else if (direction == 1)
            f.setDo(0, count <= 0 ? 1 : 0);
        f.setAo(0, static_cast<double>(count));
        f.setState<&CountRuntime::pulseCount>(count);
        f.setState<&CountRuntime::previousPulse>(pulse);
    });
}

std::int32_t MoCOMP(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::COMP, kCompSpec, true>(c, id, [](BlockFrame& f) {
        const double a = f.ai(0), b = f.ai(1);
        const double d = std::fabs(a - b), band = f.param<&CompRecord::insensitiveBand>();
        bool on;
        switch (f.param<&CompRecord::compareMode>()) {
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
        latchedLimitAlarm(f, memberAt<&runfile::AlmRuntime::alarmLatch>, f.ai(0) - f.ai(1),
                          f.param<&AlmRecord::highDeviation>(), f.param<&AlmRecord::lowDeviation>(),
                          f.param<&AlmRecord::insensitiveBand>());
    });
}

std::int32_t MoDGSUM(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::DGSUM, kDgsumSpec, true>(c, id, [](BlockFrame& f) {
        const auto term = [&](int i, double k) { return static_cast<double>(f.di(i)) * k; };
        f.setAo(0, term(3, f.param<&DgsumRecord::K4>()) + term(2, f.param<&DgsumRecord::K3>()) +
                       term(1, f.param<&DgsumRecord::K2>()) + term(0, f.param<&DgsumRecord::K1>()));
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
}

} // namespace dcs::controller
