// Dynamic blocks: pure delay DELAY (75), integrator INTEG (76), differentiating lag DIFF (77),
// continuous transfer function CTF1 (78), n-fold lag CTF2 (79) and discrete transfer function
// DTF (80). Each has one analog input and one analog output.
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/control_block_steps.h"

#include <algorithm>
#include <cmath>

namespace dcs::controller {

namespace {

// Room of the state arrays: delay line samples and transfer-function orders.
constexpr int kDelaySamples = 120;
constexpr int kMaxOrder = 20;

// A count from a run record kept within 0..limit (the state arrays it indexes end there).
int clampCount(std::int32_t n, int limit) { return std::clamp<std::int32_t>(n, 0, limit); }

// Element i of a float64 array at `at` in the runtime record.
double element(BlockFrame& f, std::size_t at, int i) { return f.state<double>(at + 8 * static_cast<std::size_t>(i)); }
void setElement(BlockFrame& f, std::size_t at, int i, double v) { f.setState(at + 8 * static_cast<std::size_t>(i), v); }

// ---- DELAY ----

std::int32_t MoDELAY(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    constexpr std::size_t kLine = 24;
    static const FrameSpec s{12, 8, {16}};
    static const ParamOffsets<1> p(TypeCode::DELAY, {200});
    BlockFrame f(c, TypeCode::DELAY, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);

    // N executions of delay, within the line (a negative or NaN time delays nothing).
    const double executions = paramAt<double>(f, p[0]) / dt;
    const int n = executions >= kDelaySamples - 1 ? kDelaySamples - 1
                  : executions > 0                ? static_cast<int>(executions)
                                                  : 0;
    for (int i = n; i >= 1; --i)
        setElement(f, kLine, i, element(f, kLine, i - 1));
    setElement(f, kLine, 0, f.ai(0));
    f.setAo(0, element(f, kLine, n));
    f.countExecution(s);
    return f.finish(s);
}

// ---- INTEG ----

std::int32_t MoINTEG(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    constexpr std::size_t kElapsed = 0, kIntegral = 8;
    static const FrameSpec s{28, 24, {32}};
    static const ParamOffsets<2> p(TypeCode::INTEG, {200, 208});
    BlockFrame f(c, TypeCode::INTEG, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    f.setState(kElapsed, f.state<double>(kElapsed) + dt);
    const double integral = f.state<double>(kIntegral) + dt * f.ai(0);
    f.setState(kIntegral, integral);
    f.setAo(0, integral * paramAt<double>(f, p[0]) + paramAt<double>(f, p[1]));
    f.countExecution(s);
    return f.finish(s);
}

// ---- DIFF ----

std::int32_t MoDIFF(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    constexpr std::size_t kLag = 16;
    static const FrameSpec s{28, 24, {8}};
    static const ParamOffsets<2> p(TypeCode::DIFF, {200, 208});
    BlockFrame f(c, TypeCode::DIFF, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    const double T = paramAt<double>(f, p[0]);
    if (T == 0)
        return -3;
    const double gain = paramAt<double>(f, p[1]) / T;
    const double a = std::exp(-dt / T);
    const double lag = a * f.state<double>(kLag) + (1 - a) * gain * f.ai(0);
    f.setState(kLag, lag);
    f.setAo(0, gain * f.ai(0) + lag);
    f.countExecution(s);
    return f.finish(s);
}

// ---- CTF1: K (d + (b0 s^(n-1) + ... + b(n-1)) / (s^n + a0 s^(n-1) + ... + a(n-1))) ----

std::int32_t MoCTF1(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    constexpr std::size_t kState = 16, kNext = 176, kPreviousInput = 336;
    static const FrameSpec s{344, 8, {352}};
    // K, a0, b0, initialOutput, d, order.
    static const ParamOffsets<6> p(TypeCode::CTF1, {200, 208, 368, 528, 536, 544});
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
    const int n = clampCount(paramAt<std::int32_t>(f, p[5]), kMaxOrder);
    if (counter == 1) {
        for (int i = 0; i < n; ++i) {
            setElement(f, kState, i, 0.0);
            setElement(f, kNext, i, 0.0);
        }
        f.setState(kPreviousInput, 0.0);
    }
    const double d = paramAt<double>(f, p[4]);
    const double u = f.state<double>(kPreviousInput);
    const std::size_t aAt = p[1], bAt = p[2];
    auto a = [&](int i) { return paramAt<double>(f, aAt + 8 * static_cast<std::size_t>(i)); };
    auto b = [&](int i) { return paramAt<double>(f, bAt + 8 * static_cast<std::size_t>(i)); };
    auto x = [&](int i) { return element(f, kState, i); };
    double next[kMaxOrder];
    if (n >= 2) {
        next[0] = (1 - dt * a(0)) * x(0) + ((b(0) - d * a(0)) * u + x(1)) * dt;
        for (int i = 1; i <= n - 2; ++i)
            next[i] = (b(i) - d * a(i)) * u * dt + (dt * x(i + 1) + x(i)) - x(0) * a(i) * dt;
    }
    if (n >= 1)
        next[n - 1] = (x(n - 1) - x(0) * a(n - 1) * dt) + (b(n - 1) - d * a(n - 1)) * u * dt;
    for (int i = 0; i < n; ++i) {
        setElement(f, kNext, i, next[i]);
        setElement(f, kState, i, next[i]);
    }
    f.setState(kPreviousInput, f.ai(0));
    const double first = n >= 1 ? next[0] : 0.0;
    f.setAo(0, (d * f.ai(0) + first) * paramAt<double>(f, p[0]) + paramAt<double>(f, p[3]));
    f.countExecution(s);
    return f.finish(s);
}

// ---- CTF2: K / (T s + 1)^n ----

std::int32_t MoCTF2(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    constexpr std::size_t kStage = 24; // s1..s20
    static const FrameSpec s{184, 8, {192}};
    // K, T, order, initialOutput.
    static const ParamOffsets<4> p(TypeCode::CTF2, {200, 208, 216, 220});
    BlockFrame f(c, TypeCode::CTF2, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    f.countExecution(s);
    const int n = clampCount(paramAt<std::int32_t>(f, p[2]), kMaxOrder);
    const double a = std::exp(-dt / paramAt<double>(f, p[1]));
    double previous = paramAt<double>(f, p[0]) * f.ai(0);
    for (int i = 0; i < n; ++i) {
        previous = a * element(f, kStage, i) + (1 - a) * previous;
        setElement(f, kStage, i, previous);
    }
    f.setAo(0, previous + paramAt<double>(f, p[3]));
    return f.finish(s);
}

// ---- DTF: y(k) = K (b0 u(k) + N1 u(k-1) + ...) - D0 y(k-1) - D1 y(k-2) - ... ----

std::int32_t MoDTF(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    // Scan time since the histories were cleared, in the bytes in front of the status word.
    constexpr std::size_t kScanTime = 0, kY = 16, kU = 176, kSampleClock = 336;
    static const FrameSpec s{344, 8, {352}};
    // initialOutput, b0, denominatorCount, numeratorCount, K, sampleTime, D0, N0.
    static const ParamOffsets<8> p(TypeCode::DTF, {200, 208, 216, 220, 224, 232, 240, 400});
    BlockFrame f(c, TypeCode::DTF, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    const std::int32_t counter = f.counter(s);
    if (counter == 0) {
        f.setCounter(s, 1);
        return 2;
    }
    const double initialOutput = paramAt<double>(f, p[0]);
    const int na = clampCount(paramAt<std::int32_t>(f, p[2]), kMaxOrder);
    const int nb = clampCount(paramAt<std::int32_t>(f, p[3]), kMaxOrder);
    if (counter == 1) {
        for (int i = 0; i < na; ++i)
            setElement(f, kY, i, 0.0);
        for (int i = 0; i < nb; ++i)
            setElement(f, kU, i, 0.0);
        f.setState(kSampleClock, 0.0);
        f.setState(kScanTime, 0.0);
        if (paramAt<double>(f, p[5]) < 2 * dt) {
            f.setAo(0, initialOutput);
            return -2;
        }
    } else {
        f.setState(kScanTime, f.state<double>(kScanTime) + dt);
    }
    // A sample every sampleTime seconds of scan time, the first in the execution after clearing.
    if (f.state<double>(kScanTime) < f.state<double>(kSampleClock)) {
        f.setAo(0, initialOutput + element(f, kY, 0));
        return 3;
    }
    f.setState(kSampleClock, f.state<double>(kSampleClock) + paramAt<double>(f, p[5]));
    const double ai = f.ai(0);
    auto D = [&](int j) { return paramAt<double>(f, p[6] + 8 * static_cast<std::size_t>(j)); };
    auto N = [&](int j) { return paramAt<double>(f, p[7] + 8 * static_cast<std::size_t>(j)); };
    double y = paramAt<double>(f, p[1]) * ai;
    for (int j = 1; j < nb; ++j)
        y = y + N(j) * element(f, kU, j);
    y = paramAt<double>(f, p[4]) * y;
    for (int j = 0; j < na; ++j)
        y = y - D(j) * element(f, kY, j);
    if (na > 0) {
        for (int j = na - 1; j >= 1; --j)
            setElement(f, kY, j, element(f, kY, j - 1));
        setElement(f, kY, 0, y);
    }
    if (nb > 0) {
        for (int j = nb - 1; j >= 1; --j)
            setElement(f, kU, j, element(f, kU, j - 1));
        setElement(f, kU, 0, ai);
    }
    f.setAo(0, y + initialOutput);
    f.countExecution(s);
    return f.finish(s);
}

} // namespace

void registerDynamicAlgorithms(AlgorithmTable& table)
{
    // Where each kind's runtime record keeps its `statusWord`.
    constexpr std::size_t kDelayStatusWord = 8, kIntegStatusWord = 24, kDiffStatusWord = 24, kCtf1StatusWord = 8,
                          kCtf2StatusWord = 8, kDtfStatusWord = 8;
    table.add(TypeCode::DELAY, MoDELAY);
    table.add(TypeCode::INTEG, MoINTEG);
    table.add(TypeCode::DIFF, MoDIFF);
    table.add(TypeCode::CTF1, MoCTF1);
    table.add(TypeCode::CTF2, MoCTF2);
    table.add(TypeCode::DTF, MoDTF);
    table.setStatusWordAt(TypeCode::DELAY, kDelayStatusWord);
    table.setStatusWordAt(TypeCode::INTEG, kIntegStatusWord);
    table.setStatusWordAt(TypeCode::DIFF, kDiffStatusWord);
    table.setStatusWordAt(TypeCode::CTF1, kCtf1StatusWord);
    table.setStatusWordAt(TypeCode::CTF2, kCtf2StatusWord);
    table.setStatusWordAt(TypeCode::DTF, kDtfStatusWord);
}

} // namespace dcs::controller
