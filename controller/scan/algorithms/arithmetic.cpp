// ADD, SUB, MULT, DIV, SQRT, ABS, EXP, POWER, NL, SIN, ASIN, MATHS (type codes 8 to 19): one
// analog output computed from the analog inputs, in the common frame with the held copy taken
// only when the output is in range.
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/block_frame.h"

#include <algorithm>
#include <cmath>

namespace dcs::controller {

namespace {

// Fills in what the kinds of this file share; the arguments are byte offsets into the runtime
// record. It is constexpr because the specs are passed to runFrame as template arguments.
constexpr FrameSpec arithmeticSpec(std::size_t counterAt, std::size_t statusAt, std::size_t heldAt,
                                   const char* message = "Overflow!!!!!!!\n",
                                   CounterRule counter = kWrapAt10000)
{
    FrameSpec s{counterAt, statusAt, {heldAt}};
    s.counter = counter;
    s.held = HeldCopy::WhenInRange;
    // One text serves both limits, so the trace line does not tell which of them was crossed.
    s.analogHighMessage = message;
    s.analogLowMessage = message;
    return s;
}

// Runtime record layouts: ADD; SUB and MULT; DIV; the one-input kinds.
constexpr FrameSpec kAddSpec = arithmeticSpec(0, 16, 24, "Overflow in ADD %d!!!!!!!\n", kWrapAbove10000);
constexpr FrameSpec kTwoInputSpec = arithmeticSpec(20, 16, 8);
// The held offset 16 is also written as a literal in MoDIV, so the two must change together.
constexpr FrameSpec kDivSpec = arithmeticSpec(24, 8, 16);
constexpr FrameSpec kOneInputSpec = arithmeticSpec(20, 16, 8);
constexpr FrameSpec kExpSpec = arithmeticSpec(20, 16, 8, "Overflow in EXP %d!!!!!!!\n");
constexpr FrameSpec kPowerSpec = arithmeticSpec(20, 16, 8, "Overflow in POWER %d!!!!!!!\n");
constexpr FrameSpec kNlSpec = arithmeticSpec(20, 16, 8, "Overflow in NL %d!!!!!!!\n");
constexpr FrameSpec kMathsSpec = arithmeticSpec(20, 16, 8, "Overflow in MATHS %d!!!!!!!\n");

std::int32_t MoADD(AlgorithmContext& c, std::int32_t id, double)
{
    // Weighted sum without a bias: the gain of input i is at 224 + 8 * i, so input 3 takes the one
    // at 248.
    return runFrame<TypeCode::ADD, kAddSpec>(c, id, [](BlockFrame& f) {
        f.setAo(0, f.param<double>(248) * f.ai(3) + f.param<double>(240) * f.ai(2) +
                       f.param<double>(232) * f.ai(1) + f.param<double>(224) * f.ai(0));
    });
}

std::int32_t MoSUB(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::SUB, kTwoInputSpec>(c, id, [](BlockFrame& f) {
        f.setAo(0, f.param<double>(208) * f.ai(0) - f.param<double>(216) * f.ai(1));
    });
}

std::int32_t MoMULT(AlgorithmContext& c, std::int32_t id, double)
{
    // Each input is scaled by its own gain before the product, and the bias at 224 is added last:
    // inputs 4 and 5 with gains 2 and 3 and bias 1 give 15 * 8 + 1 = 121.
    return runFrame<TypeCode::MULT, kTwoInputSpec>(c, id, [](BlockFrame& f) {
        f.setAo(0, (f.param<double>(216) * f.ai(1)) * (f.param<double>(208) * f.ai(0)) + f.param<double>(224));
    });
}

std::int32_t MoDIV(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::DIV, kDivSpec>(c, id, [](BlockFrame& f) {
        // The held value doubles as the memory of the last output.
        f.setState(16, f.ao(0));
        // A divisor input within 1e-15 of zero puts back the output saved just above, so the block
        // keeps its last value instead of dividing. The save must therefore come before either
        // setAo.
        if (std::fabs(f.ai(1)) <= 1e-15)
            f.setAo(0, f.state<double>(16));
        else
            f.setAo(0, (f.param<double>(208) * f.ai(0)) / (f.param<double>(216) * f.ai(1)) + f.param<double>(224));
    });
}

std::int32_t MoSQRT(AlgorithmContext& c, std::int32_t id, double)
{
    // The parameter at 200 is a cutoff. Below it, or below zero, the output is a plain 0 without
    // the bias: with cutoff 4, gain 2 and bias 1, input 3 gives 0 and input 9 gives 7.
    return runFrame<TypeCode::SQRT, kOneInputSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0);
        // Written so that a NaN input gives 0 as well.
        if (!(x >= f.param<double>(200)) || !(x >= 0))
            f.setAo(0, 0.0);
        else
            f.setAo(0, std::sqrt(x) * f.param<double>(208) + f.param<double>(216));
    });
}

