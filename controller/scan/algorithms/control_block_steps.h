// Small steps shared by the control-block routines (PID and manual stations, set-point
// generators, balance and transmitters, timers, dynamics, SNC, return points): run-record field
// offsets looked up once per kind, hold and force of single outputs, the mirroring of pins into
// AM and DM points and formatted trace lines.
#pragma once

#include "controller/scan/algorithms/block_frame.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

namespace dcs::controller {

// Where ANIN keeps the copy of its point's status word (its runtime record, terminals.cpp), which
// BALANCE and DFQC read from their source blocks.
inline constexpr std::size_t kAninStatusCopy = 12;

// Offsets in the parameter record of run-record fields given by their offsets in the file,
// computed once (the parameter record moves every float64 to an 8-byte boundary).
template <std::size_t N>
class ParamOffsets {
public:
    ParamOffsets(TypeCode kind, const std::array<std::size_t, N>& fileOffsets)
    {
        const BlockKind* k = acceptedKind(kind);
        for (std::size_t i = 0; i < N; ++i)
            m_at[i] = k->parameterOffset(fileOffsets[i]);
    }
    std::size_t operator[](std::size_t i) const { return m_at[i]; }

private:
    std::array<std::size_t, N> m_at{};
};

// Reads and writes a run-record field through its precomputed parameter offset.
template <class T>
T paramAt(BlockFrame& f, std::size_t memoryOffset)
{
    return f.parameter().bytes().get<T>(memoryOffset);
}
template <class T>
void setParamAt(BlockFrame& f, std::size_t memoryOffset, T v)
{
    f.parameter().bytes().set<T>(memoryOffset, v);
}

// Hold, then force, of analog output k alone (its heldValue a float64 at `heldAt`).
void holdForceAnalog(BlockFrame& f, const FrameSpec& rules, int k, std::size_t heldAt);
// Hold, then force, of digital output d (output number k = analog outputs + d); the heldValue is
// an int32, or an int16 widened when `held16`.
void holdForceDigital(BlockFrame& f, const FrameSpec& rules, int d, std::size_t heldAt, bool held16 = false);

// Every AM (DM) point of the station whose number is `pointId` takes `value`.
void mirrorToAm(PointTables& points, std::int32_t pointId, double value);
void mirrorToDm(PointTables& points, std::int32_t pointId, std::int32_t value);

// Writes a printf-formatted line to the routines' trace.
template <class... A>
void traceLine(AlgorithmContext& c, const char* format, A... args)
{
    char line[160];
    std::snprintf(line, sizeof line, format, args...);
    c.trace << line;
    c.trace.flush();
}

// Bits of a flags word: bit i set when the i-th value is not 0.
inline std::int32_t pinBits(std::initializer_list<std::int32_t> pins)
{
    std::int32_t bits = 0, bit = 1;
    for (std::int32_t p : pins) {
        if (p != 0)
            bits |= bit;
        bit <<= 1;
    }
    return bits;
}

} // namespace dcs::controller
