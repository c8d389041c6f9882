// Run-time state of every point: value, status word, datagram bookkeeping and alarm latches.
// The state files store these records byte for byte, so each struct has exactly the byte layout
// of that format (checked below field by field); bytes go in and out only through
// encodePointState / decodePointState, which store every field little-endian.
#pragma once

#include "platform/bytes/bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <type_traits>

namespace dcs::controller {

// Bits of a point's `flags` (`PointStatusWord`).
inline constexpr std::int32_t kBadSourceBit = 0x01;
// This bit and the next four stand in the same order as alarms k = 0..4, so alarm k has the bit
// 0x02 << k and its acknowledge mark lies exactly 8 bits higher: high-high (k = 3) is 0x10, its
// mark 0x1000. Moving one of these bits breaks that pairing.
inline constexpr std::int32_t kBadRateBit = 0x02;
inline constexpr std::int32_t kHighBit = 0x04;
inline constexpr std::int32_t kLowBit = 0x08;
inline constexpr std::int32_t kHighHighBit = 0x10;
inline constexpr std::int32_t kLowLowBit = 0x20;
inline constexpr std::int32_t kAlarmBit = 0x40;
inline constexpr std::int32_t kHoldBit = 0x80;
// The acknowledge marks follow directly above, from 0x200 to 0x2000, so no bit is free between
// this one and them.
inline constexpr std::int32_t kForceBit = 0x100;
// Acknowledge mark of alarm k = 0..4 (rate, high, low, high-high, low-low).
constexpr std::int32_t alarmAckBit(int k) { return 0x200 << k; }

using Reserved2 = std::array<std::uint8_t, 2>;
using Reserved4 = std::array<std::uint8_t, 4>;
using Reserved28 = std::array<std::uint8_t, 28>;

// State of one AI point, 104 bytes. The reserved arrays fill what would otherwise be unnamed
// padding or unused space, and the number in such a name is the field's byte offset. As named
// fields they pass through `visit` and so survive a load and a later save unchanged.
struct AiPointState {
    std::int32_t flags = 0;
    std::int32_t previousFlags = 0;
    double sentValue = 0;
    double previousValue = 0;
    double value = 0;
    double sendCounter = 0;
    std::int32_t alarmTime = 0;
    std::int32_t highLatch = 0;
    std::int32_t highHighLatch = 0;
    std::int32_t lowLatch = 0;
    std::int32_t lowLowLatch = 0;
    // Bytes 60 to 87, carried along as raw bytes; they keep `initMark` at offset 88.
    Reserved28 reserved60{};
    std::int32_t initMark = 0;
    std::int16_t resendCount = 0;
    // Fills the gap after the 16-bit counter, so that `ackCount` starts on a 4-byte boundary at
    // 96.
    Reserved2 reserved94{};
    std::int32_t ackCount = 0;
    std::int32_t fileOffset = 0;

    // Hands each field to `f` by reference. S is deduced as const when encoding and as non-const
    // when decoding, so one list serves both directions. The codec takes positions from the field
    // addresses, not from the order of the calls, but a field missing here would be skipped both
    // ways without any of the layout checks noticing.
    template <class S, class F>
    static void visit(S& s, F&& f)
    {
        f(s.flags); f(s.previousFlags); f(s.sentValue); f(s.previousValue); f(s.value); f(s.sendCounter);
        f(s.alarmTime); f(s.highLatch); f(s.highHighLatch); f(s.lowLatch); f(s.lowLowLatch);
        f(s.reserved60); f(s.initMark); f(s.resendCount); f(s.reserved94); f(s.ackCount); f(s.fileOffset);
    }
};

// RT and TC points share one layout.
struct ThermalPointState {
    // Shifts the flags to offset 4, unlike in the other state records, where they come first. Code
    // that works on raw record bytes cannot assume flags at offset 0 for every kind.
    std::int32_t reserved0 = 0;
    std::int32_t flags = 0;
    std::int32_t previousFlags = 0;
    // The three 32-bit words before it end at 12; these four bytes bring the first double to
    // offset 16.
    Reserved4 reserved12{};
    double sentValue = 0;
    double previousValue = 0;
    double value = 0;
    double sendCounter = 0;
    std::int32_t alarmTime = 0;
    std::int32_t highLatch = 0;
    std::int32_t highHighLatch = 0;
    std::int32_t lowLatch = 0;
    std::int32_t lowLowLatch = 0;
    Reserved28 reserved68{};
    std::int32_t initMark = 0;
    // With this gap `resendCount` lies at 104, 8 bytes after `initMark`; in the AI record the
    // distance is only 4.
    Reserved4 reserved100{};
    std::int16_t resendCount = 0;
    Reserved2 reserved106{};
    std::int32_t ackCount = 0;
    std::int32_t fileOffset = 0;
    // The last named word ends at 116, while the doubles make the size a multiple of 8. Naming the
    // tail brings these bytes into `visit`; as plain padding they would be left out of the encoded
    // record.
    Reserved4 reserved116{};

