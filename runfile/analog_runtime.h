// The runtime records of the analog processing blocks: selection, CONST, LEADLEG, BALANCE, IB2,
// TRANS2 and TRANS3, PID, SNC, CTF1 and CTF2: the state part in front of `recordOffset`, which the
// state files store byte for byte.
#pragma once

#include "runfile/record_fields.h"

#include <array>
#include <cstdint>

namespace dcs::runfile {

// The selection kinds keep the status word at 8 and the counter at 12, the held values from 16.
struct InselRuntime {
    // The reserved runs are real members, so that visit() can pass over every byte up to the last
    // field. The number in such a name is its byte offset: reserved0 here fills 0 to 7 and puts
    // statusWord at 8.
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    double heldValue = 0;
    // The two 16-bit fields share the four bytes 24 to 27 behind heldValue. Widening either to 32
    // bits would move or overrun its neighbour and break the stored layout.
    std::int16_t previousSelect = 0;
    std::int16_t switching = 0; // 1 while the output moves to the newly selected input

    // Hands each field to f in declaration order, which is also the order of the offsets. S is
    // deduced as const or non-const, so one list serves a visitor that reads the record and one
    // that fills it. A new field has to be added both here and in the declaration, at the same
    // place.
    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("executionCounter", s.executionCounter);
        f("heldValue", s.heldValue); f("previousSelect", s.previousSelect); f("switching", s.switching);
    }
};
// These offsets count from the start of the runtime record: 8 reserved bytes, two int32 and one
// double give 8 + 4 + 4 + 8 = 24 for previousSelect.
DCS_MEMORY_AT(InselRuntime::heldValue, 16); DCS_MEMORY_AT(InselRuntime::previousSelect, 24);
DCS_MEMORY_AT(InselRuntime::switching, 26);

struct OpselRuntime {
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    // Two values where INSEL keeps one, because OPSEL switches its single input between outputs.
    std::array<double, 2> heldValues{};

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("executionCounter", s.executionCounter);
        f("heldValues", s.heldValues);
    }
};
DCS_MEMORY_AT(OpselRuntime::heldValues, 16);

// DISEL, DG2OF3: one digital output; DOSEL: two.
template <std::size_t N>
struct DigitalSelectRuntime {
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    // N changes only the length of this last array, so the fields in front of it keep their
    // offsets for every N.
    std::array<std::int32_t, N> heldValues{};

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("executionCounter", s.executionCounter);
        f("heldValues", s.heldValues);
    }
};
// Checking N = 1 is enough for the other sizes too, as nothing in front of heldValues depends on
// N.
DCS_MEMORY_AT(DigitalSelectRuntime<1>::heldValues, 16);

// MED, MAX, MIN.
struct AnalogSelectRuntime {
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
DCS_MEMORY_AT(AnalogSelectRuntime::heldValue, 16);

// Unlike the selection kinds, CONST has its status word at 4 and its counter at 8. Code that
// handles several kinds can't take the status word from one fixed offset.
struct ConstRuntime {
    Reserved<4> reserved0{};
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    // Fills bytes 12 to 15, so that the double starts at 16, a multiple of 8. Without the member
    // the compiler would leave the same gap as padding, which visit() could not reach.
    Reserved<4> reserved12{};
    double heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("executionCounter", s.executionCounter);
        f("reserved12", s.reserved12); f("heldValue", s.heldValue);
    }
};
DCS_MEMORY_AT(ConstRuntime::statusWord, 4); DCS_MEMORY_AT(ConstRuntime::heldValue, 16);

// The held output comes before the status word here, which moves the status word to 16 and the
// counter to 20.
struct LeadLagRuntime {
    Reserved<8> reserved0{};
    double heldValue = 0;
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    double previousInput = 0;
    // One state is enough for a transfer function with a single pole, (1 + T1 s) / (1 + T2 s).
    double filterState = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("heldValue", s.heldValue); f("statusWord", s.statusWord);
        f("executionCounter", s.executionCounter); f("previousInput", s.previousInput);
        f("filterState", s.filterState);
    }
};
DCS_MEMORY_AT(LeadLagRuntime::statusWord, 16); DCS_MEMORY_AT(LeadLagRuntime::previousInput, 24);
DCS_MEMORY_AT(LeadLagRuntime::filterState, 32);

// An analog and a digital held value both lie in front of the status word: 8 + 8 + 4 = 20. The
// counter follows at 24, and the fields end at 28.
struct BalanceRuntime {
    Reserved<8> reserved0{};
    double heldAnalog = 0;
    std::int32_t heldDigital = 0;
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("heldAnalog", s.heldAnalog); f("heldDigital", s.heldDigital);
        f("statusWord", s.statusWord); f("executionCounter", s.executionCounter);
    }
};
DCS_MEMORY_AT(BalanceRuntime::heldDigital, 16); DCS_MEMORY_AT(BalanceRuntime::statusWord, 20);

// TRANS2, TRANS3: AO1 and the two digital outputs ALM and MRE.
struct TransmitterRuntime {
    // There is no reserved run in front, so the analog value itself starts at offset 0. TRANS2 and
    // TRANS3 can share this type because nothing in it depends on the number of inputs.
    double heldAnalog = 0;
    std::array<std::int32_t, 2> heldDigital{};
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("heldAnalog", s.heldAnalog); f("heldDigital", s.heldDigital); f("statusWord", s.statusWord);
        f("executionCounter", s.executionCounter);
    }
};
DCS_MEMORY_AT(TransmitterRuntime::heldDigital, 8); DCS_MEMORY_AT(TransmitterRuntime::statusWord, 16);

