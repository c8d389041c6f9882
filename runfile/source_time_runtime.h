// The runtime records of the signal sources (STEP .. RANDOM), the timers TIMER and CYCLETIMER and
// the totaliser TOTAL: the state part in front of `recordOffset`, which the state files store
// byte for byte.
#pragma once

#include "runfile/record_fields.h"

#include <cstdint>

namespace dcs::runfile {

// STEP, RAMP, SQUEWAVE, HACKLE, REFRACT, RECT, RANDOM.
struct SourceRuntime {
    std::int32_t executionCounter = 0;
    Reserved<4> reserved4{};
    double elapsedTime = 0; // enabled executions times dt
    double heldValue = 0;
    std::int32_t statusWord = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("executionCounter", s.executionCounter); f("reserved4", s.reserved4); f("elapsedTime", s.elapsedTime);
        f("heldValue", s.heldValue); f("statusWord", s.statusWord);
    }
};
DCS_MEMORY_AT(SourceRuntime::elapsedTime, 8); DCS_MEMORY_AT(SourceRuntime::heldValue, 16);
DCS_MEMORY_AT(SourceRuntime::statusWord, 24);

// SINSIG keeps the status word and the held value the other way round.
struct SinsigRuntime {
    std::int32_t executionCounter = 0;
    Reserved<4> reserved4{};
    double elapsedTime = 0;
    std::int32_t statusWord = 0;
    Reserved<4> reserved20{};
    double heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("executionCounter", s.executionCounter); f("reserved4", s.reserved4); f("elapsedTime", s.elapsedTime);
        f("statusWord", s.statusWord); f("reserved20", s.reserved20); f("heldValue", s.heldValue);
    }
};
DCS_MEMORY_AT(SinsigRuntime::statusWord, 16); DCS_MEMORY_AT(SinsigRuntime::heldValue, 24);

struct TimerRuntime {
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    std::int32_t running = 0;
    Reserved<4> reserved12{};
    double seconds = 0;
    double heldAnalog = 0;
    std::int32_t heldDigital = 0;
    std::int32_t previousSet = 0;
    std::int32_t previousReset = 0;
    std::int32_t offDelayBlocked = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("statusWord", s.statusWord); f("executionCounter", s.executionCounter); f("running", s.running);
        f("reserved12", s.reserved12); f("seconds", s.seconds); f("heldAnalog", s.heldAnalog);
        f("heldDigital", s.heldDigital); f("previousSet", s.previousSet); f("previousReset", s.previousReset);
        f("offDelayBlocked", s.offDelayBlocked);
    }
};
DCS_MEMORY_AT(TimerRuntime::seconds, 16); DCS_MEMORY_AT(TimerRuntime::heldAnalog, 24);
DCS_MEMORY_AT(TimerRuntime::heldDigital, 32); DCS_MEMORY_AT(TimerRuntime::offDelayBlocked, 44);

struct CycleTimerRuntime {
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    std::int32_t heldValue = 0;
    Reserved<4> reserved12{};
    std::int32_t fired = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("statusWord", s.statusWord); f("executionCounter", s.executionCounter); f("heldValue", s.heldValue);
        f("reserved12", s.reserved12); f("fired", s.fired);
    }
};
DCS_MEMORY_AT(CycleTimerRuntime::fired, 16);

struct TotalRuntime {
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    double heldTotal = 0; // IV
    double heldLast = 0;  // LV
    double previousInput = 0;
    std::int32_t previousSet = 0;
    Reserved<4> reserved36{};
    std::int32_t sampleCount = 0;
    Reserved<4> reserved44{};
    double sampleSum = 0;
    std::int32_t running = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("statusWord", s.statusWord); f("executionCounter", s.executionCounter); f("heldTotal", s.heldTotal);
        f("heldLast", s.heldLast); f("previousInput", s.previousInput); f("previousSet", s.previousSet);
        f("reserved36", s.reserved36); f("sampleCount", s.sampleCount); f("reserved44", s.reserved44);
        f("sampleSum", s.sampleSum); f("running", s.running);
    }
};
DCS_MEMORY_AT(TotalRuntime::heldTotal, 8); DCS_MEMORY_AT(TotalRuntime::previousSet, 32);
DCS_MEMORY_AT(TotalRuntime::sampleCount, 40); DCS_MEMORY_AT(TotalRuntime::sampleSum, 48);
DCS_MEMORY_AT(TotalRuntime::running, 56);

// DELAYON, DELAYOFF, PCM and PULSE, which the controller loads but does not run: the output
// commands keep their hold and force bits in a status word, which has no effect on the output.
struct TimeSwitchRuntime {
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord);
    }
};

// Other kinds that the controller loads but does not run: their state bytes have no named member.
struct UnnamedRuntime {
    template <class S, class F>
    static constexpr void visit(S&, F&&)
    {
    }
};

} // namespace dcs::runfile