    template <class S, class F>
    static void visit(S& s, F&& f)
    {
        f(s.reserved0); f(s.flags); f(s.previousFlags); f(s.reserved12); f(s.sentValue); f(s.previousValue);
        f(s.value); f(s.sendCounter); f(s.alarmTime); f(s.highLatch); f(s.highHighLatch); f(s.lowLatch);
        f(s.lowLowLatch); f(s.reserved68); f(s.initMark); f(s.reserved100); f(s.resendCount);
        f(s.reserved106); f(s.ackCount); f(s.fileOffset); f(s.reserved116);
    }
};
using RtPointState = ThermalPointState;
using TcPointState = ThermalPointState;

// State of one AO point, 48 bytes. It has no alarm latches, acknowledge count or resend counter.
struct AoPointState {
    std::int32_t flags = 0;
    std::int32_t previousFlags = 0;
    double sentValue = 0;
    double value = 0;
    double sendCounter = 0;
    // A 16-bit number, so it is stored little-endian like the other numeric fields, whereas the
    // byte arrays around it are copied as they are.
    std::int16_t reservedWord = 0;
    Reserved2 reserved34{};
    std::int32_t initMark = 0;
    std::int32_t fileOffset = 0;
    // Tail from 44 to 48, named for the same reason as in the thermal record.
    Reserved4 reserved44{};

    template <class S, class F>
    static void visit(S& s, F&& f)
    {
        f(s.flags); f(s.previousFlags); f(s.sentValue); f(s.value); f(s.sendCounter); f(s.reservedWord);
        f(s.reserved34); f(s.initMark); f(s.fileOffset); f(s.reserved44);
    }
};

// State of one DI point, 56 bytes. Values are 32-bit integers here, and the current value comes
// before the sent one, the reverse of the AI and AO order.
struct DiPointState {
    std::int32_t flags = 0;
    std::int32_t previousFlags = 0;
    std::int32_t value = 0;
    std::int32_t sentValue = 0;
    std::int32_t alarmTime = 0;
    // Brings `sendCounter`, a double, from offset 20 to the 8-byte boundary at 24.
    Reserved4 reserved20{};
    double sendCounter = 0;
    // Not needed for alignment, since `initMark` could stand at 32; the format has these four
    // bytes, so dropping them would move the fields that follow.
    Reserved4 reserved32{};
    std::int32_t initMark = 0;
    std::int16_t resendCount = 0;
    Reserved2 reserved42{};
    std::int32_t ackCount = 0;
    std::int32_t fileOffset = 0;
    Reserved4 reserved52{};

    template <class S, class F>
    static void visit(S& s, F&& f)
    {
        f(s.flags); f(s.previousFlags); f(s.value); f(s.sentValue); f(s.alarmTime); f(s.reserved20);
        f(s.sendCounter); f(s.reserved32); f(s.initMark); f(s.resendCount); f(s.reserved42); f(s.ackCount);
        f(s.fileOffset); f(s.reserved52);
    }
};

// State of one DO point, 40 bytes. It has pulse fields where other records have a send counter,
// and no alarm or acknowledge fields.
struct DoPointState {
    std::int32_t flags = 0;
    std::int32_t previousFlags = 0;
    std::int32_t value = 0;
    std::int32_t sentValue = 0;
    // The four words in front end at 16, so this double needs no filler before it.
    double pulseRemaining = 0;
    std::int32_t pulseIdle = 0;
    std::int16_t resendCount = 0;
    Reserved2 reserved30{};
    std::int32_t fileOffset = 0;
    Reserved4 reserved36{};

