// INSEL, OPSEL, DISEL, DOSEL, MED, MAX, MIN (type codes 45 to 51) and DG2OF3 (54): choosing
// between signals. INSEL and OPSEL move bumplessly at a set rate or step; MED, MAX and MIN look
// only at connected inputs (MED counts an unconnected one as 0).
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/block_frame.h"
#include "controller/tables/block_index.h"
#include "runfile/analog_records.h"
#include "runfile/analog_runtime.h"

#include <algorithm>
#include <array>
#include <utility>

namespace dcs::controller {

namespace {

using runfile::InselRuntime;
using runfile::OpselRuntime;

template <class Runtime>
constexpr FrameSpec selectSpec(std::array<std::size_t, 8> heldAt)
{
    return FrameSpec{memberAt<&Runtime::executionCounter>, memberAt<&Runtime::statusWord>, heldAt};
}

constexpr FrameSpec kInselSpec = selectSpec<InselRuntime>({memberAt<&InselRuntime::heldValue>});
constexpr FrameSpec opselSpec()
{
    FrameSpec s = selectSpec<OpselRuntime>({elementAt<&OpselRuntime::heldValues>(0), elementAt<&OpselRuntime::heldValues>(1)});
    s.limitedAnalog = 2;
    return s;
}
constexpr FrameSpec kOpselSpec = opselSpec();
constexpr FrameSpec diselSpec() // also DG2OF3
{
    using R = runfile::DigitalSelectRuntime<1>;
    FrameSpec s = selectSpec<R>({elementAt<&R::heldValues>(0)});
    s.limitedAnalog = 0;
    s.limitedDigital = 1;
    return s;
}
constexpr FrameSpec kDiselSpec = diselSpec();
constexpr FrameSpec doselSpec()
{
    using R = runfile::DigitalSelectRuntime<2>;
    FrameSpec s = selectSpec<R>({elementAt<&R::heldValues>(0), elementAt<&R::heldValues>(1)});
    s.limitedAnalog = 0;
    s.limitedDigital = 2;
    return s;
}
constexpr FrameSpec kDoselSpec = doselSpec();
constexpr FrameSpec kAnalogSelectSpec = // MED, MAX, MIN
    selectSpec<runfile::AnalogSelectRuntime>({memberAt<&runfile::AnalogSelectRuntime::heldValue>});

// Sorts ascending by `passes` passes of neighbour exchanges (swap when the left one is greater).
template <std::size_t N>
void exchangeSort(std::array<double, N>& v, std::size_t n, std::size_t passes)
{
    for (std::size_t p = 0; p < passes; ++p)
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (v[i] > v[i + 1])
                std::swap(v[i], v[i + 1]);
}

std::int32_t MoINSEL(AlgorithmContext& c, std::int32_t id, double dt)
{
    BlockFrame f(c, TypeCode::INSEL, id);
    if (!f.found())
        return -1;
    f.connectInputs(kInselSpec);
    const std::int32_t select = f.di(0);
    // A change of the select input after the first execution starts a bumpless switch.
    if (f.counter(kInselSpec) != 0 && f.state<&InselRuntime::previousSelect>() != select)
        f.setState<&InselRuntime::switching>(1);
    auto follow = [&](double target, double rate) {
        if (rate > 0 && f.state<&InselRuntime::switching>() == 1) {
            double y = f.ao(0);
            if (y < target) {
                y += dt * rate;
                if (y >= target) {
                    y = target;
                    f.setState<&InselRuntime::switching>(0);
                }
            }
            if (y > target) {
                y -= dt * rate;
                if (y <= target) {
                    y = target;
                    f.setState<&InselRuntime::switching>(0);
                }
            }
            f.setAo(0, y);
        } else {
            f.setAo(0, target);
        }
    };
    if (select == 1)
        follow(f.ai(0), f.param<&runfile::InselRecord::rateToAI1>());
    else if (select == 0)
        follow(f.ai(1), f.param<&runfile::InselRecord::rateToAI2>());
    f.setState<&InselRuntime::previousSelect>(select);
    f.countExecution(kInselSpec);
    return f.finish(kInselSpec);
}

std::int32_t MoOPSEL(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::OPSEL, kOpselSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0), step = f.param<&runfile::OpselRecord::switchStep>();
        // The selected output steps toward AI1 once per scan; the other keeps its accepted value.
        auto move = [&](int k) {
            if (step > 0) {
                double y = f.ao(k);
                if (y > x) {
                    y -= step;
                    if (y <= x)
                        y = x;
                }
                if (y < x) {
                    y += step;
                    if (y >= x)
                        y = x;
                }
                f.setAo(k, y);
            } else {
                f.setAo(k, x);
            }
        };
        if (f.di(0) == 1) {
            move(0);
            f.setAo(1, f.state<&OpselRuntime::heldValues>(1));
        } else if (f.di(0) == 0) {
            move(1);
            f.setAo(0, f.state<&OpselRuntime::heldValues>(0));
        }
    });
}