std::int32_t MoABS(AlgorithmContext& c, std::int32_t id, double)
{
    // Gain and bias act after the absolute value, so the output can still be negative.
    return runFrame<TypeCode::ABS, kOneInputSpec>(c, id, [](BlockFrame& f) {
        f.setAo(0, std::fabs(f.ai(0)) * f.param<double>(200) + f.param<double>(208));
    });
}

std::int32_t MoEXP(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::EXP, kExpSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0), a = f.param<double>(200), k = f.param<double>(208), bias = f.param<double>(216);
        // The parameter is the base and the input the exponent: a = 2, x = 3, k = 5 and bias 1
        // give 8 * 5 + 1 = 41. The first branch spells out that 0 to the power 0 counts as 1.
        f.setAo(0, x == 0 && a == 0 ? bias + k : std::pow(a, x) * k + bias);
    });
}

std::int32_t MoPOWER(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::POWER, kPowerSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0), a = f.param<double>(200), k = f.param<double>(208), bias = f.param<double>(216);
        // Base and exponent are swapped against MoEXP: x = 3, a = 2, k = 5 and bias 1 give 9 * 5 +
        // 1 = 46.
        f.setAo(0, x == 0 && a == 0 ? bias + k : std::pow(x, a) * k + bias);
    });
}

std::int32_t MoNL(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::NL, kNlSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0), a = f.param<double>(200);
        // The logarithm to base a is formed as ln(x) / ln(a), so x = 8 and a = 2 give 3 before
        // gain and bias. An x that is not above 1e-15, or an a that close to zero, gives a plain 0
        // without the bias.
        if (std::fabs(x) > 1e-15 && std::fabs(a) > 1e-15 && x > 0)
            f.setAo(0, (f.param<double>(208) * std::log(x)) / std::log(a) + f.param<double>(216));
        else
            f.setAo(0, 0.0);
    });
}

std::int32_t MoSIN(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::SIN, kOneInputSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0);
        double s;
        // The selector picks the function, and the input is taken in radians.
        switch (f.param<std::int32_t>(200)) {
        case 0: s = std::sin(x); break;
        case 1: s = std::cos(x); break;
        case 2: s = std::tan(x); break;
        default: return; // the output stays as it was
        }
        // The selector is a 4-byte integer at 200, so the gain follows directly at 204 and the
        // bias at 212, with no padding to an 8-byte boundary.
        f.setAo(0, s * f.param<double>(204) + f.param<double>(212));
    });
}

std::int32_t MoASIN(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::ASIN, kOneInputSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0);
        // Arcsine and arccosine exist only for -1..1, so an input of 1.2 is treated as 1 and its
        // arcsine is about 1.5708. The arctangent accepts any value and takes the unlimited input.
        const double limited = x > 1 ? 1.0 : (x < -1 ? -1.0 : x);
        double s;
        // For any other selector the return leaves only the lambda, with the output not written.
        switch (f.param<std::int32_t>(200)) {
        case 0: s = std::asin(limited); break;
        case 1: s = std::acos(limited); break;
        case 2: s = std::atan(x); break;
        default: return;
        }
        f.setAo(0, s * f.param<double>(204) + f.param<double>(212));
    });
}

std::int32_t MoMATHS(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::MATHS, kMathsSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0);
        double sum = 0;
        // Polynomial of degree 5 with the coefficients in ascending order from 200 to 240.
        // std::pow(x, 0) is 1 even for x = 0, so the constant term always counts. Coefficients 1,
        // 2, 3, 0, 0, 0 at x = 2 give 1 + 4 + 12 = 17.
        for (int p = 0; p <= 5; ++p)
            sum += f.param<double>(200 + 8 * static_cast<std::size_t>(p)) * std::pow(x, p);
        f.setAo(0, sum);
    });
}

} // namespace

void registerArithmeticAlgorithms(AlgorithmTable& table)
{
    table.add(TypeCode::ADD, MoADD);
    table.add(TypeCode::SUB, MoSUB);
    table.add(TypeCode::MULT, MoMULT);
    table.add(TypeCode::DIV, MoDIV);
    table.add(TypeCode::SQRT, MoSQRT);
    table.add(TypeCode::ABS, MoABS);
    table.add(TypeCode::EXP, MoEXP);
    table.add(TypeCode::POWER, MoPOWER);
    table.add(TypeCode::NL, MoNL);
    table.add(TypeCode::SIN, MoSIN);
    table.add(TypeCode::ASIN, MoASIN);
    table.add(TypeCode::MATHS, MoMATHS);
    // DIV has its status word at 8 and the other eleven kinds have it at 16, so the one-input spec
    // can stand for all of them. Moving it in another spec means changing this loop too.
    for (TypeCode kind : {TypeCode::ADD, TypeCode::SUB, TypeCode::MULT, TypeCode::DIV, TypeCode::SQRT, TypeCode::ABS,
                          TypeCode::EXP, TypeCode::POWER, TypeCode::NL, TypeCode::SIN, TypeCode::ASIN, TypeCode::MATHS})
        table.setStatusWordAt(kind, kind == TypeCode::DIV ? kDivSpec.statusWordAt : kOneInputSpec.statusWordAt);
}

} // namespace dcs::controller
