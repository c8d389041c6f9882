// The runtime records of the point terminals, the station connectors and the digital return
// points: the state part in front of `recordOffset`, which the state files store byte for byte.
#pragma once

#include "runfile/record_fields.h"

#include <cstdint>

namespace dcs::runfile {

// ANIN: no inputs and no counter. BALANCE, TRANS2, TRANS3 and DFQC read the copy of its point's
// status word from their source blocks.
struct AninRuntime {
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;
    std::int32_t pointStatusCopy = 0;
    double heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("pointStatusCopy", s.pointStatusCopy);
        f("heldValue", s.heldValue);
    }
};
DCS_MEMORY_AT(AninRuntime::statusWord, 8); DCS_MEMORY_AT(AninRuntime::pointStatusCopy, 12);
DCS_MEMORY_AT(AninRuntime::heldValue, 16);

struct DginRuntime {
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;
    std::int32_t heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("heldValue", s.heldValue);
    }
};
DCS_MEMORY_AT(DginRuntime::heldValue, 12);

// ANOP, IOAM, IOTM (IOTM leaves the held value alone).
struct AnalogTerminalRuntime {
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
DCS_MEMORY_AT(AnalogTerminalRuntime::heldValue, 16); DCS_MEMORY_AT(AnalogTerminalRuntime::executionCounter, 24);

// DGOP, IODM (DGOP leaves the held value alone).
struct DigitalTerminalRuntime {
    Reserved<8> reserved0{};
    std::int32_t statusWord = 0;
    std::int32_t heldValue = 0;
    std::int32_t executionCounter = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord); f("heldValue", s.heldValue);
        f("executionCounter", s.executionCounter);
    }
};
DCS_MEMORY_AT(DigitalTerminalRuntime::heldValue, 12); DCS_MEMORY_AT(DigitalTerminalRuntime::executionCounter, 16);

// NETAI: no inputs and no counter.
struct NetAiRuntime {
    Reserved<16> reserved0{};
    std::int32_t statusWord = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("reserved0", s.reserved0); f("statusWord", s.statusWord);
    }
};
DCS_MEMORY_AT(NetAiRuntime::statusWord, 16);

// NETDI: no inputs and no counter.
struct NetDiRuntime {
    std::int32_t statusWord = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f) { f("statusWord", s.statusWord); }
};

// NETAO, NETDO.
struct NetOutputRuntime {
    std::int32_t statusWord = 0;
    std::int32_t executionCounter = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("statusWord", s.statusWord); f("executionCounter", s.executionCounter);
    }
};

// LDI: no inputs.
struct LdiRuntime {
    std::int32_t statusWord = 0;
    std::int16_t executionCounter = 0;
    std::int16_t heldValue = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("statusWord", s.statusWord); f("executionCounter", s.executionCounter); f("heldValue", s.heldValue);
    }
};
DCS_MEMORY_AT(LdiRuntime::heldValue, 6);

// LDO: keeps its input for the LDI blocks that name it. Its status word carries the overflow
// marks of the clamped input.
struct LdoRuntime {
    std::int16_t returnValue = 0;
    Reserved<2> reserved2{};
    std::int32_t statusWord = 0;
    std::int16_t executionCounter = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("returnValue", s.returnValue); f("reserved2", s.reserved2); f("statusWord", s.statusWord);
        f("executionCounter", s.executionCounter);
    }
};
DCS_MEMORY_AT(LdoRuntime::statusWord, 4); DCS_MEMORY_AT(LdoRuntime::executionCounter, 8);

} // namespace dcs::runfile