std::int32_t MoDISEL(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::DISEL, kDiselSpec>(c, id, [](BlockFrame& f) {
        if (f.di(2) == 0)
            f.setDo(0, f.di(1));
        else if (f.di(2) == 1)
            f.setDo(0, f.di(0));
    });
}

std::int32_t MoDOSEL(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::DOSEL, kDoselSpec>(c, id, [](BlockFrame& f) {
        if (f.di(1) == 0)
            f.setDo(1, f.di(0));
        else if (f.di(1) == 1)
            f.setDo(0, f.di(0));
    });
}

// The values of the connected analog inputs of MED, MAX or MIN, in pin order; an input without a
// source is left out (its constant is not used). Connects the inputs on the first execution.
template <std::size_t N>
std::size_t connectedInputs(BlockFrame& f, TypeCode code, const FrameSpec& rules, std::array<double, N>& out,
                            std::array<bool, N>& connected)
{
    AlgorithmContext& c = f.context();
    if (f.counter(rules) == 0)
        resolveInputs(c.blocks, c.index, code, f.instance());
    const int inputs = std::clamp(f.parameter().analogInputCount(), 0, static_cast<int>(N));
    std::size_t n = 0;
    for (int i = 0; i < static_cast<int>(N); ++i) {
        const ValueHandle h = i < inputs ? f.runtime().resolvedInput(i) : kNoValue;
        connected[static_cast<std::size_t>(i)] = h != kNoValue;
        if (h != kNoValue) {
            const double v = c.blocks.analogAt(h);
            f.value().setAnalogInput(i, v);
            out[n++] = v;
        }
    }
    return n;
}

std::int32_t MoMED(AlgorithmContext& c, std::int32_t id, double)
{
    BlockFrame f(c, TypeCode::MED, id);
    if (!f.found())
        return -1;
    std::array<double, 3> connectedValues{};
    std::array<bool, 3> connected{};
    connectedInputs(f, TypeCode::MED, kAnalogSelectSpec, connectedValues, connected);
    // An unconnected input counts as 0.
    std::array<double, 3> v{};
    for (int i = 0; i < 3; ++i) {
        if (!connected[static_cast<std::size_t>(i)])
            f.value().setAnalogInput(i, 0.0);
        v[static_cast<std::size_t>(i)] = f.ai(i);
    }
    exchangeSort(v, 3, 2);
    f.setAo(0, v[1]);
    f.countExecution(kAnalogSelectSpec);
    return f.finish(kAnalogSelectSpec);
}

template <TypeCode Code, bool Largest>
std::int32_t extreme(AlgorithmContext& c, std::int32_t id)
{
    BlockFrame f(c, Code, id);
    if (!f.found())
        return -1;
    std::array<double, 4> v{};
    std::array<bool, 4> connected{};
    const std::size_t n = connectedInputs(f, Code, kAnalogSelectSpec, v, connected);
    if (n == 0) {
        f.setAo(0, 0.0);
    } else {
        exchangeSort(v, n, n);
        f.setAo(0, Largest ? v[n - 1] : v[0]);
    }
    f.countExecution(kAnalogSelectSpec);
    return f.finish(kAnalogSelectSpec);
}

std::int32_t MoMAX(AlgorithmContext& c, std::int32_t id, double) { return extreme<TypeCode::MAX, true>(c, id); }
std::int32_t MoMIN(AlgorithmContext& c, std::int32_t id, double) { return extreme<TypeCode::MIN, false>(c, id); }

std::int32_t MoDG2OF3(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::DG2OF3, kDiselSpec>(c, id, [](BlockFrame& f) {
        const int ones = (f.di(0) == 1) + (f.di(1) == 1) + (f.di(2) == 1);
        f.setDo(0, ones >= 2 ? 1 : 0);
    });
}

} // namespace

void registerSelectionAlgorithms(AlgorithmTable& table)
{
    table.add(TypeCode::INSEL, MoINSEL);
    table.add(TypeCode::OPSEL, MoOPSEL);
    table.add(TypeCode::DISEL, MoDISEL);
    table.add(TypeCode::DOSEL, MoDOSEL);
    table.add(TypeCode::MED, MoMED);
    table.add(TypeCode::MAX, MoMAX);
    table.add(TypeCode::MIN, MoMIN);
    table.add(TypeCode::DG2OF3, MoDG2OF3);
}

} // namespace dcs::controller