struct Ib2Runtime {
    std::int32_t statusWord = 0;
    // Only 16 bits wide, unlike the int32 counters of the other kinds, so it holds at most 32767.
    // Writing it as an int32 would also overwrite reserved6.
    std::int16_t executionCounter = 0;
    Reserved<2> reserved6{};
    std::array<double, 2> heldValues{}; // Y1, Y2

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("statusWord", s.statusWord); f("executionCounter", s.executionCounter); f("reserved6", s.reserved6);
        f("heldValues", s.heldValues);
    }
};
DCS_MEMORY_AT(Ib2Runtime::heldValues, 8);

// The status word lies at 16 and the counter only at 56, behind the four doubles of the deviation,
// derivative and integral terms (24 to 55).
struct PidRuntime {
    std::int32_t blockFlags = 0; // pin bits (STR, DO) of the last execution
    Reserved<12> reserved4{};
    std::int32_t statusWord = 0;
    Reserved<4> reserved20{};
    double previousDeviation = 0;
    double derivativeTerm = 0;
    double integralIncrement = 0;
    double derivativeIncrement = 0;
    std::int32_t executionCounter = 0;
    std::int32_t alarmWord = 0; // cleared while the alarm is off; nothing reads it
    std::int32_t heldDigital = 0;
    // heldDigital ends at 68, and these 12 bytes carry the layout on to 80. Plain alignment would
    // need only 4 and put previousPv at 72, so this run can't be left to the compiler.
    Reserved<12> reserved68{};
    double previousPv = 0;
    double heldAnalog = 0;
    double positionBase = 0;

    // The order has to follow the declaration, reserved runs included. Leaving one out would shift
    // everything behind it for a visitor that walks the bytes in sequence.
    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("blockFlags", s.blockFlags); f("reserved4", s.reserved4); f("statusWord", s.statusWord);
        f("reserved20", s.reserved20); f("previousDeviation", s.previousDeviation);
        f("derivativeTerm", s.derivativeTerm); f("integralIncrement", s.integralIncrement);
        f("derivativeIncrement", s.derivativeIncrement); f("executionCounter", s.executionCounter);
        f("alarmWord", s.alarmWord); f("heldDigital", s.heldDigital); f("reserved68", s.reserved68);
        f("previousPv", s.previousPv); f("heldAnalog", s.heldAnalog); f("positionBase", s.positionBase);
    }
};
DCS_MEMORY_AT(PidRuntime::statusWord, 16); DCS_MEMORY_AT(PidRuntime::previousDeviation, 24);
DCS_MEMORY_AT(PidRuntime::executionCounter, 56); DCS_MEMORY_AT(PidRuntime::heldDigital, 64);
DCS_MEMORY_AT(PidRuntime::previousPv, 80); DCS_MEMORY_AT(PidRuntime::heldAnalog, 88);
DCS_MEMORY_AT(PidRuntime::positionBase, 96);

// SNC: the four neuron weights and inputs.
struct SncRuntime {
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;
    double heldValue = 0;
    double output = 0;
    // The two arrays have the same length, four doubles or 32 bytes each: weights from 32 to 63,
    // inputs from 64 to 95.
    std::array<double, 4> weights{};
    std::array<double, 4> inputs{};

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("executionCounter", s.executionCounter);
        f("heldValue", s.heldValue); f("output", s.output); f("weights", s.weights); f("inputs", s.inputs);
    }
};
DCS_MEMORY_AT(SncRuntime::output, 24); DCS_MEMORY_AT(SncRuntime::weights, 32); DCS_MEMORY_AT(SncRuntime::inputs, 64);

struct Ctf1Runtime {
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;
    Reserved<4> reserved12{};
    // Sized for the largest order that Ctf1Record allows, 20, whatever the order of the block. The
    // offsets behind it therefore stay fixed: a block of order 3 also has its heldValue at 352.
    std::array<double, 20> states{};
    // A second full set of states, so that a step can be computed from the old values without
    // overwriting those still needed. It is part of the visited fields like the first set.
    std::array<double, 20> nextStates{};
    double previousInput = 0;
    std::int32_t executionCounter = 0;
    Reserved<4> reserved348{};
    double heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("reserved12", s.reserved12);
        f("states", s.states); f("nextStates", s.nextStates); f("previousInput", s.previousInput);
        f("executionCounter", s.executionCounter); f("reserved348", s.reserved348); f("heldValue", s.heldValue);
    }
};
// Each array takes 20 * 8 = 160 bytes, hence 16 + 160 = 176 and 176 + 160 = 336.
DCS_MEMORY_AT(Ctf1Runtime::states, 16); DCS_MEMORY_AT(Ctf1Runtime::nextStates, 176);
DCS_MEMORY_AT(Ctf1Runtime::previousInput, 336); DCS_MEMORY_AT(Ctf1Runtime::executionCounter, 344);
DCS_MEMORY_AT(Ctf1Runtime::heldValue, 352);

struct Ctf2Runtime {
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;
    // Twelve bytes, not the four of CTF1, so the stage array starts at 24 instead of 16.
    Reserved<12> reserved12{};
    // One value for each lag stage, with room for the 20 stages that Ctf2Record::order may ask
    // for.
    std::array<double, 20> stages{};
    std::int32_t executionCounter = 0;
    Reserved<4> reserved188{};
    double heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("reserved12", s.reserved12);
        f("stages", s.stages); f("executionCounter", s.executionCounter); f("reserved188", s.reserved188);
        f("heldValue", s.heldValue);
    }
};
// The stages end at 24 + 160 = 184. The counter and its four reserved bytes then bring heldValue
// to 192.
DCS_MEMORY_AT(Ctf2Runtime::stages, 24); DCS_MEMORY_AT(Ctf2Runtime::executionCounter, 184);
DCS_MEMORY_AT(Ctf2Runtime::heldValue, 192);

} // namespace dcs::runfile
