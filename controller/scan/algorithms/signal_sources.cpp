// STEP, RAMP, SINSIG, SQUEWAVE, HACKLE, REFRACT, RECT, RANDOM (type codes 0 to 7): test and
// set-up signals on AO1 while the enable DI1 is exactly 1. Time counts in executions: each
// enabled execution adds dt to `elapsedTime`. The counter is counted before the computation and
// the held copy is taken only when AO1 is in range.
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/block_frame.h"

#include <cmath>

namespace dcs::controller {

namespace {

// Runtime records: counter 0, elapsedTime 8, then heldValue 16 and statusWord 24 (SINSIG: the two
// swapped, statusWord 16 and heldValue 24).
constexpr std::size_t kElapsedAt = 8;

constexpr FrameSpec sourceSpec(std::size_t statusAt, std::size_t heldAt, const char* message)
{
    FrameSpec s{0, statusAt, {heldAt}};
    s.counter = kWrapAt1000000;
    s.held = HeldCopy::WhenInRange;
    s.analogHighMessage = message;
    s.analogLowMessage = message;
    return s;
}

constexpr FrameSpec kSilentSpec = sourceSpec(24, 16, nullptr); // STEP, RAMP
constexpr FrameSpec kSourceSpec = sourceSpec(24, 16, "Overflow!!!!!!!\n");
constexpr FrameSpec kSinsigSpec = sourceSpec(16, 24, "Overflow!!!!!!!\n");

// The ten break points of REFRACT and RECT.
constexpr std::size_t kPointTimesAt = 196, kPointOutputsAt = 276;
constexpr int kPoints = 10;

double pointTime(const BlockFrame& f, int j) { return f.param<double>(kPointTimesAt + 8 * static_cast<std::size_t>(j)); }
double pointOutput(const BlockFrame& f, int j) { return f.param<double>(kPointOutputsAt + 8 * static_cast<std::size_t>(j)); }

// STEP and RAMP keep their clock bounded.
double limitClock(double t) { return t > 100000000.0 ? 10000000.0 : t; }

// Runs the frame around `compute(frame, enabled, dt)`.
template <TypeCode Code, const FrameSpec& Rules, class Compute>
std::int32_t runSource(AlgorithmContext& c, std::int32_t blockId, double dt, Compute compute)
{
    return runFrame<Code, Rules, true>(c, blockId, [&](BlockFrame& f) { compute(f, f.di(0) == 1, dt); });
}

// SQUEWAVE, HACKLE, REFRACT, RECT: while enabled `advance(t)` sets AO1 and moves the elapsed
// time t on; while disabled AO1 is 0 and the time starts again.
template <class Advance>
void timedSource(BlockFrame& f, bool enabled, Advance advance)
{
    double t = f.state<double>(kElapsedAt);
    if (enabled) {
        advance(t);
    } else {
        f.setAo(0, 0.0);
        t = 0;
    }
    f.setState(kElapsedAt, t);
}

std::int32_t MoSTEP(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runSource<TypeCode::STEP, kSilentSpec>(c, id, dt, [](BlockFrame& f, bool enabled, double dt) {
        const double stepTime = f.param<double>(196), stepValue = f.param<double>(204),
                     startValue = f.param<double>(212);
        double t = f.state<double>(kElapsedAt);
        if (enabled) {
            if (t < stepTime) {
                f.setAo(0, startValue);
                t = t + dt;
            } else {
                f.setAo(0, stepValue);
            }
        } else {
            f.setAo(0, startValue);
            t = 0;
        }
        f.setState(kElapsedAt, limitClock(t));
    });
}

std::int32_t MoRAMP(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runSource<TypeCode::RAMP, kSilentSpec>(c, id, dt, [](BlockFrame& f, bool enabled, double dt) {
        const double startTime = f.param<double>(196), rampRate = f.param<double>(204),
                     startValue = f.param<double>(212);
        double t = f.state<double>(kElapsedAt);
        if (enabled) {
            if (t < startTime) {
                f.setAo(0, startValue);
                t = t + dt;
            } else {
                // Continues from the current output, also after a hold or force.
                f.setAo(0, f.ao(0) + dt * rampRate);
            }
        } else {
            f.setAo(0, startValue);
            t = 0;
        }
        f.setState(kElapsedAt, limitClock(t));
    });
}

std::int32_t MoSINSIG(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runSource<TypeCode::SINSIG, kSinsigSpec>(c, id, dt, [](BlockFrame& f, bool enabled, double dt) {
        const double amplitude = f.param<double>(196), frequency = f.param<double>(204),
                     phase = f.param<double>(212), startTime = f.param<double>(220);
        double t = f.state<double>(kElapsedAt);
        if (enabled) {
            if (t < startTime)
                f.setAo(0, 0.0);
            else
                f.setAo(0, amplitude * std::sin((t - startTime) * frequency + phase));
        } else {
            f.setAo(0, 0.0);
            t = 0;
        }
        f.setState(kElapsedAt, t + dt);
    });
}

std::int32_t MoSQUEWAVE(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runSource<TypeCode::SQUEWAVE, kSourceSpec>(c, id, dt, [](BlockFrame& f, bool enabled, double dt) {
        const double peak = f.param<double>(196), trough = f.param<double>(204), width = f.param<double>(212);
        timedSource(f, enabled, [&](double& t) {
            if (0 <= t && t < width - dt)
                f.setAo(0, peak);
            if (width - dt <= t && t < 2 * width)
                f.setAo(0, trough);
            t = t + dt;
            if (t >= 2 * width)
                t = 0;
        });
    });
}

std::int32_t MoHACKLE(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runSource<TypeCode::HACKLE, kSourceSpec>(c, id, dt, [](BlockFrame& f, bool enabled, double dt) {
        const double peak = f.param<double>(196), trough = f.param<double>(204), width = f.param<double>(212);
        timedSource(f, enabled, [&](double& t) {
            if (0 <= t && t <= width)
                f.setAo(0, peak - (width - t) * (peak - trough) / width);
            if (t > width)
                f.setAo(0, trough);
            t = t + dt;
            if (t > width)
                t = 0;
        });
    });
}

std::int32_t MoREFRACT(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runSource<TypeCode::REFRACT, kSourceSpec>(c, id, dt, [](BlockFrame& f, bool enabled, double dt) {
        timedSource(f, enabled, [&](double& t) {
            const double t0 = pointTime(f, 0);
            // The first segment starts at 0; at t = 0 no segment applies and AO1 keeps its value.
            if (0 < t && t <= t0 && t0 != 0)
                f.setAo(0, (pointOutput(f, 0) / t0) * t);
            for (int j = 1; j < kPoints; ++j) {
                const double from = pointTime(f, j - 1), to = pointTime(f, j);
                if (from < t && t <= to) {
                    const double y0 = pointOutput(f, j - 1), y1 = pointOutput(f, j);
                    f.setAo(0, (t - from) * (y1 - y0) / (to - from) + y0);
                }
            }
            if (t <= pointTime(f, kPoints - 1))
                t = t + dt;
            else
                f.setAo(0, pointOutput(f, kPoints - 1));
        });
    });
}

std::int32_t MoRECT(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runSource<TypeCode::RECT, kSourceSpec>(c, id, dt, [](BlockFrame& f, bool enabled, double dt) {
        timedSource(f, enabled, [&](double& t) {
            if (0 < t && t < pointTime(f, 0) - dt)
                f.setAo(0, 0.0);
            // A later level wins where the intervals overlap; y0 is never output.
            for (int j = 1; j < kPoints; ++j)
                if (pointTime(f, j - 1) - dt <= t && t < pointTime(f, j))
                    f.setAo(0, pointOutput(f, j));
            if (t < pointTime(f, kPoints - 1) - dt)
                t = t + dt;
            else
                f.setAo(0, pointOutput(f, kPoints - 1));
        });
    });
}

std::int32_t MoRANDOM(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runSource<TypeCode::RANDOM, kSourceSpec>(c, id, dt, [](BlockFrame& f, bool enabled, double) {
        if (enabled) {
            const double upper = f.param<double>(196), lower = f.param<double>(204);
            const double r = f.context().nextRandom();
            f.setAo(0, (upper - lower) * r * (1.0 / 32767) + lower);
        } else {
            f.setAo(0, 0.0);
        }
    });
}

} // namespace

void registerSignalSourceAlgorithms(AlgorithmTable& table)
{
    table.add(TypeCode::STEP, MoSTEP);
    table.add(TypeCode::RAMP, MoRAMP);
    table.add(TypeCode::SINSIG, MoSINSIG);
    table.add(TypeCode::SQUEWAVE, MoSQUEWAVE);
    table.add(TypeCode::HACKLE, MoHACKLE);
    table.add(TypeCode::REFRACT, MoREFRACT);
    table.add(TypeCode::RECT, MoRECT);
    table.add(TypeCode::RANDOM, MoRANDOM);
    for (TypeCode kind : {TypeCode::STEP, TypeCode::RAMP, TypeCode::SINSIG, TypeCode::SQUEWAVE, TypeCode::HACKLE,
                          TypeCode::REFRACT, TypeCode::RECT, TypeCode::RANDOM})
        table.setStatusWordAt(kind, kind == TypeCode::SINSIG ? kSinsigSpec.statusWordAt : kSourceSpec.statusWordAt);
}

} // namespace dcs::controller
