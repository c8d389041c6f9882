// ADD, SUB, MULT, DIV, SQRT, ABS, EXP, POWER, NL, SIN, ASIN, MATHS (type codes 8 to 19): one
// analog output computed from the analog inputs, in the common frame with the held copy taken
// only when the output is in range.
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/block_frame.h"
#include "runfile/math_records.h"
#include "runfile/math_runtime.h"

#include <algorithm>
#include <cmath>

namespace dcs::controller {

namespace {

using runfile::AbsRecord;
using runfile::AddRecord;
using runfile::ExponentRecord;
using runfile::MathsRecord;
using runfile::ProductRecord;
using runfile::SqrtRecord;
using runfile::SubRecord;
using runfile::TrigRecord;

template <class Runtime>
constexpr FrameSpec arithmeticSpec(const char* message = "Overflow!!!!!!!\n", CounterRule counter = kWrapAt10000)
{
    FrameSpec s{memberAt<&Runtime::executionCounter>, memberAt<&Runtime::statusWord>, {memberAt<&Runtime::heldValue>}};
    s.counter = counter;
    s.held = HeldCopy::WhenInRange;
    s.analogHighMessage = message;
    s.analogLowMessage = message;
    return s;
}

// Runtime record layouts: ADD; DIV; the other kinds of the group.
constexpr FrameSpec kAddSpec = arithmeticSpec<runfile::AddRuntime>("Overflow in ADD %d!!!!!!!\n", kWrapAbove10000);
constexpr FrameSpec kTwoInputSpec = arithmeticSpec<runfile::ArithmeticRuntime>();
constexpr FrameSpec kDivSpec = arithmeticSpec<runfile::DivRuntime>();
constexpr FrameSpec kOneInputSpec = arithmeticSpec<runfile::ArithmeticRuntime>();
constexpr FrameSpec kExpSpec = arithmeticSpec<runfile::ArithmeticRuntime>("Overflow in EXP %d!!!!!!!\n");
constexpr FrameSpec kPowerSpec = arithmeticSpec<runfile::ArithmeticRuntime>("Overflow in POWER %d!!!!!!!\n");
constexpr FrameSpec kNlSpec = arithmeticSpec<runfile::ArithmeticRuntime>("Overflow in NL %d!!!!!!!\n");
constexpr FrameSpec kMathsSpec = arithmeticSpec<runfile::ArithmeticRuntime>("Overflow in MATHS %d!!!!!!!\n");

std::int32_t MoADD(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::ADD, kAddSpec>(c, id, [](BlockFrame& f) {
        f.setAo(0, f.param<&AddRecord::k4>() * f.ai(3) + f.param<&AddRecord::k3>() * f.ai(2) +
                       f.param<&AddRecord::k2>() * f.ai(1) + f.param<&AddRecord::k1>() * f.ai(0));
    });
}

std::int32_t MoSUB(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::SUB, kTwoInputSpec>(c, id, [](BlockFrame& f) {
        f.setAo(0, f.param<&SubRecord::k1>() * f.ai(0) - f.param<&SubRecord::k2>() * f.ai(1));
    });
}

std::int32_t MoMULT(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::MULT, kTwoInputSpec>(c, id, [](BlockFrame& f) {
        f.setAo(0, (f.param<&ProductRecord::k2>() * f.ai(1)) * (f.param<&ProductRecord::k1>() * f.ai(0)) +
                       f.param<&ProductRecord::Bias>());
    });
}

std::int32_t MoDIV(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::DIV, kDivSpec>(c, id, [](BlockFrame& f) {
        // The held value doubles as the memory of the last output.
        f.setState<&runfile::DivRuntime::heldValue>(f.ao(0));
        if (std::fabs(f.ai(1)) <= 1e-15)
            f.setAo(0, f.state<&runfile::DivRuntime::heldValue>());
        else
            f.setAo(0, (f.param<&ProductRecord::k1>() * f.ai(0)) / (f.param<&ProductRecord::k2>() * f.ai(1)) +
                           f.param<&ProductRecord::Bias>());
    });
}

std::int32_t MoSQRT(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::SQRT, kOneInputSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0);
        // Written so that a NaN input gives 0 as well.
        if (!(x >= f.param<&SqrtRecord::cutOff>()) || !(x >= 0))
            f.setAo(0, 0.0);
        else
            f.setAo(0, std::sqrt(x) * f.param<&SqrtRecord::k>() + f.param<&SqrtRecord::Bias>());
    });
}

std::int32_t MoABS(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::ABS, kOneInputSpec>(c, id, [](BlockFrame& f) {
        f.setAo(0, std::fabs(f.ai(0)) * f.param<&AbsRecord::k>() + f.param<&AbsRecord::Bias>());
    });
}

std::int32_t MoEXP(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::EXP, kExpSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0), a = f.param<&ExponentRecord::a>(), k = f.param<&ExponentRecord::k>(),
                     bias = f.param<&ExponentRecord::Bias>();
        f.setAo(0, x == 0 && a == 0 ? bias + k : std::pow(a, x) * k + bias);
    });
}

std::int32_t MoPOWER(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::POWER, kPowerSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0), a = f.param<&ExponentRecord::a>(), k = f.param<&ExponentRecord::k>(),
                     bias = f.param<&ExponentRecord::Bias>();
        f.setAo(0, x == 0 && a == 0 ? bias + k : std::pow(x, a) * k + bias);
    });
}

std::int32_t MoNL(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::NL, kNlSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0), a = f.param<&ExponentRecord::a>();
        if (std::fabs(x) > 1e-15 && std::fabs(a) > 1e-15 && x > 0)
            f.setAo(0, (f.param<&ExponentRecord::k>() * std::log(x)) / std::log(a) + f.param<&ExponentRecord::Bias>());
        else
            f.setAo(0, 0.0);
    });
}

std::int32_t MoSIN(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::SIN, kOneInputSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0);
        double s;
        switch (f.param<&TrigRecord::function>()) {
        case 0: s = std::sin(x); break;
        case 1: s = std::cos(x); break;
        case 2: s = std::tan(x); break;
        default: return; // the output stays as it was
        }
        f.setAo(0, s * f.param<&TrigRecord::k>() + f.param<&TrigRecord::Bias>());
    });
}

std::int32_t MoASIN(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::ASIN, kOneInputSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0);
        const double limited = x > 1 ? 1.0 : (x < -1 ? -1.0 : x);
        double s;
        switch (f.param<&TrigRecord::function>()) {
        case 0: s = std::asin(limited); break;
        case 1: s = std::acos(limited); break;
        case 2: s = std::atan(x); break;
        default: return;
        }
        f.setAo(0, s * f.param<&TrigRecord::k>() + f.param<&TrigRecord::Bias>());
    });
}

std::int32_t MoMATHS(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::MATHS, kMathsSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0);
        double sum = 0;
        for (int p = 0; p <= 5; ++p)
            sum += f.param<&MathsRecord::c>(p) * std::pow(x, p);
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
}

} // namespace dcs::controller
