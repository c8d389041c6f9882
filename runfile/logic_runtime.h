// The runtime records of the logic blocks (AND .. ALM, DFQC) and the dynamic blocks DELAY, INTEG,
// DIFF and DTF: the state part in front of `recordOffset`, which the state files store byte for
// byte.
#pragma once

#include "runfile/record_fields.h"

#include <array>
#include <cstdint>

namespace dcs::runfile {

// AND, OR, NOT, XOR, SIGN: one digital output.
struct GateRuntime {
    // These eight bytes keep statusWord at 8. The state files hold the record byte for byte, so
    // dropping them would move the later fields, and a state stored before the change would be
    // restored into the wrong ones.
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    std::int32_t heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        // The reserved bytes are visited like any other field, so the visited fields cover the
        // state from 0 to 20 without a hole.
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("executionCounter", s.executionCounter);
        f("heldValue", s.heldValue);
    }
};
DCS_MEMORY_AT(GateRuntime::statusWord, 8); DCS_MEMORY_AT(GateRuntime::heldValue, 16);

struct RstrigRuntime {
    // Nothing is reserved in front here, so the status word is at 0 and not at 8 as in
    // GateRuntime. Code that handles several kinds must take the place from
    // KindInfo::statusWordAt.
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    std::int32_t heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("statusWord", s.statusWord); f("executionCounter", s.executionCounter); f("heldValue", s.heldValue);
    }
};

struct DtrigRuntime {
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    // An edge shows only against the level of the scan before: 0 then 1 is rising, 1 then 0 is
    // falling. The old level therefore belongs to the state, and it pushes heldValue to 20, where
    // the gates have it at 16.
    std::int32_t previousClock = 0;
    std::int32_t heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("executionCounter", s.executionCounter);
        f("previousClock", s.previousClock); f("heldValue", s.heldValue);
    }
};
DCS_MEMORY_AT(DtrigRuntime::previousClock, 16); DCS_MEMORY_AT(DtrigRuntime::heldValue, 20);

struct CountRuntime {
    std::int32_t pulseCount = 0;
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    // The three int32 end at 12 and the float64 after them needs a multiple of 8, so these four
    // bytes would exist as padding anyway. Declaring them gives them a place in visit.
    Reserved<4> reserved12{};
    double heldAnalog = 0;
    // COUNT keeps an analog and a digital held value, so code that expects a single heldValue does
    // not fit this record.
    std::int32_t heldDigital = 0;
    std::int32_t previousPulse = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("pulseCount", s.pulseCount); f("statusWord", s.statusWord); f("executionCounter", s.executionCounter);
        f("reserved12", s.reserved12); f("heldAnalog", s.heldAnalog); f("heldDigital", s.heldDigital);
        f("previousPulse", s.previousPulse);
    }
};
DCS_MEMORY_AT(CountRuntime::heldAnalog, 16); DCS_MEMORY_AT(CountRuntime::heldDigital, 24);
DCS_MEMORY_AT(CountRuntime::previousPulse, 28);

struct CompRuntime {
    // Four bytes are reserved here, not eight as in the gates, which puts statusWord at 4 and ends
    // the state at 16.
    Reserved<4> reserved0{};
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    std::int32_t heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("executionCounter", s.executionCounter);
        f("heldValue", s.heldValue);
    }
};
DCS_MEMORY_AT(CompRuntime::statusWord, 4); DCS_MEMORY_AT(CompRuntime::heldValue, 12);

struct AlmRuntime {
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;
    // The latch stands between the status word and the counter, so the counter is at 16 and does
    // not follow statusWord directly as it does in the gates.
    std::int32_t alarmLatch = 0;
    std::int32_t executionCounter = 0;
    std::int32_t heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("alarmLatch", s.alarmLatch);
        f("executionCounter", s.executionCounter); f("heldValue", s.heldValue);
    }
};
DCS_MEMORY_AT(AlmRuntime::alarmLatch, 12); DCS_MEMORY_AT(AlmRuntime::executionCounter, 16);

struct DfqcRuntime {
    std::int32_t statusWord = 0;
    // The counter and the held value are 16 bits wide here, so the state fits in 4 + 2 + 2 = 8
    // bytes. Writing the counter as an int32, as the other records have it, would overwrite
    // heldValue at 6.
    std::int16_t executionCounter = 0;
    std::int16_t heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("statusWord", s.statusWord); f("executionCounter", s.executionCounter); f("heldValue", s.heldValue);
    }
};
DCS_MEMORY_AT(DfqcRuntime::heldValue, 6);

// DELAY: a line of 120 samples.
struct DelayRuntime {
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    double heldValue = 0;
    // The samples are restored with the rest of the state: 120 * 8 = 960 bytes, from 24 to 984.
    // Another sample count would change the length of the stored state.
    std::array<double, 120> line{};

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("executionCounter", s.executionCounter);
        f("heldValue", s.heldValue); f("line", s.line);
    }
};
DCS_MEMORY_AT(DelayRuntime::heldValue, 16); DCS_MEMORY_AT(DelayRuntime::line, 24);

struct IntegRuntime {
    double elapsed = 0;
    double integral = 0;
    // The number in the name is the byte offset: two float64 come first, so the area starts at 16
    // and leaves statusWord at 24.
    Reserved<8> reserved16{};
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    double heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("elapsed", s.elapsed); f("integral", s.integral); f("reserved16", s.reserved16);
        f("statusWord", s.statusWord); f("executionCounter", s.executionCounter); f("heldValue", s.heldValue);
    }
};
DCS_MEMORY_AT(IntegRuntime::statusWord, 24); DCS_MEMORY_AT(IntegRuntime::heldValue, 32);

struct DiffRuntime {
    Reserved<8> reserved0{};
    // The held value stands in front of the status word here, while the other records of this
    // header have it behind.
    double heldValue = 0;
    double lag = 0;
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("heldValue", s.heldValue); f("lag", s.lag); f("statusWord", s.statusWord);
        f("executionCounter", s.executionCounter);
    }
};
DCS_MEMORY_AT(DiffRuntime::lag, 16); DCS_MEMORY_AT(DiffRuntime::statusWord, 24);
DCS_MEMORY_AT(DiffRuntime::executionCounter, 28);

// DTF: the scan time since the histories were cleared, the output and input histories.
struct DtfRuntime {
    double scanTime = 0;
    std::int32_t statusWord = 0;
    Reserved<4> reserved12{};
    // The 20 places match the coefficient arrays of DtfRecord, so the sizes have to change
    // together. Each history takes 160 bytes, which puts inputs at 176 and sampleClock at 336.
    std::array<double, 20> outputs{};
    std::array<double, 20> inputs{};
    double sampleClock = 0;
    std::int32_t executionCounter = 0;
    // The counter ends at 348, and these four bytes bring heldValue to the multiple of 8 at 352.
    // The state ends at 360.
    Reserved<4> reserved348{};
    double heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("scanTime", s.scanTime); f("statusWord", s.statusWord); f("reserved12", s.reserved12);
        f("outputs", s.outputs); f("inputs", s.inputs); f("sampleClock", s.sampleClock);
        f("executionCounter", s.executionCounter); f("reserved348", s.reserved348); f("heldValue", s.heldValue);
    }
};
DCS_MEMORY_AT(DtfRuntime::outputs, 16); DCS_MEMORY_AT(DtfRuntime::inputs, 176);
DCS_MEMORY_AT(DtfRuntime::sampleClock, 336); DCS_MEMORY_AT(DtfRuntime::executionCounter, 344);
DCS_MEMORY_AT(DtfRuntime::heldValue, 352);

} // namespace dcs::runfile