    template <class S, class F>
    static void visit(S& s, F&& f)
    {
        f(s.flags); f(s.previousFlags); f(s.value); f(s.sentValue); f(s.pulseRemaining); f(s.pulseIdle);
        f(s.resendCount); f(s.reserved30); f(s.fileOffset); f(s.reserved36);
    }
};

// State of one AM point, 72 bytes. It resembles the AI record but has no `initMark` or 28-byte
// reserved block, and its three values come in another order.
struct AmPointState {
    std::int32_t flags = 0;
    std::int32_t previousFlags = 0;
    // Current value first, then sent, then previous; the AI record has sent, previous, current.
    // Since all three are doubles, a raw copy between the two kinds would mix them up without any
    // error.
    double value = 0;
    double sentValue = 0;
    double previousValue = 0;
    double sendCounter = 0;
    std::int32_t alarmTime = 0;
    std::int32_t highLatch = 0;
    std::int32_t highHighLatch = 0;
    std::int32_t lowLatch = 0;
    std::int32_t lowLowLatch = 0;
    std::int16_t resendCount = 0;
    Reserved2 reserved62{};
    std::int32_t ackCount = 0;
    // Ends at 72, already a multiple of 8, so this record needs no reserved tail.
    std::int32_t fileOffset = 0;

    template <class S, class F>
    static void visit(S& s, F&& f)
    {
        f(s.flags); f(s.previousFlags); f(s.value); f(s.sentValue); f(s.previousValue); f(s.sendCounter);
        f(s.alarmTime); f(s.highLatch); f(s.highHighLatch); f(s.lowLatch); f(s.lowLowLatch);
        f(s.resendCount); f(s.reserved62); f(s.ackCount); f(s.fileOffset);
    }
};

// State of one DM point, 40 bytes: integer values as for DI, with one alarm time and no latches.
struct DmPointState {
    std::int32_t flags = 0;
    std::int32_t previousFlags = 0;
    std::int32_t value = 0;
    std::int32_t sentValue = 0;
    double sendCounter = 0;
    std::int32_t alarmTime = 0;
    std::int16_t resendCount = 0;
    Reserved2 reserved30{};
    std::int32_t ackCount = 0;
    std::int32_t fileOffset = 0;

    template <class S, class F>
    static void visit(S& s, F&& f)
    {
        f(s.flags); f(s.previousFlags); f(s.value); f(s.sentValue); f(s.sendCounter); f(s.alarmTime);
        f(s.resendCount); f(s.reserved30); f(s.ackCount); f(s.fileOffset);
    }
};

// State of one TM point, 32 bytes. It is the only record without `previousFlags`, so the value
// already starts at offset 4.
struct TmPointState {
    std::int32_t flags = 0;
    std::int32_t value = 0;
    std::int32_t sentValue = 0;
    // Three words instead of four precede the double, so four filler bytes are needed to reach
    // offset 16.
    Reserved4 reserved12{};
    double sendCounter = 0;
    std::int16_t reservedWord = 0;
    Reserved2 reserved26{};
    std::int32_t fileOffset = 0;

