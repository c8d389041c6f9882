// PID controller (55), analog manual/auto station ANMS (56) and digital manual station DGMS (57).
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/control_block_steps.h"
#include "controller/scan/algorithms/operator_block_layout.h"
#include "runfile/analog_records.h"
#include "runfile/analog_runtime.h"

#include <cmath>

namespace dcs::controller {

namespace {

// ---- PID ----

namespace pid {
using runfile::PidRecord;
using runfile::PidRuntime;

// Pins.
constexpr int PV = 0, SP = 1, FF = 2, TR = 3, KKP = 4, KTI = 5, KTD = 6, PIDDB = 7;

// Built on the first call and shared by all PID blocks afterwards, so nothing that belongs to a
// single block may go into it.
const FrameSpec& rules()
{
    static const FrameSpec s = [] {
        FrameSpec f{memberAt<&PidRuntime::executionCounter>, memberAt<&PidRuntime::statusWord>,
                    {memberAt<&PidRuntime::heldAnalog>, memberAt<&PidRuntime::heldDigital>}};
        f.limitedAnalog = 1;
        f.limitedDigital = 1;
        f.analogLowMessage = "OverFlow!!\n";
        f.digitalHighMessage = "Overflow!!!!!!!\n";
        f.digitalLowMessage = "OverFlow!!\n";
        return f;
    }();
    return s;
}
} // namespace pid

// Works in increments: the proportional, integral and derivative changes of this pass are summed
// and, in position form, added to positionBase, which the previous pass left as its limited output
// less feedforward. Tracking or control comes first, then the rate limit, then the range limits,
// and positionBase is saved after them. Returns -1 for an unknown block, otherwise the result of
// checkRange, 0 meaning in range.
std::int32_t MoPID(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    using namespace pid;
    BlockFrame f(c, TypeCode::PID, blockId);
    if (!f.found())
        return -1;
    const FrameSpec& s = rules();
    f.connectInputs(s);

    const double k1 = f.param<&PidRecord::K1>();
    const double k2 = f.param<&PidRecord::K2>();
    const double k3 = f.param<&PidRecord::K3>();
    const double derivativeGain = f.param<&PidRecord::derivativeGain>();
    const double outputHigh = f.param<&PidRecord::outputHigh>();
    const double outputLow = f.param<&PidRecord::outputLow>();
    const double alarmLimit = f.param<&PidRecord::alarmLimit>();
    const double outputRate = f.param<&PidRecord::outputRate>();

    // Scaled PV and SP replace the inputs in the value record.
    const double pv = f.param<&PidRecord::pvGain>() * f.ai(PV) + f.param<&PidRecord::pvBias>();
    const double sp = f.param<&PidRecord::spGain>() * f.ai(SP) + f.param<&PidRecord::spBias>();
    f.value().setAnalogInput(PV, pv);
    f.value().setAnalogInput(SP, sp);

    // A direction other than 0 or 1 has no deviation of its own: it counts as 0.
    const std::int32_t direction = f.param<&PidRecord::direction>();
    // With pv 52 and sp 50, direction 0 gives e = 2 and direction 1 gives e = -2.
    const double e = direction == 0 ? pv - sp : direction == 1 ? sp - pv : 0.0;

    // Both limits are inclusive: with alarmLimit 5, e = 5 and e = -5 already raise the output, and
    // with alarmLimit 0 even e = 0 does.
    const bool alarm = e >= alarmLimit || e <= -alarmLimit;
    f.setDo(0, alarm ? 1 : 0);
    if (!alarm)
        f.setState<&PidRuntime::alarmWord>(0);

    const double ff = f.ai(FF);
    const std::int32_t str = f.di(0);
    // Tracking loads the state as if the loop had been steady at TR: no integral or derivative
    // share, and the present deviation as the previous one, so the first controlled pass starts
    // without a kick. A value other than 0 or 1 skips both branches and leaves the existing output
    // to the limits below.
    if (str == 1) {
        f.setAo(0, f.ai(TR));
        f.applyHoldForce(s);
        // Leaves before the held output and positionBase are saved and before the execution is
        // counted, so an out-of-range output does not become the base of later passes.
        if (std::fabs(f.ao(0)) > kOutputLimit)
            return f.checkRange(s);
        // Makes ao - h zero further down, so the rate limit does not slow tracking; outputHigh and
        // outputLow still apply.
        f.setState<&PidRuntime::heldAnalog>(f.ao(0));
        f.setState<&PidRuntime::integralIncrement>(0.0);
        f.setState<&PidRuntime::previousDeviation>(e);
        f.setState<&PidRuntime::derivativeTerm>(0.0);
        f.setState<&PidRuntime::positionBase>(f.ai(TR) - ff);
        f.setState<&PidRuntime::blockFlags>(pinBits({1, f.dout(0)}));
    } else if (str == 0) {
        const double previous = f.state<&PidRuntime::previousDeviation>();
        const double kkp = f.ai(KKP), kti = f.ai(KTI), ktd = f.ai(KTD);
        // Acts on the change of the deviation, so a steady deviation adds nothing here.
        double P = (e - previous) * k1 * kkp;
        if (k1 == 0 || kkp == 0)
            P = 0;
        // k2 counts in minutes: with dt 0.5, kti 1, k2 1, k1 3 and e 2 the share is 0.5 / 60 * 6 =
        // 0.05 per pass. A k2 of 0 makes this division meaningless, hence the replacement by 0
        // below; it switches integral action off.
        double I = (dt * kti / (k2 * 60)) * e * k1;
        if (k2 == 0 || kti == 0)
            I = 0;
        double D = 0, dD = 0;
        if (k3 != 0 && ktd != 0) {
            const double td = k3 * 60;
            const double T = td * ktd;
            const double derivativeTerm = f.state<&PidRuntime::derivativeTerm>();
            // A filtered derivative: the stored term is carried over and the new change blended
            // in. With k1 1, k3 1, ktd 1, derivativeGain 10, dt 0.5, no stored term and a
            // deviation change of 1, D = 600 / 60.5, about 9.92.
            D = k1 * (T * derivativeTerm + (e - previous) * derivativeGain * td) / (T + dt);
            // The output accumulates increments, so the change of the derivative term is added,
            // not the term itself.
            dD = D - derivativeTerm;
        }
        if (derivativeGain == 0)
            D = dD = 0;
        double delta = dD + I + P;
        // Inside the dead band, its edge included, the proportional and derivative shares are
        // dropped as well. previousDeviation still moves on below, so a change made inside the
        // band is not made up for later.
        if (std::fabs(e) <= f.ai(PIDDB))
            delta = 0;
        const double ao = f.ao(0);
        // Keeps the integral from winding up at a limit; ao is still the output from before this
        // pass. With outputHigh 100, ao 99 and a delta of 2 that contains I = 1.5, a delta of 0.5
        // remains.
        if (ao + delta >= outputHigh || ao + delta <= outputLow)
            delta = delta - I;
        const std::int32_t form = f.param<&PidRecord::outputForm>();
        // Form 1 hands out the bare increment, form 0 a position built on the stored base.
        if (form == 1)
            f.setAo(0, delta);
        else if (form == 0)
            f.setAo(0, delta + f.state<&PidRuntime::positionBase>());
        f.setState<&PidRuntime::previousDeviation>(e);
        f.setState<&PidRuntime::integralIncrement>(I);
        f.setState<&PidRuntime::derivativeIncrement>(dD);
        f.setState<&PidRuntime::derivativeTerm>(D);
        f.setState<&PidRuntime::previousPv>(pv);
        // The base is saved without feedforward, so ff is not summed up pass after pass: an output
        // of 40 with ff 5 leaves a base of 35, and a next pass with delta 1 and ff 7 gives 43.
        f.setAo(0, ff + f.ao(0));
        f.applyHoldForce(s);
    }

    double ao = f.ao(0);
    const double h = f.state<&PidRuntime::heldAnalog>();
    // h is the output as last limited or tracked; an outputRate of 0 or less switches the limit
    // off. With h 40, ao 50, dt 0.5 and outputRate 10, the change of 20 per second is too fast and
    // ao becomes 45.
    if (outputRate > 0 && std::fabs(ao - h) / dt > outputRate) {
        if (ao - h > 0)
            ao = h + dt * outputRate;
        else if (ao - h < 0)
            ao = h - dt * outputRate;
    }
    if (ao > outputHigh)
        ao = outputHigh;
    // Tested after the high limit, so outputLow wins if the two are crossed.
    if (ao < outputLow)
        ao = outputLow;
    f.setAo(0, ao);
    f.setState<&PidRuntime::heldAnalog>(ao);
    f.setState<&PidRuntime::heldDigital>(f.dout(0));
    // Taken from the limited output, so whatever the limits cut off is not carried into the next
    // pass.
    f.setState<&PidRuntime::positionBase>(ao - ff);
    f.countExecution(s);

    // A point named more than once takes the last of PV, SP, output.
    mirrorToAm(c.points, f.param<&PidRecord::pvPoint>(), pv);
    mirrorToAm(c.points, f.param<&PidRecord::spPoint>(), sp);
    mirrorToAm(c.points, f.param<&PidRecord::aoPoint>(), ao);
    mirrorToDm(c.points, f.param<&PidRecord::doPoint>(), f.dout(0));

    const std::int32_t result = f.checkRange(s);
    if (result != 0)
        return result;
    f.setState<&PidRuntime::blockFlags>(pinBits({str, f.dout(0)}));
    return 0;
}

// ---- ANMS ----

namespace station {
// The digital held offsets stand in the pin order S, INC, DEC, which the loop at the end of MoANMS
// relies on.
const FrameSpec& rules()
{
    static const FrameSpec s = [] {
        using runfile::AnmsRuntime;
        FrameSpec f{anms::kExecutionCounter, anms::kStatusWord,
                    {elementAt<&AnmsRuntime::heldAnalog>(0), elementAt<&AnmsRuntime::heldAnalog>(1),
                     elementAt<&AnmsRuntime::heldDigital>(0), elementAt<&AnmsRuntime::heldDigital>(1),
                     elementAt<&AnmsRuntime::heldDigital>(2)}};
        f.limitedAnalog = 1;  // Y, not SP
        f.limitedDigital = 1; // S
        f.analogLowMessage = "OverFlow!!\n";
        f.digitalHighMessage = "Overflow!!!!!!!\n";
        f.digitalLowMessage = "OverFlow!!\n";
        return f;
    }();
    return s;
}

// A key timer: grows by dt while the key is 1, restarts when it is 0; true once it passed 2 s.
bool keyHeldLong(BlockFrame& f, std::size_t keyAt, std::size_t timeAt, double dt)
{
    // A key value other than 0 or 1 leaves the time as it stands. The comparison is strict: with
    // dt 0.5 the time reaches 2.0 on the fourth pass, and the key counts as held from the fifth.
    const std::int32_t key = f.state<std::int32_t>(keyAt);
    if (key == 1)
        f.setState(timeAt, f.state<double>(timeAt) + dt);
    else if (key == 0)
        f.setState(timeAt, 0.0);
    return f.state<double>(timeAt) > 2.0;
}

// One pulse train of the electric actuator: on for `onWidth`, off for `offWidth` seconds.
void pulse(BlockFrame& f, int out, std::size_t timeAt, double onWidth, double offWidth, double dt)
{
    // With both widths 1 and dt 0.5, the passes see t = 0, 0.5, 1.0, 1.5, 2.0, 2.5: on for the
    // first two, unchanged at exactly 1.0, then off. At 2.5 the cycle restarts, and the timer is
    // stored as 0.5 because dt is added after the reset.
    const double t = f.state<double>(timeAt);
    if (t < onWidth)
        f.setDo(out, 1);
    if (t > onWidth)
        f.setDo(out, 0);
    f.setState(timeAt, (t > onWidth + offWidth ? 0.0 : t) + dt);
}
} // namespace station

// TS, MRE, manualInhibit and autoState choose how Y is formed; hold and force, the rate limit and
// the range limits then act on it in that order, and the actuator outputs are derived from the
// final Y. manualMemory carries the requested output from pass to pass and from automatic to
// manual. The execution is counted at the start, so a pass that ends in a range error counts too.
std::int32_t MoANMS(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    using namespace anms;
    using namespace station;
    BlockFrame f(c, TypeCode::ANMS, blockId);
    if (!f.found()) {
        c.trace << "wrong the index=-1\n";
        return -1;
    }
    const FrameSpec& s = station::rules();
    f.connectInputs(s);
    f.countExecution(s);

    const std::int32_t ts = f.di(kTS), bi = f.di(kBI), bd = f.di(kBD), mre = f.di(kMRE);
    const double high = f.param<&AnmsRecord::outputHigh>();
    const double low = f.param<&AnmsRecord::outputLow>();
    const bool reverse = f.param<&AnmsRecord::outputReverse>() == 1;
    const bool inhibit = f.param<&AnmsRecord::manualInhibit>() != 0;
    // Must be read before the new Y is stored near the end: the BI and BD blocks and the rate
    // limit all compare against the previous pass.
    const double h = f.state<&AnmsRuntime::heldAnalog>(0);

    // Done before the mode branches, so a manual request takes effect in this same pass.
    if (mre == 1 && ts == 0 && !inhibit)
        f.setState<&AnmsRuntime::autoState>(0);

    if (keyHeldLong(f, kSetpointKey, kSetpointKeyTime, dt))
        f.setAo(kSP, f.ao(kSP) + dt * f.state<&AnmsRuntime::setpointKeyRate>());

    if (mre == 0 && f.state<&AnmsRuntime::autoState>() != 0 && ts == 0) {
        double y = f.param<&AnmsRecord::outputGain>() * f.ai(kX) + f.param<&AnmsRecord::outputBias>() + f.ai(kFF);
        // Stored before reversal, the form in which the manual branch reads it back. With limits 0
        // and 100 and reversal on, a y of 30 is remembered as 30 and put out as 70.
        f.setState<&AnmsRuntime::manualMemory>(y);
        if (reverse)
            y = (low + high) - y;
        // BI blocks a raise and BD a lowering; a move in the other direction still passes.
        if (bi == 1 && y > h)
            y = h;
        if (bd == 1 && y < h)
            y = h;
        f.setAo(kY, y);
        f.setDo(kS, 0);
    }
    // If neither this branch, the automatic one nor tracking applies, for instance with
    // manualInhibit set and MRE at 1, Y keeps its existing value.
    if (ts == 0 && !inhibit && f.state<&AnmsRuntime::autoState>() == 0) {
        f.setDo(kS, 1);
        // The key ramps the unreversed output, as the memory holds it; reversed again below.
        double y = reverse ? (low + high) - f.ao(kY) : f.ao(kY);
        if (keyHeldLong(f, kOutputKey, kOutputKeyTime, dt)) {
            const double step = dt * f.state<&AnmsRuntime::outputKeyRate>();
            y = y + step;
            // The memory moves by the same step as the output, so releasing the key does not throw
            // the ramp away.
            f.setState<&AnmsRuntime::manualMemory>(f.state<&AnmsRuntime::manualMemory>() + step);
        } else {
            // Also taken during the first 2 s of a key press, before the ramp begins.
            y = f.state<&AnmsRuntime::manualMemory>();
        }
        if (reverse)
            y = (low + high) - y;
        if (bi == 1 && y > h) {
            y = h;
            f.setState<&AnmsRuntime::manualMemory>(h);
        }
        if (bd == 1 && y < h) {
            y = h;
            f.setState<&AnmsRuntime::manualMemory>(h);
        }
        f.setAo(kY, y);
    }
    if (ts == 1) {
        f.setAo(kY, f.ai(kTR));
        // Tracking also decides the mode that follows it: manual if initMode is 0 and manual is
        // not inhibited, otherwise automatic.
        const bool toManual = !inhibit && f.param<&AnmsRecord::initMode>() == 0;
        f.setState<&AnmsRuntime::autoState>(toManual ? 0 : 1);
        f.setDo(kS, toManual ? 1 : 0);
    }

    // Placed ahead of the limits, so the value that hold or force leaves is still limited.
    holdForceAnalog(f, s, kY, elementAt<&AnmsRuntime::heldAnalog>(0));
    holdForceAnalog(f, s, kSP, elementAt<&AnmsRuntime::heldAnalog>(1));

    double sp = f.ao(kSP);
    if (sp > f.param<&AnmsRecord::setpointHigh>())
        sp = f.param<&AnmsRecord::setpointHigh>();
    if (sp < f.param<&AnmsRecord::setpointLow>())
        sp = f.param<&AnmsRecord::setpointLow>();
    f.setAo(kSP, sp);

    double y = f.ao(kY);
    const double switchRate = f.param<&AnmsRecord::switchRate>();
    // Acts in each mode, tracking included; 0 switches it off. With h 20, y 30, dt 0.5 and
    // switchRate 4, y becomes 22.
    if (switchRate != 0) {
        const double r = (y - h) / dt;
        if (r > switchRate)
            y = h + dt * switchRate;
        else if (r < -switchRate)
            y = h - dt * switchRate;
    }
    if (y > high) {
        y = high;
        f.setState<&AnmsRuntime::manualMemory>(high);
    }
    if (y < low) {
        y = low;
        f.setState<&AnmsRuntime::manualMemory>(low);
    }
    f.setAo(kY, y);
    f.setState<&AnmsRuntime::heldAnalog>(0, y);
    f.setState<&AnmsRuntime::heldAnalog>(1, sp);
    // Follows the limits, so the memory takes the limited Y and not the raw TR.
    if (ts == 1)
        f.setState<&AnmsRuntime::manualMemory>(y);

    // Raise and lower outputs of an electric actuator at position YP.
    const std::int32_t workMode = f.param<&AnmsRecord::workMode>();
    const double yp = f.ai(kYP), deadBand = f.param<&AnmsRecord::deadBand>();
    const bool pulses = f.param<&AnmsRecord::electricMode>() == 1;
    const double highWidth = f.param<&AnmsRecord::highWidth>(), lowWidth = f.param<&AnmsRecord::lowWidth>();
    // With yp 40 and deadBand 2, a y of 43 raises, 37 lowers, and anything from 38 to 42 switches
    // both outputs off, as does a workMode other than 1.
    if (workMode == 1 && y > yp + deadBand) {
        if (pulses) {
            // Clearing the opposite timer makes a later reversal begin with a full pulse.
            f.setState<&AnmsRuntime::lowerTime>(0.0);
            pulse(f, kINC, kRaiseTime, highWidth, lowWidth, dt);
        } else {
            f.setDo(kINC, 1);
        }
        f.setDo(kDEC, 0);
    } else if (workMode == 1 && y < yp - deadBand) {
        if (pulses) {
            f.setState<&AnmsRuntime::raiseTime>(0.0);
            pulse(f, kDEC, kLowerTime, highWidth, lowWidth, dt);
        } else {
            f.setDo(kDEC, 1);
        }
        f.setDo(kINC, 0);
    } else {
        f.setDo(kINC, 0);
        f.setDo(kDEC, 0);
    }

    // The pin number doubles as the index into heldDigital, so the three pins must stay
    // consecutive and in the order of the held array.
    for (int d = kS; d <= kDEC; ++d) {
        holdForceDigital(f, s, d, elementAt<&AnmsRuntime::heldDigital>(static_cast<std::size_t>(d)));
        f.setState<&AnmsRuntime::heldDigital>(d, f.dout(d));
    }

    const std::int32_t result = f.checkRange(s);
    if (result != 0)
        return result;
    f.setState<&AnmsRuntime::blockFlags>(pinBits({ts, bi, bd, mre, f.dout(kS), f.dout(kINC), f.dout(kDEC)}));
    return 0;
}

// ---- DGMS ----

const FrameSpec& dgmsSpec()
{
    static const FrameSpec s = [] {
        using runfile::DgmsRuntime;
        FrameSpec f{dgms::kExecutionCounter, dgms::kStatusWord,
                    {elementAt<&DgmsRuntime::heldDigital>(0), elementAt<&DgmsRuntime::heldDigital>(1)}};
        f.limitedAnalog = 0;
        f.limitedDigital = 2;
        f.digitalHighMessage = "Overflow!!!!!!!\n";
        f.digitalLowMessage = "OverFlow!!\n";
        return f;
    }();
    return s;
}

std::int32_t MoDGMS(AlgorithmContext& c, std::int32_t blockId, double)
{
    using namespace dgms;
    BlockFrame f(c, TypeCode::DGMS, blockId);
    if (!f.found())
        return -1;
    const FrameSpec& s = dgmsSpec();
    f.connectInputs(s);
    f.countExecution(s);

    const std::int32_t pv = f.di(0), si = f.di(1);
    // While automatic, manualValue follows PV, so a change to manual keeps the last output instead
    // of jumping.
    if (si == 0 && f.state<&DgmsRuntime::autoRequest>() == 1) {
        f.setParam<&DgmsRecord::autoMode>(1);
        f.setDo(0, pv);
        f.setState<&DgmsRuntime::manualValue>(pv);
        f.setDo(1, 1);
    } else {
        f.setParam<&DgmsRecord::autoMode>(0);
        f.setDo(0, f.state<&DgmsRuntime::manualValue>());
        f.setDo(1, 0);
    }
    // Drops the request for good: when SI returns to 0 the block stays manual until autoRequest is
    // set again.
    if (si == 1)
        f.setState<&DgmsRuntime::autoRequest>(0);
    f.applyHoldForce(s);
    f.keepHeldCopy(s);

    // Read after hold and force, so the points receive the values really put out.
    const std::int32_t pins[] = {pv, si, f.dout(0), f.dout(1)};
    const std::int32_t points[] = {f.param<&DgmsRecord::pvPoint>(), f.param<&DgmsRecord::siPoint>(),
                                   f.param<&DgmsRecord::doPoint>(), f.param<&DgmsRecord::soPoint>()};
    auto& dm = c.points.dm;
    // Records and states share one index. If a point is named for several pins, the last of PV,
    // SI, DO, SO wins.
    for (std::size_t i = 0; i < dm.records.size(); ++i)
        for (std::size_t k = 0; k < 4; ++k)
            if (dm.records[i].pointId == points[k])
                dm.states[i].value = pins[k];

    const std::int32_t result = f.checkRange(s);
    if (result != 0)
        return result;
    f.setState<&DgmsRuntime::blockFlags>(pinBits({pv, si, f.dout(0), f.dout(1)}));
    return 0;
}

} // namespace

void registerPidStationAlgorithms(AlgorithmTable& table)
{
    table.add(TypeCode::PID, MoPID);
    table.add(TypeCode::ANMS, MoANMS);
    table.add(TypeCode::DGMS, MoDGMS);
}

} // namespace dcs::controller
