// Timer TIMER (67), calendar timer CYCLETIMER (68), totaliser TOTAL (69) and constant CONST (74).
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/control_block_steps.h"

#include <ctime>

namespace dcs::controller {

namespace {

// Edges of a digital input; taken only from the second execution after loading on.
bool rising(std::int32_t now, std::int32_t before, bool counted) { return counted && now == 1 && before == 0; }
bool falling(std::int32_t now, std::int32_t before, bool counted) { return counted && now == 0 && before == 1; }

// AO - dt, or 0 once that is no longer above 0.
double countDown(double ao, double dt) { return ao - dt > 0 ? ao - dt : 0.0; }

// ---- TIMER ----

std::int32_t MoTIMER(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    // Mode 0 keeps its remaining time in AO1 itself and leaves kSeconds alone; modes 1, 3 and 4
    // count kSeconds up towards T, and mode 2 counts it down from T.
    constexpr std::size_t kStatus = 0, kCounter = 4, kRunning = 8, kSeconds = 16, kHeldAo = 24, kHeldDo = 32,
                          kPreviousSet = 36, kPreviousReset = 40, kOffDelayBlocked = 44;
    static const FrameSpec s = [] {
        FrameSpec f{kCounter, kStatus, {kHeldAo, kHeldDo}};
        f.limitedDigital = 1;
        return f;
    }();
    static const ParamOffsets<2> p(TypeCode::TIMER, {200, 204});
    BlockFrame f(c, TypeCode::TIMER, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);

    // Read before countExecution at the end of the routine, so the first execution after loading
    // sees 0 and reports no edge from stale previous inputs.
    const bool counted = f.counter(s) != 0;
    const std::int32_t set = f.di(0), reset = f.di(1);
    const std::int32_t previousSet = f.state<std::int32_t>(kPreviousSet);
    const bool resetRises = rising(reset, f.state<std::int32_t>(kPreviousReset), counted);
    const bool setRises = rising(set, previousSet, counted);
    const bool setFalls = falling(set, previousSet, counted);
    // The parameter is in milliseconds and dt in seconds: 2500 gives T = 2.5.
    const double T = paramAt<std::int32_t>(f, p[0]) * 0.001;
    auto running = [&] { return f.state<std::int32_t>(kRunning); };
    auto setRunning = [&](std::int32_t v) { f.setState(kRunning, v); };
    auto seconds = [&] { return f.state<double>(kSeconds); };
    auto setSeconds = [&](double v) { f.setState(kSeconds, v); };
    // DO1 = `out`, the timer stopped at 0 and AO1 0.
    auto stopWith = [&](std::int32_t out) {
        f.setDo(0, out);
        setSeconds(0);
        setRunning(0);
        f.setAo(0, 0.0);
    };

    switch (paramAt<std::int32_t>(f, p[1])) {
    case 0: // timing: DO pulses once T has run down from SET's rising edge
        // RS is handled before SET, so when both rise in the same execution the timer ends up
        // started.
        if (resetRises) {
            f.setDo(0, 0);
            setRunning(0);
            f.setAo(0, 0.0);
        }
        // Ends the pulse of the previous execution before the countdown below can raise a new one,
        // which makes the pulse one execution long.
        if (f.dout(0) == 1)
            f.setDo(0, 0);
        if (setRises) {
            setRunning(1);
            f.setAo(0, T);
        }
        // The execution that sees the edge already counts. With T = 1.0 and dt = 0.5, AO1 goes to
        // 0.5 there, and the next execution finds nothing left and sets DO1. A T no longer than dt
        // fires at once.
        if (running() == 1) {
            if (f.ao(0) - dt > 0) {
                f.setAo(0, f.ao(0) - dt);
            } else {
                f.setAo(0, 0.0);
                f.setDo(0, 1);
                setRunning(0);
            }
        }
        break;
    case 1: // single pulse of length T
        if (resetRises) {
            setRunning(0);
            setSeconds(0);
            f.setDo(0, 0);
        }
        if (setRises)
            setRunning(1);
        // A SET edge during the pulse neither restarts nor lengthens it, since kSeconds goes on
        // counting. With T = 1.0 and dt = 0.5, DO1 is 1 for two executions, AO1 shows 0 and then
        // 0.5, and the third execution stops the timer. While idle, stopWith keeps kSeconds at 0
        // for the next pulse.
        if (seconds() >= T || running() != 1) {
            stopWith(0);
        } else {
            f.setDo(0, 1);
            f.setAo(0, seconds());
            setSeconds(seconds() + dt);
        }
        break;
    case 2: // delayed set
        // A SET that is already 1 at the first execution gives no edge, so DO1 is set without the
        // delay. The break still reaches the code that stores the previous inputs.
        if (!counted) {
            if (set == 1)
                f.setDo(0, 1);
            break;
        }
        if (resetRises || setFalls) {
            f.setDo(0, 0);
            setSeconds(T);
            setRunning(0);
            f.setAo(0, 0.0);
        }
        if (setRises) {
            setRunning(1);
            f.setAo(0, T);
            setSeconds(T);
        }
        // With T = 1.0 and dt = 0.5, the edge's execution and the next one count kSeconds down to
        // 0 with DO1 at 0, and the third sets DO1. The timer stays running afterwards and writes
        // DO1 again in each execution, until RS rises or SET falls.
        if (running() != 0) {
            if (seconds() <= 0) {
                f.setDo(0, 1);
            } else {
                f.setDo(0, 0);
                setSeconds(seconds() - dt);
                f.setAo(0, countDown(f.ao(0), dt));
            }
        }
        break;
    case 3: // delayed reset
        // A SET that is already 1 at the first execution leaves DO1 at 0 and blocks the off-delay,
        // so that its later fall does not switch on an output that was never on.
        if (!counted) {
            if (set == 1) {
                f.setDo(0, 0);
                f.setState<std::int32_t>(kOffDelayBlocked, 1);
            }
            break;
        }
        // RS during an active SET also blocks the off-delay; otherwise the fall of SET would turn
        // DO1 on again for T.
        if (resetRises) {
            stopWith(0);
            if (set == 1)
                f.setState<std::int32_t>(kOffDelayBlocked, 1);
        }
        // Comes after the RS branch, so a SET rising together with RS wins: DO1 is 1 at once and
        // the block is lifted.
        if (setRises) {
            stopWith(1);
            f.setState<std::int32_t>(kOffDelayBlocked, 0);
        }
        if (setFalls) {
            setRunning(1);
            setSeconds(0);
            f.setAo(0, T);
        }
        // With T = 1.0 and dt = 0.5, DO1 stays 1 in the execution that sees the fall and in the
        // next, and drops in the third. The timer keeps running and holds DO1 at 0 until SET or RS
        // rises.
        if (running() != 0) {
            if (seconds() >= T || f.state<std::int32_t>(kOffDelayBlocked) == 1) {
                f.setDo(0, 0);
            } else {
                setSeconds(seconds() + dt);
                f.setDo(0, 1);
                f.setAo(0, countDown(f.ao(0), dt));
            }
        }
        break;
    case 4: // delayed set with hold until RS
        if (!counted) {
            if (set == 1)
                f.setDo(0, 1);
            break;
        }
        // In this mode the RS edge alone stops the timer and clears kSeconds; a falling SET
        // changes nothing, so a short SET pulse is enough to bring DO1 on after T.
        if (resetRises)
            stopWith(0);
        if (setRises && f.dout(0) != 1) {
            setRunning(1);
            f.setAo(0, T);
        }
        if (running() != 0) {
            if (seconds() >= T) {
                f.setDo(0, 1);
            } else {
                setSeconds(seconds() + dt);
                f.setAo(0, countDown(f.ao(0), dt));
                f.setDo(0, 0);
            }
        }
        break;
    default:
        break;
    }
    // Stored on every path through the switch, including the early breaks; an old value left here
    // would make the same edge count again in the next execution.
    f.setState(kPreviousSet, set);
    f.setState(kPreviousReset, reset);
    f.applyHoldForce(s);
    f.keepHeldCopy(s);
    f.countExecution(s);
    return f.checkRange(s);
}

// ---- CYCLETIMER ----

// Month, day, hour, minute and second of a calendar time; -1 in the set time matches anything.
using CalendarFields = std::array<std::int32_t, 5>;

// The fields run from month down to second, so comparing two arrays with < puts them in calendar
// order within a year. tm_mon counts from 0, hence the + 1. The zone is the host's local one.
CalendarFields localFields(std::int64_t seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::int32_t MoCYCLETIMER(AlgorithmContext& c, std::int32_t blockId, double)
{
    constexpr std::size_t kStatus = 0, kCounter = 4, kHeldDo = 8, kFired = 16;
    static const FrameSpec s = [] {
        FrameSpec f{kCounter, kStatus, {kHeldDo}};
        f.limitedAnalog = 0;
        f.limitedDigital = 1;
        return f;
    }();
    static const ParamOffsets<5> p(TypeCode::CYCLETIMER, {196, 200, 204, 208, 212});
    BlockFrame f(c, TypeCode::CYCLETIMER, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    f.countExecution(s);

    if (f.di(0) == 1) {
        if (f.dout(0) == 1)
            f.setDo(0, 0);
        // The set time in this year against the local clock; a field of -1 takes the clock's value.
        const CalendarFields now = localFields(c.wallClock ? c.wallClock() : std::time(nullptr));
        CalendarFields set{};
        for (std::size_t i = 0; i < set.size(); ++i) {
            const std::int32_t v = paramAt<std::int32_t>(f, p[i]);
            set[i] = v == -1 ? now[i] : v;
        }
        // An exact match fires whether or not kFired is set, so a set time with month and day at
        // -1 and 8, 0, 0 fires again every day at 08:00:00 while the input stays 1.
        if (set == now) {
            f.setDo(0, 1);
            f.setState<std::int32_t>(kFired, 1);
        } else if (set < now && f.state<std::int32_t>(kFired) != 1) {
            // Catches up once on a time that has already passed: set for 10 March 08:00:00 and
            // enabled that day at 09:15:00, it fires in its first execution. kFired keeps it from
            // firing again on each later one.
            f.setDo(0, 1);
            f.setState<std::int32_t>(kFired, 1);
        }
    } else {
        // Input 0 also clears kFired, which arms the catch-up again for the next enabling.
        f.setDo(0, 0);
        f.setState<std::int32_t>(kFired, 0);
    }
    return f.finish(s);
}

// ---- TOTAL ----

std::int32_t MoTOTAL(AlgorithmContext& c, std::int32_t blockId, double dt)
{
    constexpr std::size_t kStatus = 0, kCounter = 4, kHeldIv = 8, kHeldLv = 16, kPreviousInput = 24,
                          kPreviousSet = 32, kSampleCount = 40, kSampleSum = 48, kRunning = 56;
    static const FrameSpec s = [] {
        FrameSpec f{kCounter, kStatus, {kHeldIv, kHeldLv}};
        f.limitedAnalog = 2;
        return f;
    }();
    static const ParamOffsets<3> p(TypeCode::TOTAL, {204, 212, 220});
    BlockFrame f(c, TypeCode::TOTAL, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);

    const bool counted = f.counter(s) != 0;
    const double ai = f.ai(0);
    const std::int32_t set = f.di(0), previousSet = f.state<std::int32_t>(kPreviousSet);
    const bool start = rising(set, previousSet, counted);
    if (start) {
        // AO2 must be taken before AO1 is overwritten: a finished total of 120 with a factor of
        // 0.5 leaves 60 on AO2, then AO1 starts from its preset.
        f.setAo(1, paramAt<double>(f, p[1]) * f.ao(0));
        f.setAo(0, paramAt<double>(f, p[0]));
        f.setState(kHeldIv, f.ao(0));
        f.setState(kSampleSum, 0.0);
        // Starts at 1 so that the average never divides by 0 in its first execution.
        f.setState<std::int32_t>(kSampleCount, 1);
        f.setState<std::int32_t>(kRunning, 1);
    } else if (falling(set, previousSet, counted)) {
        f.setState<std::int32_t>(kRunning, 0);
    }

    if (f.state<std::int32_t>(kRunning) != 0) {
        // Accumulation builds on the held copy of AO1, which the start branch has set to the
        // preset.
        double base = f.state<double>(kHeldIv);
        const std::int32_t samples = f.state<std::int32_t>(kSampleCount);
        switch (paramAt<std::int32_t>(f, p[2])) {
        case 0: // sum
            f.setAo(0, dt * ai + base);
            f.setState<std::int32_t>(kSampleCount, samples + 1);
            break;
        case 1: { // average
            const double sum = f.state<double>(kSampleSum) + dt * ai;
            f.setState(kSampleSum, sum);
            // Averages the products dt * ai: inputs 10 and 20 with dt = 0.5 give 5, then 15 / 2 =
            // 7.5.
            f.setAo(0, sum / samples);
            f.setState<std::int32_t>(kSampleCount, samples + 1);
            break;
        }
        case 2: // largest
            // The first input replaces the preset, which would otherwise take part in the
            // comparison.
            if (start)
                base = ai;
            f.setAo(0, base <= ai ? ai : base);
            break;
        case 3: // smallest
            if (start)
                base = ai;
            f.setAo(0, ai <= base ? ai : base);
            break;
        case 4: // trapezoid sum
            // Inputs 4 and then 6 with dt = 0.5 add 2.5.
            f.setAo(0, (f.state<double>(kPreviousInput) + ai) * dt * 0.5 + base);
            break;
        default:
            break;
        }
    }
    // Both are stored while stopped too, so the first trapezoid after a start uses the input of
    // the execution just before it.
    f.setState(kPreviousSet, set);
    f.setState(kPreviousInput, ai);
    f.countExecution(s);
    // Pins the count so that it cannot overflow its int32 in a long run.
    if (f.state<std::int32_t>(kSampleCount) > 99999999)
        f.setState<std::int32_t>(kSampleCount, 100000000);
    return f.finish(s);
}

// ---- CONST ----

std::int32_t MoCONST(AlgorithmContext& c, std::int32_t blockId, double)
{
    static const FrameSpec s{8, 4, {16}};
    static const ParamOffsets<1> p(TypeCode::CONST, {200});
    BlockFrame f(c, TypeCode::CONST, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    f.countExecution(s);
    // With an input of 1 the output is the parameter itself.
    f.setAo(0, paramAt<double>(f, p[0]) * f.ai(0));
    return f.finish(s);
}

} // namespace

void registerTimerAlgorithms(AlgorithmTable& table)
{
    // Where each kind's runtime record keeps its `statusWord`.
    constexpr std::size_t kTimerStatusWord = 0, kCycleTimerStatusWord = 0, kTotalStatusWord = 0,
                          kConstStatusWord = 4;
    table.add(TypeCode::TIMER, MoTIMER);
    table.add(TypeCode::CYCLETIMER, MoCYCLETIMER);
    table.add(TypeCode::TOTAL, MoTOTAL);
    table.add(TypeCode::CONST, MoCONST);
    // These offsets repeat the status offset in each routine's FrameSpec; the two have to change
    // together.
    table.setStatusWordAt(TypeCode::TIMER, kTimerStatusWord);
    table.setStatusWordAt(TypeCode::CYCLETIMER, kCycleTimerStatusWord);
    table.setStatusWordAt(TypeCode::TOTAL, kTotalStatusWord);
    table.setStatusWordAt(TypeCode::CONST, kConstStatusWord);
}

} // namespace dcs::controller
