// PID controller (55), analog manual/auto station ANMS (56) and digital manual station DGMS (57).
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/control_block_steps.h"
#include "controller/scan/algorithms/operator_block_layout.h"

#include <cmath>

namespace dcs::controller {

namespace {

// ---- PID ----

namespace pid {
// Runtime record.
constexpr std::size_t kBlockFlags = 0;
constexpr std::size_t kStatusWord = 16;
constexpr std::size_t kPreviousDeviation = 24;
constexpr std::size_t kDerivativeTerm = 32;
constexpr std::size_t kIntegralIncrement = 40;
constexpr std::size_t kDerivativeIncrement = 48;
constexpr std::size_t kCounter = 56;
constexpr std::size_t kAlarmWord = 60; // cleared while the alarm is off; nothing reads it
constexpr std::size_t kHeldDo = 64;
constexpr std::size_t kPreviousPv = 80;
constexpr std::size_t kHeldAo = 88;
constexpr std::size_t kPositionBase = 96;

// Run-record fields, in this order in `Params`.
enum : std::size_t {
    K1, K2, K3, DerivativeGain, PvGain, PvBias, SpGain, SpBias, OutputHigh, OutputLow, AlarmLimit, OutputRate,
    Direction, OutputForm, PvPoint, SpPoint, AoPoint, DoPoint, FieldCount
};
const ParamOffsets<FieldCount>& params()
{
    static const ParamOffsets<FieldCount> p(
        TypeCode::PID, {260, 268, 276, 284, 292, 300, 308, 316, 340, 348, 356, 364, 372, 376, 380, 384, 388, 392});
    return p;
}

// Pins.
constexpr int PV = 0, SP = 1, FF = 2, TR = 3, KKP = 4, KTI = 5, KTD = 6, PIDDB = 7;

const FrameSpec& rules()
{
    static const FrameSpec s = [] {
        FrameSpec f{kCounter, kStatusWord, {kHeldAo, kHeldDo}};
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

std::int32_t MoPID(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    using namespace pid;
    BlockFrame f(c, TypeCode::PID, blockId);
    if (!f.found())
        return -1;
    const FrameSpec& s = rules();
    const auto& p = params();
    f.connectInputs(s);

    const double k1 = paramAt<double>(f, p[K1]);
    const double k2 = paramAt<double>(f, p[K2]);
    const double k3 = paramAt<double>(f, p[K3]);
    const double derivativeGain = paramAt<double>(f, p[DerivativeGain]);
    const double outputHigh = paramAt<double>(f, p[OutputHigh]);
    const double outputLow = paramAt<double>(f, p[OutputLow]);
    const double alarmLimit = paramAt<double>(f, p[AlarmLimit]);
    const double outputRate = paramAt<double>(f, p[OutputRate]);

    // Scaled PV and SP replace the inputs in the value record.
    const double pv = paramAt<double>(f, p[PvGain]) * f.ai(PV) + paramAt<double>(f, p[PvBias]);
    const double sp = paramAt<double>(f, p[SpGain]) * f.ai(SP) + paramAt<double>(f, p[SpBias]);
    f.value().setAnalogInput(PV, pv);
    f.value().setAnalogInput(SP, sp);

    // A direction other than 0 or 1 has no deviation of its own: it counts as 0.
    const std::int32_t direction = paramAt<std::int32_t>(f, p[Direction]);
    const double e = direction == 0 ? pv - sp : direction == 1 ? sp - pv : 0.0;

    const bool alarm = e >= alarmLimit || e <= -alarmLimit;
    f.setDo(0, alarm ? 1 : 0);
    if (!alarm)
        f.setState<std::int32_t>(kAlarmWord, 0);

    const double ff = f.ai(FF);
    const std::int32_t str = f.di(0);
    if (str == 1) {
        f.setAo(0, f.ai(TR));
        f.applyHoldForce(s);
        if (std::fabs(f.ao(0)) > kOutputLimit)
            return f.checkRange(s);
        f.setState(kHeldAo, f.ao(0));
        f.setState(kIntegralIncrement, 0.0);
        f.setState(kPreviousDeviation, e);
        f.setState(kDerivativeTerm, 0.0);
        f.setState(kPositionBase, f.ai(TR) - ff);
        f.setState(kBlockFlags, pinBits({1, f.dout(0)}));
    } else if (str == 0) {
        const double previous = f.state<double>(kPreviousDeviation);
        const double kkp = f.ai(KKP), kti = f.ai(KTI), ktd = f.ai(KTD);
        double P = (e - previous) * k1 * kkp;
        if (k1 == 0 || kkp == 0)
            P = 0;
        double I = (dt * kti / (k2 * 60)) * e * k1;
        if (k2 == 0 || kti == 0)
            I = 0;
        double D = 0, dD = 0;
        if (k3 != 0 && ktd != 0) {
            const double td = k3 * 60;
            const double T = td * ktd;
            const double derivativeTerm = f.state<double>(kDerivativeTerm);
            D = k1 * (T * derivativeTerm + (e - previous) * derivativeGain * td) / (T + dt);
            dD = D - derivativeTerm;
        }
        if (derivativeGain == 0)
            D = dD = 0;
        double delta = dD + I + P;
        if (std::fabs(e) <= f.ai(PIDDB))
            delta = 0;
        const double ao = f.ao(0);
        if (ao + delta >= outputHigh || ao + delta <= outputLow)
            delta = delta - I;
        const std::int32_t form = paramAt<std::int32_t>(f, p[OutputForm]);
        if (form == 1)
            f.setAo(0, delta);
        else if (form == 0)
            f.setAo(0, delta + f.state<double>(kPositionBase));
        f.setState(kPreviousDeviation, e);
        f.setState(kIntegralIncrement, I);
        f.setState(kDerivativeIncrement, dD);
        f.setState(kDerivativeTerm, D);
        f.setState(kPreviousPv, pv);
        f.setAo(0, ff + f.ao(0));
        f.applyHoldForce(s);
    }

    double ao = f.ao(0);
    const double h = f.state<double>(kHeldAo);
    if (outputRate > 0 && std::fabs(ao - h) / dt > outputRate) {
        if (ao - h > 0)
            ao = h + dt * outputRate;
        else if (ao - h < 0)
            ao = h - dt * outputRate;
    }
    if (ao > outputHigh)
        ao = outputHigh;
    if (ao < outputLow)
        ao = outputLow;
    f.setAo(0, ao);
    f.setState(kHeldAo, ao);
    f.setState(kHeldDo, f.dout(0));
    f.setState(kPositionBase, ao - ff);
    f.countExecution(s);

    // A point named more than once takes the last of PV, SP, output.
    mirrorToAm(c.points, paramAt<std::int32_t>(f, p[PvPoint]), pv);
    mirrorToAm(c.points, paramAt<std::int32_t>(f, p[SpPoint]), sp);
    mirrorToAm(c.points, paramAt<std::int32_t>(f, p[AoPoint]), ao);
    mirrorToDm(c.points, paramAt<std::int32_t>(f, p[DoPoint]), f.dout(0));

    const std::int32_t result = f.checkRange(s);
    if (result != 0)
        return result;
    f.setState(kBlockFlags, pinBits({str, f.dout(0)}));
    return 0;
}

// ---- ANMS ----

namespace station {
const FrameSpec& rules()
{
    static const FrameSpec s = [] {
        FrameSpec f{anms::kExecutionCounter, anms::kStatusWord,
                    {anms::kHeldAnalog, anms::kHeldAnalog + 8, anms::kHeldDigital, anms::kHeldDigital + 4,
                     anms::kHeldDigital + 8}};
        f.limitedAnalog = 1;  // Y, not SP
        f.limitedDigital = 1; // S
        f.analogLowMessage = "OverFlow!!\n";
        f.digitalHighMessage = "Overflow!!!!!!!\n";
        f.digitalLowMessage = "OverFlow!!\n";
        return f;
    }();
    return s;
}

enum : std::size_t {
    OutputGain, OutputBias, OutputHigh, OutputLow, SetpointHigh, SetpointLow, OutputReverse, InitMode,
    ManualInhibit, SwitchRate, WorkMode, DeadBand, ElectricMode, HighWidth, LowWidth, FieldCount
};
const ParamOffsets<FieldCount>& params()
{
    using namespace anms;
    static const ParamOffsets<FieldCount> p(
        TypeCode::ANMS, {kOutputGain, kOutputBias, kOutputHigh, kOutputLow, kSetpointHigh, kSetpointLow, kOutputReverse,
                    kInitMode, kManualInhibit, kSwitchRate, kWorkMode, kDeadBand, kElectricMode, kHighWidth,
                    kLowWidth});
    return p;
}

// A key timer: grows by dt while the key is 1, restarts when it is 0; true once it passed 2 s.
bool keyHeldLong(BlockFrame& f, std::size_t keyAt, std::size_t timeAt, double dt)
{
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
    const double t = f.state<double>(timeAt);
    if (t < onWidth)
        f.setDo(out, 1);
    if (t > onWidth)
        f.setDo(out, 0);
    f.setState(timeAt, (t > onWidth + offWidth ? 0.0 : t) + dt);
}
} // namespace station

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
    const auto& p = station::params();
    f.connectInputs(s);
    f.countExecution(s);

    const std::int32_t ts = f.di(kTS), bi = f.di(kBI), bd = f.di(kBD), mre = f.di(kMRE);
    const double high = paramAt<double>(f, p[OutputHigh]);
    const double low = paramAt<double>(f, p[OutputLow]);
    const bool reverse = paramAt<std::int32_t>(f, p[OutputReverse]) == 1;
    const bool inhibit = paramAt<std::int32_t>(f, p[ManualInhibit]) != 0;
    const double h = f.state<double>(kHeldAnalog);

    if (mre == 1 && ts == 0 && !inhibit)
        f.setState<std::int32_t>(kAutoState, 0);

    if (keyHeldLong(f, kSetpointKey, kSetpointKeyTime, dt))
        f.setAo(kSP, f.ao(kSP) + dt * f.state<double>(kSetpointKeyRate));

    if (mre == 0 && f.state<std::int32_t>(kAutoState) != 0 && ts == 0) {
        double y = paramAt<double>(f, p[OutputGain]) * f.ai(kX) + paramAt<double>(f, p[OutputBias]) + f.ai(kFF);
        f.setState(kManualMemory, y);
        if (reverse)
            y = (low + high) - y;
        if (bi == 1 && y > h)
            y = h;
        if (bd == 1 && y < h)
            y = h;
        f.setAo(kY, y);
        f.setDo(kS, 0);
    }
    if (ts == 0 && !inhibit && f.state<std::int32_t>(kAutoState) == 0) {
        f.setDo(kS, 1);
        double y = f.ao(kY);
        if (keyHeldLong(f, kOutputKey, kOutputKeyTime, dt)) {
            const double step = dt * f.state<double>(kOutputKeyRate);
            y = y + step;
            f.setState(kManualMemory, f.state<double>(kManualMemory) + step);
        } else {
            y = f.state<double>(kManualMemory);
        }
        if (reverse)
            y = (low + high) - y;
        if (bi == 1 && y > h) {
            y = h;
            f.setState(kManualMemory, h);
        }
        if (bd == 1 && y < h) {
            y = h;
            f.setState(kManualMemory, h);
        }
        f.setAo(kY, y);
    }
    if (ts == 1) {
        f.setAo(kY, f.ai(kTR));
        const bool toManual = !inhibit && paramAt<std::int32_t>(f, p[InitMode]) == 0;
        f.setState<std::int32_t>(kAutoState, toManual ? 0 : 1);
        f.setDo(kS, toManual ? 1 : 0);
    }

    holdForceAnalog(f, s, kY, kHeldAnalog);
    holdForceAnalog(f, s, kSP, kHeldAnalog + 8);

    double sp = f.ao(kSP);
    if (sp > paramAt<double>(f, p[SetpointHigh]))
        sp = paramAt<double>(f, p[SetpointHigh]);
    if (sp < paramAt<double>(f, p[SetpointLow]))
        sp = paramAt<double>(f, p[SetpointLow]);
    f.setAo(kSP, sp);

    double y = f.ao(kY);
    const double switchRate = paramAt<double>(f, p[SwitchRate]);
    if (switchRate != 0) {
        const double r = (y - h) / dt;
        if (r > switchRate)
            y = h + dt * switchRate;
        else if (r < -switchRate)
            y = h - dt * switchRate;
    }
    if (y > high) {
        y = high;
        f.setState(kManualMemory, high);
    }
    if (y < low) {
        y = low;
        f.setState(kManualMemory, low);
    }
    f.setAo(kY, y);
    f.setState(kHeldAnalog, y);
    f.setState(kHeldAnalog + 8, sp);
    if (ts == 1)
        f.setState(kManualMemory, y);

    // Raise and lower outputs of an electric actuator at position YP.
    const std::int32_t workMode = paramAt<std::int32_t>(f, p[WorkMode]);
    const double yp = f.ai(kYP), deadBand = paramAt<double>(f, p[DeadBand]);
    const bool pulses = paramAt<std::int32_t>(f, p[ElectricMode]) == 1;
    const double highWidth = paramAt<double>(f, p[HighWidth]), lowWidth = paramAt<double>(f, p[LowWidth]);
    if (workMode == 1 && y > yp + deadBand) {
        if (pulses) {
            f.setState(kLowerTime, 0.0);
            pulse(f, kINC, kRaiseTime, highWidth, lowWidth, dt);
        } else {
            f.setDo(kINC, 1);
        }
        f.setDo(kDEC, 0);
    } else if (workMode == 1 && y < yp - deadBand) {
        if (pulses) {
            f.setState(kRaiseTime, 0.0);
            pulse(f, kDEC, kLowerTime, highWidth, lowWidth, dt);
        } else {
            f.setDo(kDEC, 1);
        }
        f.setDo(kINC, 0);
    } else {
        f.setDo(kINC, 0);
        f.setDo(kDEC, 0);
    }

    for (int d = kS; d <= kDEC; ++d) {
        holdForceDigital(f, s, d, kHeldDigital + 4 * static_cast<std::size_t>(d));
        f.setState(kHeldDigital + 4 * static_cast<std::size_t>(d), f.dout(d));
    }

    const std::int32_t result = f.checkRange(s);
    if (result != 0)
        return result;
    f.setState(kBlockFlags, pinBits({ts, bi, bd, mre, f.dout(kS), f.dout(kINC), f.dout(kDEC)}));
    return 0;
}

// ---- DGMS ----

const FrameSpec& dgmsSpec()
{
    static const FrameSpec s = [] {
        FrameSpec f{dgms::kExecutionCounter, dgms::kStatusWord, {dgms::kHeldDigital, dgms::kHeldDigital + 4}};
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
    static const ParamOffsets<5> p(TypeCode::DGMS, {kAutoMode, kPvPoint, kSiPoint, kDoPoint, kSoPoint});
    f.connectInputs(s);
    f.countExecution(s);

    const std::int32_t pv = f.di(0), si = f.di(1);
    if (si == 0 && f.state<std::int32_t>(kAutoRequest) == 1) {
        setParamAt<std::int32_t>(f, p[0], 1);
        f.setDo(0, pv);
        f.setState(kManualValue, pv);
        f.setDo(1, 1);
    } else {
        setParamAt<std::int32_t>(f, p[0], 0);
        f.setDo(0, f.state<std::int32_t>(kManualValue));
        f.setDo(1, 0);
    }
    if (si == 1)
        f.setState<std::int32_t>(kAutoRequest, 0);
    f.applyHoldForce(s);
    f.keepHeldCopy(s);

    const std::int32_t pins[] = {pv, si, f.dout(0), f.dout(1)};
    auto& dm = c.points.dm;
    for (std::size_t i = 0; i < dm.records.size(); ++i)
        for (std::size_t k = 0; k < 4; ++k)
            if (dm.records[i].pointId == paramAt<std::int32_t>(f, p[1 + k]))
                dm.states[i].value = pins[k];

    const std::int32_t result = f.checkRange(s);
    if (result != 0)
        return result;
    f.setState(kBlockFlags, pinBits({pv, si, f.dout(0), f.dout(1)}));
    return 0;
}

} // namespace

void registerPidStationAlgorithms(AlgorithmTable& table)
{
    table.add(TypeCode::PID, MoPID);
    table.add(TypeCode::ANMS, MoANMS);
    table.add(TypeCode::DGMS, MoDGMS);
    table.setStatusWordAt(TypeCode::PID, pid::kStatusWord);
    table.setStatusWordAt(TypeCode::ANMS, anms::kStatusWord);
    table.setStatusWordAt(TypeCode::DGMS, dgms::kStatusWord);
}

} // namespace dcs::controller
