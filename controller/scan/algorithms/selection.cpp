// INSEL, OPSEL, DISEL, DOSEL, MED, MAX, MIN (type codes 45 to 51) and DG2OF3 (54): choosing
// between signals. INSEL and OPSEL move bumplessly at a set rate or step; MED, MAX and MIN look
// only at connected inputs (MED counts an unconnected one as 0).
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/block_frame.h"
#include "controller/tables/block_index.h"

#include <algorithm>
#include <array>
#include <utility>

namespace dcs::controller {

namespace {

constexpr FrameSpec digitalSelectSpec(std::size_t heldAt)
{
    FrameSpec s{12, 8, {heldAt}};
    s.limitedAnalog = 0;
    s.limitedDigital = 1;
    return s;
}

// Every kind of the group keeps statusWord at 8 and the counter at 12.
constexpr FrameSpec kInselSpec{12, 8, {16}};
constexpr FrameSpec opselSpec()
{
    FrameSpec s{12, 8, {16, 24}};
    s.limitedAnalog = 2;
    return s;
}
constexpr FrameSpec kOpselSpec = opselSpec();
constexpr FrameSpec kDiselSpec = digitalSelectSpec(16); // also DG2OF3
constexpr FrameSpec doselSpec()
{
    FrameSpec s{12, 8, {16, 20}};
    s.limitedAnalog = 0;
    s.limitedDigital = 2;
    return s;
}
constexpr FrameSpec kDoselSpec = doselSpec();
constexpr FrameSpec kAnalogSelectSpec{12, 8, {16}}; // MED, MAX, MIN

constexpr std::size_t kPreviousSelectAt = 24, kSwitchingAt = 26; // INSEL, int16 each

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
    if (f.counter(kInselSpec) != 0 && f.state<std::int16_t>(kPreviousSelectAt) != select)
        f.setState<std::int16_t>(kSwitchingAt, 1);
    auto follow = [&](double target, double rate) {
        if (rate > 0 && f.state<std::int16_t>(kSwitchingAt) == 1) {
            double y = f.ao(0);
            if (y < target) {
                y += dt * rate;
                if (y >= target) {
                    y = target;
                    f.setState<std::int16_t>(kSwitchingAt, 0);
                }
            }
            if (y > target) {
                y -= dt * rate;
                if (y <= target) {
                    y = target;
                    f.setState<std::int16_t>(kSwitchingAt, 0);
                }
            }
            f.setAo(0, y);
        } else {
            f.setAo(0, target);
        }
    };
    if (select == 1)
        follow(f.ai(0), f.param<double>(220));
    else if (select == 0)
        follow(f.ai(1), f.param<double>(212));
    f.setState(kPreviousSelectAt, static_cast<std::int16_t>(select));
    f.countExecution(kInselSpec);
    return f.finish(kInselSpec);
}

std::int32_t MoOPSEL(AlgorithmContext& c, std::int32_t id, double)
{
    return runFrame<TypeCode::OPSEL, kOpselSpec>(c, id, [](BlockFrame& f) {
        const double x = f.ai(0), step = f.param<double>(204);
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
            f.setAo(1, f.state<double>(kOpselSpec.heldAt[1]));
        } else if (f.di(0) == 0) {
            move(1);
            f.setAo(0, f.state<double>(kOpselSpec.heldAt[0]));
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
    for (TypeCode kind : {TypeCode::INSEL, TypeCode::OPSEL, TypeCode::DISEL, TypeCode::DOSEL, TypeCode::MED,
                          TypeCode::MAX, TypeCode::MIN, TypeCode::DG2OF3})
        table.setStatusWordAt(kind, 8);
}

} // namespace dcs::controller
