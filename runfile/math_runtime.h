// The runtime records of the arithmetic blocks (ADD .. MATHS, DGSUM) and the nonlinear blocks
// (RANGE .. LINE): the state part in front of `recordOffset`, which the state files store byte
// for byte.
#pragma once

#include "runfile/record_fields.h"

#include <cstdint>

namespace dcs::runfile {

struct AddRuntime {
    std::int32_t executionCounter = 0;
    Reserved<12> reserved4{};
    std::int32_t statusWord = 0;
    Reserved<4> reserved20{};
    double heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("executionCounter", s.executionCounter); f("reserved4", s.reserved4); f("statusWord", s.statusWord);
        f("reserved20", s.reserved20); f("heldValue", s.heldValue);
    }
};
DCS_MEMORY_AT(AddRuntime::statusWord, 16); DCS_MEMORY_AT(AddRuntime::heldValue, 24);

// SUB, MULT, SQRT, ABS, EXP, POWER, NL, SIN, ASIN, MATHS and DGSUM: one analog output.
struct ArithmeticRuntime {
    Reserved<8> reserved0{};
    double heldValue = 0;
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("heldValue", s.heldValue); f("statusWord", s.statusWord);
        f("executionCounter", s.executionCounter);
    }
};
DCS_MEMORY_AT(ArithmeticRuntime::heldValue, 8); DCS_MEMORY_AT(ArithmeticRuntime::statusWord, 16);
DCS_MEMORY_AT(ArithmeticRuntime::executionCounter, 20);

// DIV: the held value doubles as the memory of the last output.
struct DivRuntime {
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;
    Reserved<4> reserved12{};
    double heldValue = 0;
    std::int32_t executionCounter = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("reserved12", s.reserved12);
        f("heldValue", s.heldValue); f("executionCounter", s.executionCounter);
    }
};
DCS_MEMORY_AT(DivRuntime::statusWord, 8); DCS_MEMORY_AT(DivRuntime::heldValue, 16);
DCS_MEMORY_AT(DivRuntime::executionCounter, 24);

// The nonlinear kinds keep the status word at 8 and the counter at 12. RANGE, DEAD, SWITCH, LINE:
struct NonlinearRuntime {
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    double heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("executionCounter", s.executionCounter);
        f("heldValue", s.heldValue);
    }
};
DCS_MEMORY_AT(NonlinearRuntime::statusWord, 8); DCS_MEMORY_AT(NonlinearRuntime::executionCounter, 12);
DCS_MEMORY_AT(NonlinearRuntime::heldValue, 16);

struct RatioRuntime {
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    double heldValue = 0;
    double previousInput = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("executionCounter", s.executionCounter);
        f("heldValue", s.heldValue); f("previousInput", s.previousInput);
    }
};
DCS_MEMORY_AT(RatioRuntime::previousInput, 24);

struct RangeAlmRuntime {
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    std::int32_t alarmLatch = 0;
    std::int32_t heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("executionCounter", s.executionCounter);
        f("alarmLatch", s.alarmLatch); f("heldValue", s.heldValue);
    }
};
DCS_MEMORY_AT(RangeAlmRuntime::alarmLatch, 16); DCS_MEMORY_AT(RangeAlmRuntime::heldValue, 20);

struct RatioAlmRuntime {
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    std::int32_t alarmLatch = 0;
    Reserved<4> reserved20{};
    double previousInput = 0;
    std::int32_t heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("executionCounter", s.executionCounter);
        f("alarmLatch", s.alarmLatch); f("reserved20", s.reserved20); f("previousInput", s.previousInput);
        f("heldValue", s.heldValue);
    }
};
DCS_MEMORY_AT(RatioAlmRuntime::previousInput, 24); DCS_MEMORY_AT(RatioAlmRuntime::heldValue, 32);

// GEARBL, HYLOOP, MAGAMP. GEARBL and HYLOOP keep their previous output apart from the held copy,
// so that holding the output freezes what they show without stopping what they compute; all-zero
// bytes there (a state saved before it was kept) stand for the held copy, and a 0 output is kept
// as -0.0.
struct MemoryRuntime {
    double previousOutput = 0;
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    double previousInput = 0;
    double heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("previousOutput", s.previousOutput); f("statusWord", s.statusWord);
        f("executionCounter", s.executionCounter); f("previousInput", s.previousInput); f("heldValue", s.heldValue);
    }
};
DCS_MEMORY_AT(MemoryRuntime::statusWord, 8); DCS_MEMORY_AT(MemoryRuntime::previousInput, 16);
DCS_MEMORY_AT(MemoryRuntime::heldValue, 24);

} // namespace dcs::runfile