    template <class S, class F>
    static void visit(S& s, F&& f)
    {
        f(s.flags); f(s.value); f(s.sentValue); f(s.reserved12); f(s.sendCounter); f(s.reservedWord);
        f(s.reserved26); f(s.fileOffset);
    }
};

// Stops the build when a field leaves its place in the format, with the type and field as the
// message, such as AiPointState::value. The codec uses offsets in memory as offsets in the file,
// so these checks are what ties the structs to the stored format. Each size check also fixes the
// distance between consecutive records.
#define DCS_STATE_AT(type, field, offset) static_assert(offsetof(type, field) == (offset), #type "::" #field)
DCS_STATE_AT(AiPointState, flags, 0); DCS_STATE_AT(AiPointState, previousFlags, 4);
DCS_STATE_AT(AiPointState, sentValue, 8); DCS_STATE_AT(AiPointState, previousValue, 16);
DCS_STATE_AT(AiPointState, value, 24); DCS_STATE_AT(AiPointState, sendCounter, 32);
DCS_STATE_AT(AiPointState, alarmTime, 40); DCS_STATE_AT(AiPointState, highLatch, 44);
DCS_STATE_AT(AiPointState, highHighLatch, 48); DCS_STATE_AT(AiPointState, lowLatch, 52);
DCS_STATE_AT(AiPointState, lowLowLatch, 56); DCS_STATE_AT(AiPointState, reserved60, 60);
DCS_STATE_AT(AiPointState, initMark, 88); DCS_STATE_AT(AiPointState, resendCount, 92);
DCS_STATE_AT(AiPointState, reserved94, 94); DCS_STATE_AT(AiPointState, ackCount, 96);
DCS_STATE_AT(AiPointState, fileOffset, 100); static_assert(sizeof(AiPointState) == 104);

DCS_STATE_AT(ThermalPointState, reserved0, 0); DCS_STATE_AT(ThermalPointState, flags, 4);
DCS_STATE_AT(ThermalPointState, previousFlags, 8); DCS_STATE_AT(ThermalPointState, reserved12, 12);
DCS_STATE_AT(ThermalPointState, sentValue, 16); DCS_STATE_AT(ThermalPointState, previousValue, 24);
DCS_STATE_AT(ThermalPointState, value, 32); DCS_STATE_AT(ThermalPointState, sendCounter, 40);
DCS_STATE_AT(ThermalPointState, alarmTime, 48); DCS_STATE_AT(ThermalPointState, highLatch, 52);
DCS_STATE_AT(ThermalPointState, highHighLatch, 56); DCS_STATE_AT(ThermalPointState, lowLatch, 60);
DCS_STATE_AT(ThermalPointState, lowLowLatch, 64); DCS_STATE_AT(ThermalPointState, reserved68, 68);
DCS_STATE_AT(ThermalPointState, initMark, 96); DCS_STATE_AT(ThermalPointState, reserved100, 100);
DCS_STATE_AT(ThermalPointState, resendCount, 104); DCS_STATE_AT(ThermalPointState, reserved106, 106);
DCS_STATE_AT(ThermalPointState, ackCount, 108); DCS_STATE_AT(ThermalPointState, fileOffset, 112);
DCS_STATE_AT(ThermalPointState, reserved116, 116); static_assert(sizeof(ThermalPointState) == 120);

DCS_STATE_AT(AoPointState, flags, 0); DCS_STATE_AT(AoPointState, previousFlags, 4);
DCS_STATE_AT(AoPointState, sentValue, 8); DCS_STATE_AT(AoPointState, value, 16);
DCS_STATE_AT(AoPointState, sendCounter, 24); DCS_STATE_AT(AoPointState, reservedWord, 32);
DCS_STATE_AT(AoPointState, reserved34, 34); DCS_STATE_AT(AoPointState, initMark, 36);
DCS_STATE_AT(AoPointState, fileOffset, 40); DCS_STATE_AT(AoPointState, reserved44, 44);
static_assert(sizeof(AoPointState) == 48);

DCS_STATE_AT(DiPointState, flags, 0); DCS_STATE_AT(DiPointState, previousFlags, 4);
DCS_STATE_AT(DiPointState, value, 8); DCS_STATE_AT(DiPointState, sentValue, 12);
DCS_STATE_AT(DiPointState, alarmTime, 16); DCS_STATE_AT(DiPointState, reserved20, 20);
DCS_STATE_AT(DiPointState, sendCounter, 24); DCS_STATE_AT(DiPointState, reserved32, 32);
DCS_STATE_AT(DiPointState, initMark, 36); DCS_STATE_AT(DiPointState, resendCount, 40);
DCS_STATE_AT(DiPointState, reserved42, 42); DCS_STATE_AT(DiPointState, ackCount, 44);
DCS_STATE_AT(DiPointState, fileOffset, 48); DCS_STATE_AT(DiPointState, reserved52, 52);
static_assert(sizeof(DiPointState) == 56);

DCS_STATE_AT(DoPointState, flags, 0); DCS_STATE_AT(DoPointState, previousFlags, 4);
DCS_STATE_AT(DoPointState, value, 8); DCS_STATE_AT(DoPointState, sentValue, 12);
DCS_STATE_AT(DoPointState, pulseRemaining, 16); DCS_STATE_AT(DoPointState, pulseIdle, 24);
DCS_STATE_AT(DoPointState, resendCount, 28); DCS_STATE_AT(DoPointState, reserved30, 30);
DCS_STATE_AT(DoPointState, fileOffset, 32); DCS_STATE_AT(DoPointState, reserved36, 36);
static_assert(sizeof(DoPointState) == 40);

DCS_STATE_AT(AmPointState, flags, 0); DCS_STATE_AT(AmPointState, previousFlags, 4);
DCS_STATE_AT(AmPointState, value, 8); DCS_STATE_AT(AmPointState, sentValue, 16);
DCS_STATE_AT(AmPointState, previousValue, 24); DCS_STATE_AT(AmPointState, sendCounter, 32);
DCS_STATE_AT(AmPointState, alarmTime, 40); DCS_STATE_AT(AmPointState, highLatch, 44);
DCS_STATE_AT(AmPointState, highHighLatch, 48); DCS_STATE_AT(AmPointState, lowLatch, 52);
DCS_STATE_AT(AmPointState, lowLowLatch, 56); DCS_STATE_AT(AmPointState, resendCount, 60);
DCS_STATE_AT(AmPointState, reserved62, 62); DCS_STATE_AT(AmPointState, ackCount, 64);
DCS_STATE_AT(AmPointState, fileOffset, 68); static_assert(sizeof(AmPointState) == 72);

DCS_STATE_AT(DmPointState, flags, 0); DCS_STATE_AT(DmPointState, previousFlags, 4);
DCS_STATE_AT(DmPointState, value, 8); DCS_STATE_AT(DmPointState, sentValue, 12);
DCS_STATE_AT(DmPointState, sendCounter, 16); DCS_STATE_AT(DmPointState, alarmTime, 24);
DCS_STATE_AT(DmPointState, resendCount, 28); DCS_STATE_AT(DmPointState, reserved30, 30);
DCS_STATE_AT(DmPointState, ackCount, 32); DCS_STATE_AT(DmPointState, fileOffset, 36);
static_assert(sizeof(DmPointState) == 40);

DCS_STATE_AT(TmPointState, flags, 0); DCS_STATE_AT(TmPointState, value, 4);
DCS_STATE_AT(TmPointState, sentValue, 8); DCS_STATE_AT(TmPointState, reserved12, 12);
DCS_STATE_AT(TmPointState, sendCounter, 16); DCS_STATE_AT(TmPointState, reservedWord, 24);
DCS_STATE_AT(TmPointState, reserved26, 26); DCS_STATE_AT(TmPointState, fileOffset, 28);
static_assert(sizeof(TmPointState) == 32);
#undef DCS_STATE_AT

namespace detail {

// Numbers go through storeLE, which makes the stored bytes independent of the machine's byte
// order. Anything else must be an array of bytes: `v.size()` counts elements, which equals the
// byte count only while an element is one byte wide.
template <class T>
void storeField(std::uint8_t* at, const T& v)
{
    if constexpr (std::is_arithmetic_v<T>)
        storeLE<T>(at, v);
    else
        std::memcpy(at, v.data(), v.size());
}

// Mirror of storeField; both must treat a given field type alike, or a record would not come back
// as it was saved.
template <class T>
void loadField(const std::uint8_t* at, T& v)
{
    if constexpr (std::is_arithmetic_v<T>)
        v = loadLE<T>(at);
    else
        std::memcpy(v.data(), at, v.size());
}

} // namespace detail

// The state record's bytes as a state file stores them (sizeof(S) bytes).
template <class S>
void encodePointState(const S& s, std::span<std::uint8_t> out)
{
    // Checked before anything is written, so a short buffer is left untouched. A longer one is
    // accepted, and the bytes after the record keep their contents.
    if (out.size() < sizeof(S))
        throw std::length_error("buffer too small for a point state");
    // Serves only to work out field positions; the contents are read through the typed fields.
    const auto* base = reinterpret_cast<const std::uint8_t*>(&s);
    S::visit(s, [&](const auto& field) {
        // The distance from the start of the struct is the position in the output: `value` of an
        // AI point lies 24 bytes in and is written to bytes 24 to 31.
        detail::storeField(out.data() + (reinterpret_cast<const std::uint8_t*>(&field) - base), field);
    });
}

// Reverse of encodePointState: overwrites every field of `s`, the reserved ones included. Values
// are taken as stored, with no check of their range.
template <class S>
void decodePointState(ByteView in, S& s)
{
    // Thrown before the first field is loaded, so `s` keeps its old state when the input is too
    // short. Extra input bytes are ignored.
    if (in.size() < sizeof(S))
        throw std::length_error("too few bytes for a point state");
    const auto* base = reinterpret_cast<const std::uint8_t*>(&s);
    // `auto&` binds to the fields of the non-const record, so loadField writes straight into `s`.
    S::visit(s, [&](auto& field) {
        detail::loadField(in.data() + (reinterpret_cast<const std::uint8_t*>(&field) - base), field);
    });
}

} // namespace dcs::controller
