// Step sequencer STEPCTL (61): commands the current step of a sequence of up to eight steps on
// Step1..Step8, times it, moves on when its set time has passed and its feedback has come, and
// fails when it exceeds its limit time; it can be started (at a chosen step), aborted, reset,
// delayed, run one step at a time, advanced by hand and have single steps disabled.
//
// Departures from the common frame: the execution is counted after the computation, the outputs
// are neither held nor forced, and only Step (AO1) is range-checked. Step numbers stay within
// 1..8: `maxSteps` above 8 counts as 8 and a start step below 1 as step 1.
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/control_block_steps.h"

#include <algorithm>
#include <cmath>

namespace dcs::controller {

namespace {

constexpr int kMaxSteps = 8;

// Runtime record.
constexpr std::size_t kBlockFlags = 0;        // int32
constexpr std::size_t kTmodeCopy = 8;         // float64
constexpr std::size_t kStepOutputCopies = 22; // int16 x 8
constexpr std::size_t kPreviousInputs = 38;   // int16 x 14
constexpr std::size_t kStatusWord = 68;
constexpr std::size_t kExecutionCounter = 72;
constexpr std::size_t kRunning = 76;          // int16
constexpr std::size_t kStopped = 78;          // int16
constexpr std::size_t kStepTimers = 80;       // float64 x 8
constexpr std::size_t kCurrentStep = 144;     // int16
constexpr std::size_t kReserved146 = 146;     // int16

// Run record.
constexpr std::size_t kMaxStepsField = 264;
constexpr std::size_t kStepTimes = 268;  // int32 x 8
constexpr std::size_t kStepLimits = 300; // int32 x 8

// Pins.
constexpr int kTmode = 0, kBitDis = 1;                                              // analog inputs
constexpr int kStart = 0, kStop = 1, kDelay = 2, kFB1 = 3, kRst = 11, kDstep = 12, kJstep = 13; // digital inputs
constexpr int kDigitalInputs = 14;
constexpr int kStepOut = 0, kTrun = 1, kTrst = 2;        // analog outputs
constexpr int kRun = 0, kFail = 1, kEnd = 2, kStep1 = 3; // digital outputs
constexpr int kDigitalOutputs = 11;

// A float64 truncated toward zero into an int32 (saturating; NaN gives 0).
std::int32_t truncate(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<std::int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

class Sequencer {
public:
    explicit Sequencer(BlockFrame& f) : m_f(f)
    {
        m_maxSteps = std::clamp(f.param<std::int32_t>(kMaxStepsField), 1, kMaxSteps);
    }

    std::int32_t maxSteps() const { return m_maxSteps; }
    // The current step, kept within 1..8 for the per-step tables.
    int current() const { return std::clamp<int>(m_f.state<std::int16_t>(kCurrentStep), 1, kMaxSteps); }
    void setCurrent(int s) { m_f.setState<std::int16_t>(kCurrentStep, static_cast<std::int16_t>(s)); }
    std::int16_t flag(std::size_t at) const { return m_f.state<std::int16_t>(at); }
    void setFlag(std::size_t at, int v) { m_f.setState<std::int16_t>(at, static_cast<std::int16_t>(v)); }

    double timer(int s) const { return m_f.state<double>(timerAt(s)); }
    void setTimer(int s, double v) { m_f.setState<double>(timerAt(s), v); }
    void clearTimers()
    {
        for (int s = 1; s <= kMaxSteps; ++s)
            setTimer(s, 0);
    }
    void setStepOutput(int s, std::int32_t v) { m_f.setDo(kStep1 + s - 1, v); }
    std::int32_t stepTime(int s) const { return m_f.param<std::int32_t>(kStepTimes + 4 * static_cast<std::size_t>(s - 1)); }
    std::int32_t stepLimit(int s) const { return m_f.param<std::int32_t>(kStepLimits + 4 * static_cast<std::size_t>(s - 1)); }
    std::int32_t feedback(int s) const { return m_f.di(kFB1 + s - 1); }
    bool disabled(int s) const { return ((1 << (s - 1)) & truncate(m_f.ai(kBitDis))) != 0; }
    bool rising(int pin) const
    {
        return m_f.di(pin) == 1 && m_f.state<std::int16_t>(kPreviousInputs + 2 * static_cast<std::size_t>(pin)) == 0;
    }

    // The end of the sequence: back to step 1 with End set.
    void complete()
    {
        setCurrent(1);
        clearTimers();
        m_f.setDo(kEnd, 1);
        m_f.setDo(kRun, 0);
        setFlag(kRunning, 0);
        setFlag(kStopped, 0);
    }
    // From step `s` on to the next one (its output on unless it is disabled) when `moveOn`, else
    // the end of the sequence.
    void moveOnOrComplete(int s, bool moveOn)
    {
        if (moveOn) {
            setCurrent(s + 1);
            if (!disabled(s + 1))
                setStepOutput(s + 1, 1);
        } else {
            complete();
        }
    }
    void showStep()
    {
        if (m_f.dout(kEnd) == 0) {
            const int s = current();
            m_f.setAo(kStepOut, m_f.state<std::int16_t>(kCurrentStep));
            m_f.setAo(kTrun, timer(s));
            m_f.setAo(kTrst, stepTime(s) - timer(s));
        } else {
            clearAnalog();
        }
    }
    void clearAnalog()
    {
        m_f.setAo(kStepOut, 0);
        m_f.setAo(kTrun, 0);
        m_f.setAo(kTrst, 0);
    }

private:
    static std::size_t timerAt(int s) { return kStepTimers + 8 * static_cast<std::size_t>(s - 1); }
    BlockFrame& m_f;
    std::int32_t m_maxSteps;
};

std::int32_t MoSTEPCTL(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    static const FrameSpec rules = [] {
        FrameSpec f{kExecutionCounter, kStatusWord, {}};
        f.held = HeldCopy::None;
        return f;
    }();
    BlockFrame f(c, TypeCode::STEPCTL, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(rules);
    Sequencer q(f);
    const std::int32_t delay = f.di(kDelay);

    if (q.rising(kRst)) {
        q.setFlag(kRunning, 0);
        q.clearAnalog();
        for (int k = 0; k < kDigitalOutputs; ++k)
            f.setDo(k, 0);
        q.setFlag(kStopped, 0);
        q.setCurrent(1);
        q.clearTimers();
    }

    if (f.counter(rules) != 0) {
        if (q.rising(kStart)) {
            q.setFlag(kRunning, 1);
            f.setDo(kRun, 1);
            f.setDo(kFail, 0);
            f.setDo(kEnd, 0);
            q.setTimer(q.current(), 0);
            const double tmode = f.ai(kTmode);
            if (delay == 0 && q.flag(kStopped) == 0 && tmode > 0 && tmode <= q.maxSteps()) {
                q.clearTimers();
                q.setStepOutput(q.current(), 0);
                q.setCurrent(std::clamp(truncate(tmode), 1, kMaxSteps));
                q.setStepOutput(q.current(), 1);
                q.setFlag(kRunning, 1);
            }
            q.setFlag(kStopped, 0);
        }
        if (q.rising(kStop)) {
            q.setFlag(kRunning, 0);
            f.setDo(kRun, 0);
            f.setDo(kFail, 1);
            q.setFlag(kStopped, 1);
            q.setStepOutput(q.current(), 0);
        }
    }

    if (q.rising(kJstep) && (q.flag(kRunning) == 1 || f.dout(kFail) == 1 || q.flag(kStopped) == 1) && delay == 0) {
        const int s = q.current();
        if (s < q.maxSteps()) {
            q.setFlag(kStopped, 0);
            q.setStepOutput(s, 0);
            q.setCurrent(s + 1);
            q.setStepOutput(s + 1, 1);
            if (f.dout(kFail) == 1) {
                q.setFlag(kRunning, 1);
                f.setDo(kFail, 0);
            }
            q.clearTimers();
        } else {
            q.setStepOutput(s, 0);
            q.complete();
            q.clearAnalog();
        }
    }

    const int s = q.current();
    if (q.flag(kRunning) == 1 && !q.disabled(s)) {
        q.setStepOutput(s, 1);
        q.setTimer(s, q.timer(s) + dt);
        if (q.stepTime(s) < q.timer(s) && delay == 0 && q.feedback(s) == 1) {
            q.setStepOutput(s, 0);
            q.setTimer(s, 0);
            q.moveOnOrComplete(s, s < q.maxSteps() && f.di(kDstep) != 1);
        }
        q.showStep();
        const int now = q.current();
        if (q.stepLimit(now) != 0 && q.stepLimit(now) < q.timer(now) && q.feedback(now) == 0 && delay == 0) {
            f.setDo(kFail, 1);
            f.setDo(kRun, 0);
            q.setFlag(kStopped, 0);
            q.setFlag(kRunning, 0);
            q.setFlag(kReserved146, 0);
            q.setStepOutput(now, 0);
        }
    } else if (q.flag(kRunning) == 1) {
        q.setTimer(s, 0);
        q.setStepOutput(s, 0);
        q.moveOnOrComplete(s, s < q.maxSteps());
        q.showStep();
    }

    f.setState(kTmodeCopy, f.ai(kTmode));
    for (int k = 0; k < kMaxSteps; ++k)
        f.setState<std::int16_t>(kStepOutputCopies + 2 * static_cast<std::size_t>(k),
                                 static_cast<std::int16_t>(f.dout(kStep1 + k)));
    for (int k = 0; k < kDigitalInputs; ++k)
        f.setState<std::int16_t>(kPreviousInputs + 2 * static_cast<std::size_t>(k), static_cast<std::int16_t>(f.di(k)));
    f.countExecution(rules);

    const std::int32_t result = f.checkRange(rules);
    if (result != 0)
        return result;
    std::int32_t bits = 0;
    for (int k = 0; k < kDigitalInputs; ++k)
        if (f.di(k) != 0)
            bits |= 1 << k;
    for (int k = 0; k < kDigitalOutputs; ++k)
        if (f.dout(k) != 0)
            bits |= 1 << (kDigitalInputs + k);
    f.setState(kBlockFlags, bits);
    return 0;
}

} // namespace

void registerStepSequencerAlgorithms(AlgorithmTable& table)
{
    table.setStatusWordAt(TypeCode::STEPCTL, kStatusWord);
    table.add(TypeCode::STEPCTL, MoSTEPCTL);
}

} // namespace dcs::controller
