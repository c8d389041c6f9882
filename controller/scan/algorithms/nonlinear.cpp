// RANGE, RANGEALM, RATIO, RATIOALM, DEAD, SWITCH, GEARBL, HYLOOP, MAGAMP, LINE (type codes 82 to
// 91): limiters, alarms and static and hysteresis characteristics of one analog signal.
//
// GEARBL and HYLOOP depend on their previous output. They keep it in a field of their own (the
// float64 at offset 0 of the runtime record, saved and restored with the state) rather than in the
// held copy, so that holding their output freezes what they show without stopping what they compute.
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/alarm_latch.h"
#include "controller/scan/algorithms/block_frame.h"

namespace dcs::controller {

namespace {

constexpr FrameSpec digitalSpec(std::size_t heldAt)
{
    FrameSpec s{12, 8, {heldAt}};
    s.limitedAnalog = 0;
    s.limitedDigital = 1;
    return s;
}

// Every kind of the group keeps statusWord at 8 and the counter at 12.
constexpr FrameSpec kPlainSpec{12, 8, {16}}; // RANGE, RATIO, DEAD, SWITCH, LINE
constexpr FrameSpec kRangeAlmSpec = digitalSpec(20);
constexpr FrameSpec kRatioAlmSpec = digitalSpec(32);
constexpr FrameSpec kMemorySpec{12, 8, {24}}; // GEARBL, HYLOOP, MAGAMP

constexpr std::size_t kRangeAlmLatchAt = 16;
constexpr std::size_t kRatioPreviousInputAt = 24;                         // RATIO
constexpr std::size_t kRatioAlmLatchAt = 16, kRatioAlmPreviousInputAt = 24; // RATIOALM
constexpr std::size_t kPreviousInputAt = 16;                              // GEARBL, HYLOOP, MAGAMP
constexpr std::size_t kPreviousOutputAt = 0;                              // GEARBL, HYLOOP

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
        latchedLimitAlarm(f, kRangeAlmLatchAt, f.ai(0), f.param<double>(208), f.param<double>(216),
                          f.param<double>(200));
    });
}

std::int32_t MoRATIO(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runNonlinear<TypeCode::RATIO, kPlainSpec>(c, id, dt, [](BlockFrame& f, double dt) {
        const double x = f.ai(0), rise = f.ai(1), fall = f.ai(2);
        const double xp = f.state<double>(kRatioPreviousInputAt);
        const double yp = f.state<double>(kPlainSpec.heldAt[0]);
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
        f.setState(kRatioPreviousInputAt, x);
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
    const double r = (x - f.state<double>(kRatioAlmPreviousInputAt)) / dt;
    const double high = f.param<double>(200), low = f.param<double>(208), band = f.param<double>(216);
    // The band lies on both sides of each limit: raised beyond H + B, cleared inside H - B.
    if (r >= high + band || r <= low - band) {
        f.setDo(0, 1);
        f.setState<std::int32_t>(kRatioAlmLatchAt, 1);
    } else if (f.state<std::int32_t>(kRatioAlmLatchAt) != 1) {
        f.setDo(0, 0);
        f.setState<std::int32_t>(kRatioAlmLatchAt, 0);
    } else if (!(r >= high - band || r <= low + band)) {
        f.setDo(0, 0);
        f.setState<std::int32_t>(kRatioAlmLatchAt, 0);
    }
    f.setState(kRatioAlmPreviousInputAt, x);
    return f.finish(kRatioAlmSpec);
}

std::int32_t MoDEAD(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runNonlinear<TypeCode::DEAD, kPlainSpec>(c, id, dt, [](BlockFrame& f, double) {
        const double x = f.ai(0), slope = f.param<double>(200), low = f.param<double>(208),
                     high = f.param<double>(216);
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
        const double x = f.ai(0), y = f.param<double>(208);
        const double t = f.param<double>(200) + f.param<double>(216);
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
    const double y = compute(f, x, f.state<double>(kPreviousInputAt), f.state<double>(kPreviousOutputAt));
    f.setAo(0, y);
    f.setState(kPreviousOutputAt, y);
    f.setState(kPreviousInputAt, x);
    f.countExecution(kMemorySpec);
    return f.finish(kMemorySpec);
}

std::int32_t MoGEARBL(AlgorithmContext& c, std::int32_t id, double)
{
    return withPreviousOutput<TypeCode::GEARBL>(c, id, [](BlockFrame& f, double x, double xp, double yp) {
        const double gap = f.param<double>(200), y = f.param<double>(208);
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
        const double zone = f.param<double>(200), y1 = f.param<double>(208), y2 = f.param<double>(216);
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
        const double x = f.ai(0), xp = f.state<double>(kPreviousInputAt);
        const double inner = f.param<double>(200), outer = f.param<double>(208), y = f.param<double>(216);
        if (x > xp) // rising
            f.setAo(0, x >= outer ? y : (x <= -inner ? -y : 0.0));
        else if (x < xp) // falling
            f.setAo(0, x >= inner ? y : (x <= -outer ? -y : 0.0));
        f.setState(kPreviousInputAt, x);
    });
}

std::int32_t MoLINE(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runNonlinear<TypeCode::LINE, kPlainSpec>(c, id, dt, [](BlockFrame& f, double) {
        constexpr int kBreaks = 10;
        const auto xb = [&](int j) { return f.param<double>(200 + 8 * static_cast<std::size_t>(j)); };
        const auto yb = [&](int j) { return f.param<double>(280 + 8 * static_cast<std::size_t>(j)); };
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
    for (TypeCode kind : {TypeCode::RANGE, TypeCode::RANGEALM, TypeCode::RATIO, TypeCode::RATIOALM, TypeCode::DEAD,
                          TypeCode::SWITCH, TypeCode::GEARBL, TypeCode::HYLOOP, TypeCode::MAGAMP, TypeCode::LINE})
        table.setStatusWordAt(kind, 8);
}

} // namespace dcs::controller
