// ADD, SUB, MULT, DIV, SQRT, ABS, EXP, POWER, NL, SIN, ASIN, MATHS (type codes 8 to 19): one
// analog output computed from the analog inputs, in the common frame with the held copy taken
// only when the output is in range.
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/block_frame.h"

#include <algorithm>
#include <cmath>

namespace dcs::controller {

namespace {

constexpr FrameSpec arithmeticSpec(std::size_t counterAt, std::size_t statusAt, std::size_t heldAt,
                                   const char* message = "Overflow!!!!!!!\n",
                                   CounterRule counter = kWrapAt10000)
{
    FrameSpec s{counterAt, statusAt, {heldAt}};
    s.counter = counter;
    s.held = HeldCopy::WhenInRange;
    s.analogHighMessage = message;
    s.analogLowMessage = message;
    return s;
}

// Runtime record layouts: ADD; SUB and MULT; DIV; the one-input kinds.
constexpr FrameSpec kAddSpec = arithmeticSpec(0, 16, 24, "Overflow in ADD %d!!!!!!!\n", kWrapAbove10000);
constexpr FrameSpec kTwoInputSpec = arithmeticSpec(20, 16, 8);
constexpr FrameSpec kDivSpec = arithmeticSpec(24, 8, 16);
constexpr FrameSpec kOneInputSpec = arithmeticSpec(20, 16, 8);
constexpr FrameSpec kExpSpec = arithmeticSpec(20, 16, 8, "Overflow in EXP %d!!!!!!!\n");
constexpr FrameSpec kPowerSpec = arithmeticSpec(20, 16, 8, "Overflow in POWER %d!!!!!!!\n");
constexpr FrameSpec kNlSpec = arithmeticSpec(20, 16, 8, "Overflow in NL %d!!!!!!!\n");
constexpr FrameSpec kMathsSpec = arithmeticSpec(20, 16, 8, "Overflow in MATHS %d!!!!!!!\n");

constexpr std::int32_t kAdd = 8, kSub = 9, kMult = 10, kDiv = 11, kSqrt = 12, kAbs = 13, kExp = 14, kPower = 15,
                       kNl = 16, kSin = 17, kAsin = 18, kMaths = 19;

std::int32_t moAdd(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<kAdd, kAddSpec>(c, id, [](BlockFrame& f) {
        f.setAo(0, f.param<double>(248) * f.ai(3) + f.param<double>(240) * f.ai(2) +
                       f.param<double>(232) * f.ai(1) + f.param<double>(224) * f.ai(0));
    });
}

std::int32_t moSub(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<kSub, kTwoInputSpec>(c, id, [](BlockFrame& f) {
        f.setAo(0, f.param<double>(208) * f.ai(0) - f.param<double>(216) * f.ai(1));
    });
}

std::int32_t moMult(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<kMult, kTwoInputSpec>(c, id, [](BlockFrame& f) {
        f.setAo(0, (f.param<double>(216) * f.ai(1)) * (f.param<double>(208) * f.ai(0)) + f.param<double>(224));
    });
}

std::int32_t moDiv(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<kDiv, kDivSpec>(c, id, [](BlockFrame& f) {
        // The held value doubles as the memory of the last output.
        f.setState(16, f.ao(0));
        if (std::fabs(f.ai(1)) <= 1e-15)
            f.setAo(0, f.state<double>(16));
        else
            f.setAo(0, (f.param<double>(208) * f.ai(0)) / (f.param<double>(216) * f.ai(1)) + f.param<double>(224));
    });
}

std::int32_t moSqrt(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<kSqrt, kOneInputSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0);
        // Written so that a NaN input gives 0 as well.
        if (!(x >= f.param<double>(200)) || !(x >= 0))
            f.setAo(0, 0.0);
        else
            f.setAo(0, std::sqrt(x) * f.param<double>(208) + f.param<double>(216));
    });
}

std::int32_t moAbs(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<kAbs, kOneInputSpec>(c, id, [](BlockFrame& f) {
        f.setAo(0, std::fabs(f.ai(0)) * f.param<double>(200) + f.param<double>(208));
    });
}

std::int32_t moExp(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<kExp, kExpSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0), a = f.param<double>(200), k = f.param<double>(208), bias = f.param<double>(216);
        f.setAo(0, x == 0 && a == 0 ? bias + k : std::pow(a, x) * k + bias);
    });
}

std::int32_t moPower(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<kPower, kPowerSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0), a = f.param<double>(200), k = f.param<double>(208), bias = f.param<double>(216);
        f.setAo(0, x == 0 && a == 0 ? bias + k : std::pow(x, a) * k + bias);
    });
}

std::int32_t moNl(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<kNl, kNlSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0), a = f.param<double>(200);
        if (std::fabs(x) > 1e-15 && std::fabs(a) > 1e-15 && x > 0)
            f.setAo(0, (f.param<double>(208) * std::log(x)) / std::log(a) + f.param<double>(216));
        else
            f.setAo(0, 0.0);
    });
}

std::int32_t moSin(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<kSin, kOneInputSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0);
        double s;
        switch (f.param<std::int32_t>(200)) {
        case 0: s = std::sin(x); break;
        case 1: s = std::cos(x); break;
        case 2: s = std::tan(x); break;
        default: return; // the output stays as it was
        }
        f.setAo(0, s * f.param<double>(204) + f.param<double>(212));
    });
}

std::int32_t moAsin(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<kAsin, kOneInputSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0);
        const double limited = x > 1 ? 1.0 : (x < -1 ? -1.0 : x);
        double s;
        switch (f.param<std::int32_t>(200)) {
        case 0: s = std::asin(limited); break;
        case 1: s = std::acos(limited); break;
        case 2: s = std::atan(x); break;
        default: return;
        }
        f.setAo(0, s * f.param<double>(204) + f.param<double>(212));
    });
}

std::int32_t moMaths(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<kMaths, kMathsSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0);
        double sum = 0;
        for (int p = 0; p <= 5; ++p)
            sum += f.param<double>(200 + 8 * static_cast<std::size_t>(p)) * std::pow(x, p);
        f.setAo(0, sum);
    });
}

} // namespace

void registerArithmeticAlgorithms(AlgorithmTable& table)
{
    table.add(kAdd, moAdd);
    table.add(kSub, moSub);
    table.add(kMult, moMult);
    table.add(kDiv, moDiv);
    table.add(kSqrt, moSqrt);
    table.add(kAbs, moAbs);
    table.add(kExp, moExp);
    table.add(kPower, moPower);
    table.add(kNl, moNl);
    table.add(kSin, moSin);
    table.add(kAsin, moAsin);
    table.add(kMaths, moMaths);
    for (std::int32_t code = kAdd; code <= kMaths; ++code)
        table.setStatusWordAt(code, code == kDiv ? kDivSpec.statusWordAt : kOneInputSpec.statusWordAt);
}

} // namespace dcs::controller
