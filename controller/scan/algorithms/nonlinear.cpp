// RANGE, RANGEALM, RATIO, RATIOALM, DEAD, SWITCH, GEARBL, HYLOOP, MAGAMP, LINE (type codes 82 to
// 91): limiters, alarms and static and hysteresis characteristics of one analog signal.
//
// GEARBL and HYLOOP depend on their previous output. They keep it in a field of their own
// (`previousOutput`, saved and restored with the state) rather than in the held copy, so that
// holding their output freezes what they show without stopping what they compute. State files
// written before that field was kept hold 0 bytes there: all-zero bytes stand for "the held copy",
// which is the previous output whenever the output was neither held nor forced, and a computed 0
// is therefore stored as -0.0.
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/alarm_latch.h"
#include "controller/scan/algorithms/block_frame.h"
#include "runfile/math_records.h"
#include "runfile/math_runtime.h"

#include <bit>
#include <cstdint>

namespace dcs::controller {

namespace {

using runfile::MemoryRuntime;
using runfile::RatioAlmRecord;
using runfile::RatioAlmRuntime;
using runfile::RatioRuntime;

template <class Runtime>
constexpr FrameSpec nonlinearSpec()
{
    return FrameSpec{memberAt<&Runtime::executionCounter>, memberAt<&Runtime::statusWord>,
                     {memberAt<&Runtime::heldValue>}};
}
template <class Runtime>
constexpr FrameSpec alarmSpec()
{
    FrameSpec s = nonlinearSpec<Runtime>();
    s.limitedAnalog = 0;
    s.limitedDigital = 1;
    return s;
}

constexpr FrameSpec kPlainSpec = nonlinearSpec<runfile::NonlinearRuntime>(); // RANGE, DEAD, SWITCH, LINE
constexpr FrameSpec kRatioSpec = nonlinearSpec<RatioRuntime>();
constexpr FrameSpec kRangeAlmSpec = alarmSpec<runfile::RangeAlmRuntime>();
constexpr FrameSpec kRatioAlmSpec = alarmSpec<RatioAlmRuntime>();
constexpr FrameSpec kMemorySpec = nonlinearSpec<MemoryRuntime>(); // GEARBL, HYLOOP, MAGAMP

template <TypeCode Code, const FrameSpec& Rules, class Compute>
std::int32_t runNonlinear(AlgorithmContext& c, std::int32_t blockId, double dt, Compute compute)
{
    return runFrame<Code, Rules>(c, blockId, [&](BlockFrame& f) { compute(f, dt); });
}

std::int32_t MoRANGE(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runNonlinear<TypeCode::RANGE, kPlainSpec>(c, id, dt, [](BlockFrame& f, double) {
        const double x = f.ai(0), upper = f.ai(1), lower = f.ai(2);
        if (x > upper)
            f.setAo(0, upper);
        else if (x < lower)
            f.setAo(0, lower);
        else
            f.setAo(0, x);
    });
}

std::int32_t MoRANGEALM(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runNonlinear<TypeCode::RANGEALM, kRangeAlmSpec>(c, id, dt, [](BlockFrame& f, double) {
        using runfile::RangeAlmRecord;
        latchedLimitAlarm(f, memberAt<&runfile::RangeAlmRuntime::alarmLatch>, f.ai(0),
                          f.param<&RangeAlmRecord::alarmHigh>(), f.param<&RangeAlmRecord::alarmLow>(),
                          f.param<&RangeAlmRecord::alarmBand>());
    });
}

std::int32_t MoRATIO(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runNonlinear<TypeCode::RATIO, kRatioSpec>(c, id, dt, [](BlockFrame& f, double dt) {
        const double x = f.ai(0), rise = f.ai(1), fall = f.ai(2);
        const double xp = f.state<&RatioRuntime::previousInput>();
        const double yp = f.state<&RatioRuntime::heldValue>();
        // A negative limit switches limiting in its direction off.
        if ((x - xp) / dt > rise && rise >= 0)
            f.setAo(0, yp + dt * rise);
        else if ((xp - x) / dt > fall && fall >= 0)
            f.setAo(0, yp - dt * fall);
        else if ((x - yp) / dt > rise && rise >= 0)
            f.setAo(0, yp + dt * rise);
        else if ((yp - x) / dt > fall && fall >= 0)
            f.setAo(0, yp - dt * fall);
        else
            f.setAo(0, x);
        f.setState<&RatioRuntime::previousInput>(x);
    });
}

std::int32_t MoRATIOALM(AlgorithmContext& c, std::int32_t id, double dt)
{
    BlockFrame f(c, TypeCode::RATIOALM, id);
    if (!f.found())
        return -1;
    f.connectInputs(kRatioAlmSpec);
    f.countExecution(kRatioAlmSpec);
    const double x = f.ai(0);
    const double r = (x - f.state<&RatioAlmRuntime::previousInput>()) / dt;
    const double high = f.param<&RatioAlmRecord::rateHigh>(), low = f.param<&RatioAlmRecord::rateLow>(),
                 band = f.param<&RatioAlmRecord::rateBand>();
    // The band lies on both sides of each limit: raised beyond H + B, cleared inside H - B.
    if (r >= high + band || r <= low - band) {
        f.setDo(0, 1);
        f.setState<&RatioAlmRuntime::alarmLatch>(1);
    } else if (f.state<&RatioAlmRuntime::alarmLatch>() != 1) {
        f.setDo(0, 0);
        f.setState<&RatioAlmRuntime::alarmLatch>(0);
    } else if (!(r >= high - band || r <= low + band)) {
        f.setDo(0, 0);
        f.setState<&RatioAlmRuntime::alarmLatch>(0);
    }
    f.setState<&RatioAlmRuntime::previousInput>(x);
    return f.finish(kRatioAlmSpec);
}

std::int32_t MoDEAD(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runNonlinear<TypeCode::DEAD, kPlainSpec>(c, id, dt, [](BlockFrame& f, double) {
        using runfile::DeadRecord;
        const double x = f.ai(0), slope = f.param<&DeadRecord::slope>(), low = f.param<&DeadRecord::deadLow>(),
                     high = f.param<&DeadRecord::deadHigh>();
        if (x < low)
            f.setAo(0, (x - low) * slope);
        if (x > high)
            f.setAo(0, (x - high) * slope);
        if (low <= x && x <= high)
            f.setAo(0, 0.0);
    });
}

std::int32_t MoSWITCH(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runNonlinear<TypeCode::SWITCH, kPlainSpec>(c, id, dt, [](BlockFrame& f, double) {
        using runfile::SwitchRecord;
        const double x = f.ai(0), y = f.param<&SwitchRecord::outputY>();
        const double t = f.param<&SwitchRecord::deadWidth>() + f.param<&SwitchRecord::inputBias>();
        if (x <= -t)
            f.setAo(0, -y);
        if (x >= t)
            f.setAo(0, y);
        if (-t < x && x < t)
            f.setAo(0, 0.0);
    });
}

// GEARBL and HYLOOP: `compute(x, x', y')` gives the new output from the input, the previous input
// and the previous computed output.
template <TypeCode Code, class Compute>
std::int32_t withPreviousOutput(AlgorithmContext& c, std::int32_t id, Compute compute)
{
    BlockFrame f(c, Code, id);
    if (!f.found())
        return -1;
    f.connectInputs(kMemorySpec);
    const double x = f.ai(0);
    const double stored = f.state<&MemoryRuntime::previousOutput>();
    // -0.0 + 0.0 is 0.0: a stored zero reads as the plain 0 it stands for.
    const double previous = std::bit_cast<std::uint64_t>(stored) == 0 ? f.state<&MemoryRuntime::heldValue>() : stored + 0.0;
    const double y = compute(f, x, f.state<&MemoryRuntime::previousInput>(), previous);
    f.setAo(0, y);
    f.setState<&MemoryRuntime::previousOutput>(y == 0 ? -0.0 : y);
    f.setState<&MemoryRuntime::previousInput>(x);
    f.countExecution(kMemorySpec);
    return f.finish(kMemorySpec);
}

std::int32_t MoGEARBL(AlgorithmContext& c, std::int32_t id, double)
{
    return withPreviousOutput<TypeCode::GEARBL>(c, id, [](BlockFrame& f, double x, double xp, double yp) {
        const double gap = f.param<&runfile::GearblRecord::gap>(), y = f.param<&runfile::GearblRecord::outputY>();
        if (x >= gap)
            return y;
        if (x <= -gap)
            return -y;
        if (x - gap >= yp && x > xp)
            return x - gap;
        if (x + gap <= yp && x < xp)
            return x + gap;
        return yp;
    });
}

std::int32_t MoHYLOOP(AlgorithmContext& c, std::int32_t id, double)
{
    return withPreviousOutput<TypeCode::HYLOOP>(c, id, [](BlockFrame& f, double x, double xp, double yp) {
        using runfile::HyloopRecord;
        const double zone = f.param<&HyloopRecord::deadZone>(), y1 = f.param<&HyloopRecord::outputY1>(),
                     y2 = f.param<&HyloopRecord::outputY2>();
        double out = yp;
        if (x >= zone)
            out = y1;
        if (x <= -zone)
            out = y2;
        if (-zone < x && x < zone) {
            if (x > xp)
                out = y2;
            if (x < xp)
                out = y1;
            if (x == xp)
                out = yp;
        }
        return out;
    });
}

std::int32_t MoMAGAMP(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runNonlinear<TypeCode::MAGAMP, kMemorySpec>(c, id, dt, [](BlockFrame& f, double) {
        using runfile::MagampRecord;
        const double x = f.ai(0), xp = f.state<&MemoryRuntime::previousInput>();
        const double inner = f.param<&MagampRecord::innerThreshold>(), outer = f.param<&MagampRecord::outerThreshold>(),
                     y = f.param<&MagampRecord::outputY>();
        if (x > xp) // rising
            f.setAo(0, x >= outer ? y : (x <= -inner ? -y : 0.0));
        else if (x < xp) // falling
            f.setAo(0, x >= inner ? y : (x <= -outer ? -y : 0.0));
        f.setState<&MemoryRuntime::previousInput>(x);
    });
}

std::int32_t MoLINE(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runNonlinear<TypeCode::LINE, kPlainSpec>(c, id, dt, [](BlockFrame& f, double) {
        constexpr int kBreaks = 10;
        const auto xb = [&](int j) { return f.param<&runfile::LineRecord::breakInputs>(j); };
        const auto yb = [&](int j) { return f.param<&runfile::LineRecord::breakOutputs>(j); };
        const double x = f.ai(0);
        if (x <= xb(0))
            f.setAo(0, yb(0));
        // Every segment is tested: with break inputs out of order the last match wins, and an
        // empty segment (equal neighbours) never divides.
        for (int j = 1; j < kBreaks; ++j)
            if (xb(j - 1) < x && x <= xb(j))
                f.setAo(0, yb(j - 1) + (yb(j) - yb(j - 1)) * (x - xb(j - 1)) / (xb(j) - xb(j - 1)));
        if (x > xb(kBreaks - 1))
            f.setAo(0, yb(kBreaks - 1));
    });
}

} // namespace

void registerNonlinearAlgorithms(AlgorithmTable& table)
{
    table.add(TypeCode::RANGE, MoRANGE);
    table.add(TypeCode::RANGEALM, MoRANGEALM);
    table.add(TypeCode::RATIO, MoRATIO);
    table.add(TypeCode::RATIOALM, MoRATIOALM);
    table.add(TypeCode::DEAD, MoDEAD);
    table.add(TypeCode::SWITCH, MoSWITCH);
    table.add(TypeCode::GEARBL, MoGEARBL);
    table.add(TypeCode::HYLOOP, MoHYLOOP);
    table.add(TypeCode::MAGAMP, MoMAGAMP);
    table.add(TypeCode::LINE, MoLINE);
}

} // namespace dcs::controller
