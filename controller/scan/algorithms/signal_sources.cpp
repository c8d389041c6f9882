// STEP, RAMP, SINSIG, SQUEWAVE, HACKLE, REFRACT, RECT, RANDOM (type codes 0 to 7): test and
// set-up signals on AO1 while the enable DI1 is exactly 1. Time counts in executions: each
// enabled execution adds dt to `elapsedTime`. The counter is counted before the computation and
// the held copy is taken only when AO1 is in range.
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/block_frame.h"
#include "runfile/source_time_records.h"
#include "runfile/source_time_runtime.h"

#include <cmath>

namespace dcs::controller {

namespace {

using runfile::PointListRecord;
using runfile::RandomRecord;
using runfile::SinsigRecord;
using runfile::SinsigRuntime;
using runfile::SourceRuntime;
using runfile::WaveRecord;

// SINSIG keeps its elapsed time where the other kinds do.
static_assert(memberAt<&SourceRuntime::elapsedTime> == memberAt<&SinsigRuntime::elapsedTime>);

template <class Runtime>
constexpr FrameSpec sourceSpec(const char* message)
{
    FrameSpec s{memberAt<&Runtime::executionCounter>, memberAt<&Runtime::statusWord>,
                {memberAt<&Runtime::heldValue>}};
    s.counter = kWrapAt1000000;
    s.held = HeldCopy::WhenInRange;
    s.analogHighMessage = message;
    s.analogLowMessage = message;
    return s;
}

constexpr FrameSpec kSilentSpec = sourceSpec<SourceRuntime>(nullptr); // STEP, RAMP
constexpr FrameSpec kSourceSpec = sourceSpec<SourceRuntime>("Overflow!!!!!!!\n");
constexpr FrameSpec kSinsigSpec = sourceSpec<SinsigRuntime>("Overflow!!!!!!!\n");

// The ten break points of REFRACT and RECT.
constexpr int kPoints = 10;

double pointTime(const BlockFrame& f, int j) { return f.param<&PointListRecord::pointTimes>(j); }
double pointOutput(const BlockFrame& f, int j) { return f.param<&PointListRecord::pointOutputs>(j); }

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
    double t = f.state<&SourceRuntime::elapsedTime>();
    if (enabled) {
        advance(t);
    } else {
        f.setAo(0, 0.0);
        t = 0;
    }
    f.setState<&SourceRuntime::elapsedTime>(t);
}

std::int32_t MoSTEP(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runSource<TypeCode::STEP, kSilentSpec>(c, id, dt, [](BlockFrame& f, bool enabled, double dt) {
        const double stepTime = f.param<&runfile::StepRecord::stepTime>(),
                     stepValue = f.param<&runfile::StepRecord::stepValue>(),
                     startValue = f.param<&runfile::StepRecord::startValue>();
        double t = f.state<&SourceRuntime::elapsedTime>();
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
        f.setState<&SourceRuntime::elapsedTime>(limitClock(t));
    });
}

std::int32_t MoRAMP(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runSource<TypeCode::RAMP, kSilentSpec>(c, id, dt, [](BlockFrame& f, bool enabled, double dt) {
        const double startTime = f.param<&runfile::RampRecord::startTime>(),
                     rampRate = f.param<&runfile::RampRecord::rampRate>(),
                     startValue = f.param<&runfile::RampRecord::startValue>();
        double t = f.state<&SourceRuntime::elapsedTime>();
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
        f.setState<&SourceRuntime::elapsedTime>(limitClock(t));
    });
}

std::int32_t MoSINSIG(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runSource<TypeCode::SINSIG, kSinsigSpec>(c, id, dt, [](BlockFrame& f, bool enabled, double dt) {
        const double amplitude = f.param<&SinsigRecord::amplitude>(), frequency = f.param<&SinsigRecord::frequency>(),
                     phase = f.param<&SinsigRecord::phase>(), startTime = f.param<&SinsigRecord::startTime>();
        double t = f.state<&SinsigRuntime::elapsedTime>();
        if (enabled) {
            if (t < startTime)
                f.setAo(0, 0.0);
            else
                f.setAo(0, amplitude * std::sin((t - startTime) * frequency + phase));
        } else {
            f.setAo(0, 0.0);
            t = 0;
        }
        f.setState<&SinsigRuntime::elapsedTime>(t + dt);
    });
}

std::int32_t MoSQUEWAVE(AlgorithmContext& c, std::int32_t id, double dt)
{
    return runSource<TypeCode::SQUEWAVE, kSourceSpec>(c, id, dt, [](BlockFrame& f, bool enabled, double dt) {
        const double peak = f.param<&WaveRecord::peak>(), trough = f.param<&WaveRecord::trough>(),
                     width = f.param<&WaveRecord::width>();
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
        const double peak = f.param<&WaveRecord::peak>(), trough = f.param<&WaveRecord::trough>(),
                     width = f.param<&WaveRecord::width>();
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
            const double upper = f.param<&RandomRecord::upperLimit>(), lower = f.param<&RandomRecord::lowerLimit>();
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
}

} // namespace dcs::controller
