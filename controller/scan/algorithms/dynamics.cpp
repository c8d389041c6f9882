// Dynamic blocks: pure delay DELAY (75), integrator INTEG (76), differentiator with lag DIFF (77),
// continuous transfer function CTF1 (78), n-fold lag CTF2 (79) and discrete transfer function
// DTF (80). Each has one analog input and one analog output.
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/control_block_steps.h"
#include "runfile/analog_records.h"
#include "runfile/analog_runtime.h"
#include "runfile/logic_records.h"
#include "runfile/logic_runtime.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace dcs::controller {

namespace {

using runfile::Ctf1Record;
using runfile::Ctf1Runtime;
using runfile::Ctf2Record;
using runfile::Ctf2Runtime;
using runfile::DtfRecord;
using runfile::DtfRuntime;

// Room of the state arrays: delay line samples and transfer-function orders.
constexpr int kDelaySamples = static_cast<int>(std::tuple_size_v<decltype(runfile::DelayRuntime::line)>);
constexpr int kMaxOrder = static_cast<int>(std::tuple_size_v<decltype(Ctf1Runtime::states)>);

// A count from a run record kept within 0..limit (the state arrays it indexes end there).
int clampCount(std::int32_t n, int limit) { return std::clamp<std::int32_t>(n, 0, limit); }

// The frame description of a kind whose runtime record names its counter, status word and held value.
template <class Runtime>
constexpr FrameSpec dynamicSpec()
{
    return FrameSpec{memberAt<&Runtime::executionCounter>, memberAt<&Runtime::statusWord>,
                     {memberAt<&Runtime::heldValue>}};
}

// ---- DELAY ----

std::int32_t MoDELAY(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    using runfile::DelayRuntime;
    static constexpr FrameSpec s = dynamicSpec<DelayRuntime>();
    BlockFrame f(c, TypeCode::DELAY, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);

    // N executions of delay, within the line (a negative or NaN time delays nothing).
    const double executions = f.param<&runfile::DelayRecord::delayTime>() / dt;
    const int n = executions >= kDelaySamples - 1 ? kDelaySamples - 1
                  : executions > 0                ? static_cast<int>(executions)
                                                  : 0;
    for (int i = n; i >= 1; --i)
        f.setState<&DelayRuntime::line>(i, f.state<&DelayRuntime::line>(i - 1));
    f.setState<&DelayRuntime::line>(0, f.ai(0));
    f.setAo(0, f.state<&DelayRuntime::line>(n));
    f.countExecution(s);
    return f.finish(s);
}

// ---- INTEG ----

std::int32_t MoINTEG(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    using runfile::IntegRecord;
    using runfile::IntegRuntime;
    static constexpr FrameSpec s = dynamicSpec<IntegRuntime>();
    BlockFrame f(c, TypeCode::INTEG, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    f.setState<&IntegRuntime::elapsed>(f.state<&IntegRuntime::elapsed>() + dt);
    const double integral = f.state<&IntegRuntime::integral>() + dt * f.ai(0);
    f.setState<&IntegRuntime::integral>(integral);
    f.setAo(0, integral * f.param<&IntegRecord::K>() + f.param<&IntegRecord::initialOutput>());
    f.countExecution(s);
    return f.finish(s);
}

// ---- DIFF ----

std::int32_t MoDIFF(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    using runfile::DiffRecord;
    using runfile::DiffRuntime;
    static constexpr FrameSpec s = dynamicSpec<DiffRuntime>();
    BlockFrame f(c, TypeCode::DIFF, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    const double T = f.param<&DiffRecord::T>();
    if (T == 0)
        return -3;
    const double gain = f.param<&DiffRecord::K>() / T;
    const double a = std::exp(-dt / T);
    const double lag = a * f.state<&DiffRuntime::lag>() + (1 - a) * gain * f.ai(0);
    f.setState<&DiffRuntime::lag>(lag);
    // K s / (T s + 1): the input through K/T less its lag, so that a constant input gives 0.
    f.setAo(0, gain * f.ai(0) - lag);
    f.countExecution(s);
    return f.finish(s);
}

// ---- CTF1: K (d + (b0 s^(n-1) + ... + b(n-1)) / (s^n + a0 s^(n-1) + ... + a(n-1))) ----

std::int32_t MoCTF1(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    static constexpr FrameSpec s = dynamicSpec<Ctf1Runtime>();
    BlockFrame f(c, TypeCode::CTF1, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    const std::int32_t counter = f.counter(s);
    if (counter == 0) {
        f.setCounter(s, 1);
        return 2;
    }
    // Orders beyond the state arrays are cut to them; order 0 has no state at all.
    const int n = clampCount(f.param<&Ctf1Record::order>(), kMaxOrder);
    if (counter == 1) {
        for (int i = 0; i < n; ++i) {
            f.setState<&Ctf1Runtime::states>(i, 0.0);
            f.setState<&Ctf1Runtime::nextStates>(i, 0.0);
        }
        f.setState<&Ctf1Runtime::previousInput>(0.0);
    }
    const double d = f.param<&Ctf1Record::d>();
    const double u = f.state<&Ctf1Runtime::previousInput>();
    auto a = [&](int i) { return f.param<&Ctf1Record::denominator>(i); };
    auto b = [&](int i) { return f.param<&Ctf1Record::numerator>(i); };
    auto x = [&](int i) { return f.state<&Ctf1Runtime::states>(i); };
    double next[kMaxOrder];
    if (n >= 2) {
        next[0] = (1 - dt * a(0)) * x(0) + ((b(0) - d * a(0)) * u + x(1)) * dt;
        for (int i = 1; i <= n - 2; ++i)
            next[i] = (b(i) - d * a(i)) * u * dt + (dt * x(i + 1) + x(i)) - x(0) * a(i) * dt;
    }
    if (n >= 1)
        next[n - 1] = (x(n - 1) - x(0) * a(n - 1) * dt) + (b(n - 1) - d * a(n - 1)) * u * dt;
    for (int i = 0; i < n; ++i) {
        f.setState<&Ctf1Runtime::nextStates>(i, next[i]);
        f.setState<&Ctf1Runtime::states>(i, next[i]);
    }
    f.setState<&Ctf1Runtime::previousInput>(f.ai(0));
    const double first = n >= 1 ? next[0] : 0.0;
    f.setAo(0, (d * f.ai(0) + first) * f.param<&Ctf1Record::K>() + f.param<&Ctf1Record::initialOutput>());
    f.countExecution(s);
    return f.finish(s);
}

// ---- CTF2: K / (T s + 1)^n ----

std::int32_t MoCTF2(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    static constexpr FrameSpec s = dynamicSpec<Ctf2Runtime>();
    BlockFrame f(c, TypeCode::CTF2, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    f.countExecution(s);
    const int n = clampCount(f.param<&Ctf2Record::order>(), kMaxOrder);
    const double a = std::exp(-dt / f.param<&Ctf2Record::T>());
    double previous = f.param<&Ctf2Record::K>() * f.ai(0);
    for (int i = 0; i < n; ++i) {
        previous = a * f.state<&Ctf2Runtime::stages>(i) + (1 - a) * previous;
        f.setState<&Ctf2Runtime::stages>(i, previous);
    }
    f.setAo(0, previous + f.param<&Ctf2Record::initialOutput>());
    return f.finish(s);
}

// ---- DTF: y(k) = K (b0 u(k) + N0 u(k-1) + N1 u(k-2) + ...) - D0 y(k-1) - D1 y(k-2) - ... ----

std::int32_t MoDTF(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    static constexpr FrameSpec s = dynamicSpec<DtfRuntime>();
    BlockFrame f(c, TypeCode::DTF, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    const std::int32_t counter = f.counter(s);
    if (counter == 0) {
        f.setCounter(s, 1);
        return 2;
    }
    const double initialOutput = f.param<&DtfRecord::initialOutput>();
    const int na = clampCount(f.param<&DtfRecord::denominatorCount>(), kMaxOrder);
    const int nb = clampCount(f.param<&DtfRecord::numeratorCount>(), kMaxOrder);
    const auto y = [&](int j) { return f.state<&DtfRuntime::outputs>(j); };
    const auto u = [&](int j) { return f.state<&DtfRuntime::inputs>(j); };
    if (counter == 1) {
        // Element 0 of the output history holds the latest sample also without denominator.
        for (int i = 0; i < std::max(na, 1); ++i)
            f.setState<&DtfRuntime::outputs>(i, 0.0);
        for (int i = 0; i < nb; ++i)
            f.setState<&DtfRuntime::inputs>(i, 0.0);
        f.setState<&DtfRuntime::sampleClock>(0.0);
        f.setState<&DtfRuntime::scanTime>(0.0);
        if (f.param<&DtfRecord::sampleTime>() < 2 * dt) {
            f.setAo(0, initialOutput);
            return -2;
        }
    } else {
        // A state without the scan time (saved before it was kept: 0 there) has its sample clock
        // more than a sample time ahead; the next sample then comes one sample time after the last.
        const double scanTime = f.state<&DtfRuntime::scanTime>() + dt;
        const double lastSample = f.state<&DtfRuntime::sampleClock>() - f.param<&DtfRecord::sampleTime>();
        f.setState<&DtfRuntime::scanTime>(std::max(scanTime, lastSample));
    }
    // A sample every sampleTime seconds of scan time, the first in the execution after clearing.
    // Between samples the output keeps the latest sample, held, forced and range checked as in a
    // sampling execution.
    if (f.state<&DtfRuntime::scanTime>() < f.state<&DtfRuntime::sampleClock>()) {
        f.setAo(0, initialOutput + y(0));
        const std::int32_t result = f.finish(s);
        return result != 0 ? result : 3;
    }
    f.setState<&DtfRuntime::sampleClock>(f.state<&DtfRuntime::sampleClock>() + f.param<&DtfRecord::sampleTime>());
    const double ai = f.ai(0);
    auto D = [&](int j) { return f.param<&DtfRecord::denominator>(j); };
    auto N = [&](int j) { return f.param<&DtfRecord::numerator>(j); };
    // N_j = b(j+1)/a0 weighs the input j + 1 samples back, which uHistory_j holds: every one of
    // the nb terms counts, the first (b1 z^-1) included.
    double out = f.param<&DtfRecord::b0>() * ai;
    for (int j = 0; j < nb; ++j)
        out = out + N(j) * u(j);
    out = f.param<&DtfRecord::K>() * out;
    for (int j = 0; j < na; ++j)
        out = out - D(j) * y(j);
    for (int j = na - 1; j >= 1; --j)
        f.setState<&DtfRuntime::outputs>(j, y(j - 1));
    f.setState<&DtfRuntime::outputs>(0, out);
    if (nb > 0) {
        for (int j = nb - 1; j >= 1; --j)
            f.setState<&DtfRuntime::inputs>(j, u(j - 1));
        f.setState<&DtfRuntime::inputs>(0, ai);
    }
    f.setAo(0, out + initialOutput);
    f.countExecution(s);
    return f.finish(s);
}

} // namespace

void registerDynamicAlgorithms(AlgorithmTable& table)
{
    table.add(TypeCode::DELAY, MoDELAY);
    table.add(TypeCode::INTEG, MoINTEG);
    table.add(TypeCode::DIFF, MoDIFF);
    table.add(TypeCode::CTF1, MoCTF1);
    table.add(TypeCode::CTF2, MoCTF2);
    table.add(TypeCode::DTF, MoDTF);
}

} // namespace dcs::controller
