// Lead-lag filter LEADLEG (60), eight-unit balance BALANCE (62) and the transmitter merging
// blocks TRANS2 (63) and TRANS3 (64).
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/tables/block_index.h"
#include "controller/scan/algorithms/control_block_steps.h"
#include "controller/tables/point_states.h"

#include <algorithm>
#include <cmath>

namespace dcs::controller {

namespace {

// ---- LEADLEG: (1 + T1 s) / (1 + T2 s) ----

std::int32_t MoLEADLEG(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    // The previous input and the filter state are doubles that carry the filter from one scan to
    // the next.
    constexpr std::size_t kHeld = 8, kStatus = 16, kCounter = 20, kPreviousInput = 24, kState = 32;
    static const FrameSpec s{kCounter, kStatus, {kHeld}};
    static const ParamOffsets<2> p(TypeCode::LEADLEG, {200, 208});
    BlockFrame f(c, TypeCode::LEADLEG, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    f.countExecution(s);

    const double pv = f.ai(0);
    const double t1 = paramAt<double>(f, p[0]), t2 = paramAt<double>(f, p[1]);
    // Without a positive T2 there is no lag to compute and the division below is avoided: the
    // input passes straight through and the filter state stays as it was.
    if (t2 <= 0) {
        f.setAo(0, pv);
    } else {
        // The transfer function splits into r + (1 - r) / (1 + T2 s) with r = T1 / T2: a direct
        // share of the input plus a first-order lag, whose decay over one time step is a.
        const double a = std::exp(-dt / t2);
        const double r = t1 / t2;
        // The lag is fed with the previous input. With T1 = 1, T2 = 2, dt = 0.5 and a step from 0
        // to 10, a is 0.7788: the first scan gives 5, the next has state 1.106 and gives 6.106,
        // and the output settles at 10.
        const double state = a * f.state<double>(kState) + (1 - r) * (1 - a) * f.state<double>(kPreviousInput);
        f.setState(kState, state);
        f.setAo(0, r * pv + state);
    }
    // Stored only after the state has been computed, because that step needs the input of the scan
    // before. It is also stored on the pass-through path.
    f.setState(kPreviousInput, pv);

    const std::int32_t result = f.finish(s);
    // On a nonzero result the held copy is overwritten with the output as finish left it.
    if (result != 0) {
        f.setState(kHeld, f.ao(0));
        traceLine(c, "The Output of LEADLEG Model %d is %lf.\n", f.instance(), f.ao(0));
    }
    return result;
}

// ---- BALANCE ----

std::int32_t MoBALANCE(AlgorithmContext& c, std::int32_t blockId, double)
{
    constexpr std::size_t kHeldAo = 8, kHeldDo = 16, kStatus = 20, kCounter = 24;
    static const FrameSpec s = [] {
        FrameSpec f{kCounter, kStatus, {kHeldAo, kHeldDo}};
        f.limitedDigital = 1;
        return f;
    }();
    static const ParamOffsets<3> p(TypeCode::BALANCE, {296, 304, 312});
    BlockFrame f(c, TypeCode::BALANCE, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    f.countExecution(s);

    // The connected tracking signals TR1..TR8 (inputs 1..8), in input order.
    std::array<double, 8> listed{};
    int count = 0, automatic = 0;
    double trackingSum = 0;
    for (int i = 1; i <= 8; ++i) {
        // Unconnected inputs are left out of the count as well as the sums, so they do not pull
        // the mean down.
        if (f.runtime().resolvedInput(i) == kNoValue)
            continue;
        const double tr = f.ai(i);
        listed[static_cast<std::size_t>(count++)] = tr;
        // The status of input i is digital input i - 1. Status 1 adds the signal to the tracking
        // sum and 0 counts the unit as automatic; any other value enters only the count and the
        // sorted list.
        const std::int32_t ts = f.di(i - 1);
        if (ts == 1)
            trackingSum += tr;
        else if (ts == 0)
            ++automatic;
    }
    // Ascending order (an insertion sort of at most eight values).
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && listed[static_cast<std::size_t>(j)] < listed[static_cast<std::size_t>(j - 1)]; --j)
            std::swap(listed[static_cast<std::size_t>(j)], listed[static_cast<std::size_t>(j - 1)]);

    // With no unit in automatic there is nothing to distribute, so the output follows the tracking
    // signals: 0 takes the mean, 1 the largest, 2 the smallest. With nothing connected, 0 and 1
    // leave the output alone and 2 gives the initial 0 of the list.
    if (automatic == 0) {
        const std::int32_t select = paramAt<std::int32_t>(f, p[2]);
        if (select == 0 && count != 0)
            f.setAo(0, trackingSum / count);
        else if (select == 1 && count != 0)
            f.setAo(0, listed[static_cast<std::size_t>(count - 1)]);
        else if (select == 2)
            f.setAo(0, listed[0]);
        f.setDo(0, 1);
    } else {
        // Shares out what the tracking units leave, so that the mean over all units equals input
        // 0. With four units, input 0 at 50 and two tracking at 30 and 40, each automatic unit
        // gets (200 - 70) / 2 = 65.
        f.setAo(0, (count * f.ai(0) - trackingSum) / automatic);
        f.setDo(0, 0);
    }
    // The closing steps are called one by one so that the block's own limits fit between them:
    // they bound whatever hold or force leaves in the output, and the held copy is taken after
    // limiting.
    f.applyHoldForce(s);
    const double high = paramAt<double>(f, p[0]), low = paramAt<double>(f, p[1]);
    if (f.ao(0) > high)
        f.setAo(0, high);
    // Tested last, so the low limit wins if it is set above the high one.
    if (f.ao(0) < low)
        f.setAo(0, low);
    f.keepHeldCopy(s);
    return f.checkRange(s);
}

// ---- TRANS2, TRANS3 ----

constexpr std::size_t kTransHeldAo = 0, kTransStatus = 16, kTransCounter = 20;

const FrameSpec& transSpec()
{
    static const FrameSpec s = [] {
        FrameSpec f{kTransCounter, kTransStatus, {kTransHeldAo, 8, 12}};
        f.limitedDigital = 2;
        return f;
    }();
    return s;
}

// An input is good when it comes from an ANIN block whose point has neither BadSourceBit nor
// BadRateBit; an input not fed by an ANIN counts as bad.
bool inputGood(AlgorithmContext& c, BlockFrame& f, int input)
{
    // A negative result means that the source of this input is not an ANIN block.
    const std::int32_t anin = c.index.find(TypeCode::ANIN, f.parameter().sourceBlockId(input));
    if (anin < 0)
        return false;
    const auto status = c.blocks.runtime(TypeCode::ANIN, anin).bytes().get<std::int32_t>(kAninStatusCopy);
    return (status & (kBadSourceBit | kBadRateBit)) == 0;
}

// Shared frame of the two kinds: `merge` computes the automatic mode from the values and
// qualities of the n inputs; sourceMode i uses input i alone while it is good.
template <int N, class Merge>
std::int32_t runTransmitter(AlgorithmContext& c, TypeCode code, std::int32_t blockId, Merge merge)
{
    // Run-record offsets: sourceMode, autoSelect, alarmDeviation, alarmDeadBand, safeValue.
    static const std::size_t base = 192 + 8 * N;
    // This static takes the type code of the first call, so each instantiation may serve one kind
    // only. The base is 208 for two inputs and 216 for three.
    static const ParamOffsets<5> p(code, {base, base + 4, base + 8, base + 16, base + 24});
    const FrameSpec& s = transSpec();
    BlockFrame f(c, code, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    f.countExecution(s);

    std::array<double, N> pv{};
    std::array<bool, N> good{};
    for (int i = 0; i < N; ++i) {
        pv[static_cast<std::size_t>(i)] = f.ai(i);
        good[static_cast<std::size_t>(i)] = inputGood(c, f, i);
    }
    std::int32_t mode = paramAt<std::int32_t>(f, p[0]);
    if (mode >= 1 && mode <= N) {
        if (good[static_cast<std::size_t>(mode - 1)]) {
            f.setAo(0, pv[static_cast<std::size_t>(mode - 1)]);
            f.setDo(0, 0);
            f.setDo(1, 0);
        } else {
            // The fallback is written to the parameter too, so the block stays in automatic after
            // the input recovers, until the mode is set again.
            mode = 0;
            setParamAt<std::int32_t>(f, p[0], 0);
        }
    }
    // A separate test rather than an else, so that a fallback from a bad input merges in the same
    // scan. A mode outside 0..N writes no output here.
    if (mode == 0) {
        const double band = paramAt<double>(f, p[2]) + paramAt<double>(f, p[3]);
        merge(f, pv, good, paramAt<std::int32_t>(f, p[1]), band, paramAt<double>(f, p[4]));
    }
    return f.finish(s);
}

// Merged value of two values by autoSelect 0 mean, 1 larger, 2 smaller; false for other values.
bool pairValue(double a, double b, std::int32_t select, double& out)
{
    // An unknown selection leaves `out` unset, so callers must check the result before using it.
    switch (select) {
    case 0:
        out = (b + a) * 0.5;
        return true;
    case 1:
        out = std::max(a, b);
        return true;
    case 2:
        out = std::min(a, b);
        return true;
    default:
        return false;
    }
}

void setOutputs(BlockFrame& f, std::int32_t alm, std::int32_t mre)
{
    f.setDo(0, alm);
    f.setDo(1, mre);
}

void mergeTwo(BlockFrame& f, const std::array<double, 2>& pv, const std::array<bool, 2>& good,
              std::int32_t select, double band, double safe)
{
    if (good[0] && good[1]) {
        double v;
        if (pairValue(pv[0], pv[1], select, v))
            f.setAo(0, v);
        // The comparison is strict: a difference equal to the band already counts as disagreement.
        const bool agree = std::fabs(pv[0] - pv[1]) < band;
        setOutputs(f, agree ? 0 : 1, agree ? 0 : 1);
    } else if (good[0] || good[1]) {
        // The single good value is used and DO1 raised, while DO2 keeps its earlier state.
        f.setAo(0, good[0] ? pv[0] : pv[1]);
        f.setDo(0, 1);
    } else {
        f.setAo(0, safe);
        setOutputs(f, 1, 1);
    }
}

void mergeThree(BlockFrame& f, const std::array<double, 3>& pv, const std::array<bool, 3>& good,
                std::int32_t select, double band, double safe)
{
    auto agree = [&](int i, int j) { return std::fabs(pv[static_cast<std::size_t>(i)] - pv[static_cast<std::size_t>(j)]) < band; };
    auto median = [&] {
        std::array<double, 3> v = pv;
        std::sort(v.begin(), v.end());
        return v[1];
    };
    // Value of the pair i < j; with autoSelect 3 the mean, or the median of all three when all are good.
    auto pair = [&](int i, int j, bool allGood) {
        const double a = pv[static_cast<std::size_t>(i)], b = pv[static_cast<std::size_t>(j)];
        if (select == 3) {
            f.setAo(0, allGood ? median() : (b + a) * 0.5);
            return;
        }
        double v;
        if (pairValue(a, b, select, v))
            f.setAo(0, v);
    };
    const int goodCount = good[0] + good[1] + good[2];
    if (goodCount == 3) {
        const bool a01 = agree(0, 1), a02 = agree(0, 2), a12 = agree(1, 2);
        const int pairs = a01 + a02 + a12;
        // Two agreeing pairs are enough to accept all three values, since agreement need not carry
        // over: with band 3, the values 10, 12 and 14 agree as neighbours though 10 and 14 do not,
        // and the mean is 12.
        if (pairs >= 2) {
            switch (select) {
            case 0:
                f.setAo(0, (pv[2] + pv[1] + pv[0]) * 0.3333333333333333);
                break;
            case 1:
                f.setAo(0, std::max({pv[0], pv[1], pv[2]}));
                break;
            case 2:
                f.setAo(0, std::min({pv[0], pv[1], pv[2]}));
                break;
            case 3:
                f.setAo(0, median());
                break;
            default:
                break;
            }
            setOutputs(f, 0, 0);
        } else if (pairs == 1) {
            // Exactly one pair agrees, so the third value is left out, except that selection 3
            // still takes the median of all three. For 10, 11 and 20 with band 3, selection 0
            // gives 10.5 and selection 3 gives 11.
            if (a01)
                pair(0, 1, true);
            else if (a02)
                pair(0, 2, true);
            else
                pair(1, 2, true);
            setOutputs(f, 1, 0);
        } else {
            // All three inputs are good but no two agree, so none can be preferred and the safe
            // value is used.
            f.setAo(0, safe);
            setOutputs(f, 1, 1);
        }
    } else if (goodCount == 2) {
        // Finds the two good inputs in ascending order: i moves to 1 only if input 0 is bad, and j
        // drops to 1 only if input 2 is bad.
        const int i = good[0] ? 0 : 1;
        const int j = good[2] ? 2 : 1;
        if (agree(i, j)) {
            pair(i, j, false);
            setOutputs(f, 1, 0);
        } else {
            f.setAo(0, safe);
            setOutputs(f, 1, 1);
        }
    } else if (goodCount == 1) {
        // With one good input left there is nothing to compare it with: its value is used, but
        // both digital outputs are raised.
        f.setAo(0, good[0] ? pv[0] : good[1] ? pv[1] : pv[2]);
        setOutputs(f, 1, 1);
    } else {
        f.setAo(0, safe);
        setOutputs(f, 1, 1);
    }
}

std::int32_t MoTRANS2(AlgorithmContext& c, std::int32_t blockId, double)
{
    return runTransmitter<2>(c, TypeCode::TRANS2, blockId, mergeTwo);
}

std::int32_t MoTRANS3(AlgorithmContext& c, std::int32_t blockId, double)
{
    return runTransmitter<3>(c, TypeCode::TRANS3, blockId, mergeThree);
}

} // namespace

void registerBalanceLeadLagAlgorithms(AlgorithmTable& table)
{
    // Where each kind's runtime record keeps its `statusWord`.
    constexpr std::size_t kLeadLegStatusWord = 16, kBalanceStatusWord = 20;
    table.add(TypeCode::LEADLEG, MoLEADLEG);
    table.add(TypeCode::BALANCE, MoBALANCE);
    table.add(TypeCode::TRANS2, MoTRANS2);
    table.add(TypeCode::TRANS3, MoTRANS3);
    // These offsets repeat the kStatus constants inside MoLEADLEG and MoBALANCE and must change
    // with them.
    table.setStatusWordAt(TypeCode::LEADLEG, kLeadLegStatusWord);
    table.setStatusWordAt(TypeCode::BALANCE, kBalanceStatusWord);
    table.setStatusWordAt(TypeCode::TRANS2, kTransStatus);
    table.setStatusWordAt(TypeCode::TRANS3, kTransStatus);
}

} // namespace dcs::controller
