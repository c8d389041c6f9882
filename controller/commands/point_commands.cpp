/*
 * Carries out operator commands on the point tables in memory. A handler takes the point id from
 * the frame, finds its index in the table and changes the state at that same index, so records and
 * states must stay parallel. Most frames hold the kind at byte 11, the id at 15 and a value from
 * 19 on; ACK instead holds a count at 11 and a list of records from 15. Unknown kinds and ids
 * change nothing.
 */
#include "controller/commands/point_commands.h"

#include "controller/commands/command_groups.h"
#include "platform/log/log.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>

namespace dcs::controller {

namespace {

constexpr std::int32_t kAckCountWrap = 1000000;

template <class... Args>
void trace(CommandContext& c, const char* format, Args... args)
{
    // Longer text is cut to 127 characters, newline included: "%f" of a forced value such as 1e300
    // alone needs over 300 digits.
    char line[128];
    std::snprintf(line, sizeof line, format, args...);
    c.trace << line;
}

// A float64 cut toward zero into an int32 (the TM points), kept within int32.
std::int32_t truncateToInt32(double v)
{
    // Converting NaN or an out-of-range double to an integer is undefined in C++, so these cases
    // are settled before the cast: NaN gives 0, 3e9 gives 2147483647, and -3.9 simply becomes -3.
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// Kinds whose MDC value takes eight bytes in the frame. TM belongs here although its state keeps
// an int32.
bool hasDoubleValue(PointKind k)
{
    return k == PointKind::AI || k == PointKind::RT || k == PointKind::TC || k == PointKind::AO ||
           k == PointKind::AM || k == PointKind::TM;
}

void hold(CommandContext& c, const CommandFrame& f)
{
    const std::int32_t kindNumber = f.i32(11), id = f.i32(15);
    trace(c, "Module is %d\n", id);
    trace(c, "DataType is %d\n", kindNumber);
    PointKind kind;
    if (!pointKindFromNumber(kindNumber, kind))
        return;
    withPointTable(c.tables.points, kind, [&](auto& table) {
        const std::int32_t at = table.find(id);
        if (at < 0)
            return;
        auto& s = table.states[static_cast<std::size_t>(at)];
        s.flags |= kHoldBit;
        // The point freezes at sentValue; a newer value not yet copied there is discarded.
        s.value = s.sentValue;
        c.trace << "HOLD!!\n";
    });
}

void force(CommandContext& c, const CommandFrame& f)
{
    const std::int32_t id = f.i32(15);
    PointKind kind;
    if (!pointKindFromNumber(f.i32(11), kind))
        return;
    // The length registered for MDC covers only a four-byte value (19 + 4 = 23), so kinds that
    // send a double are checked here for 27 bytes.
    const std::size_t need = 19 + (hasDoubleValue(kind) ? 8 : 4);
    if (f.size() < need) {
        c.log.message("command MDC of " + std::to_string(f.size()) + " bytes dropped: a " +
                      std::string(pointKindName(kind)) + " value needs " + std::to_string(need));
        return;
    }
    bool found = false;
    withPointTable(c.tables.points, kind, [&](auto& table) {
        const std::int32_t at = table.find(id);
        if (at < 0)
            return;
        found = true;
        auto& s = table.states[static_cast<std::size_t>(at)];
        s.flags |= kForceBit;
        using Value = std::remove_reference_t<decltype(s.value)>;
        // These branches must agree with hasDoubleValue: a kind read with f64 here but missing
        // there would pass the length check with 23 bytes and be read past its end.
        if constexpr (std::is_same_v<Value, double>)
            s.value = f.f64(19);
        else if (kind == PointKind::TM)
            s.value = truncateToInt32(f.f64(19));
        else
            s.value = f.i32(19);
    });
    if (found && kind == PointKind::AI)
        trace(c, "FORCE Value =%f!!\n\n", f.f64(19));
    else if (found && (kind == PointKind::RT || kind == PointKind::TC))
        c.trace << "FORCE!!\n";
}

// Ends hold and force together: the mask 0xFE7F clears bits 7 and 8, so flags of 0x0181 become
// 0x0001. The value is not restored, so the point keeps the held or forced one until something
// else writes it.
void release(CommandContext& c, const CommandFrame& f)
{
    const std::int32_t id = f.i32(15);
    c.trace << "MDU is here.\n";
    trace(c, "Module is %d\n", id);
    PointKind kind;
    if (!pointKindFromNumber(f.i32(11), kind))
        return;
    withPointTable(c.tables.points, kind, [&](auto& table) {
        const std::int32_t at = table.find(id);
        if (at < 0)
            return;
        // Hold and force both end for every kind (a held TM or DM point is released too).
        table.states[static_cast<std::size_t>(at)].flags &= 0xFE7F;
        switch (kind) {
        case PointKind::RT: c.trace << "No FORCE!!\n"; break;
        case PointKind::AI:
        case PointKind::TC:
        case PointKind::AM:
        case PointKind::DM:
        case PointKind::TM: c.trace << "NO FORCE!!\n"; break;
        default: break;
        }
    });
}

// Runs up to 999999 and then starts again at 1, so a wrapped count is never mistaken for zero
// acknowledgements.
void countAck(std::int32_t& ackCount)
{
    if (++ackCount >= kAckCountWrap)
        ackCount = 1;
}

void acknowledgeAlarm(CommandContext& c, const CommandFrame& f)
{
    const std::int32_t n = f.i32(11);
    if (n <= 0)
        return;
    // Dividing the space left avoids overflow from a huge n. A 39-byte frame holds (39 - 15) / 12
    // = 2 records, so n = 3 drops the whole command before any mark is set. The subtraction is
    // unsigned and needs the 15 bytes registered for ACK.
    if (static_cast<std::size_t>(n) > (f.size() - 15) / 12) {
        c.log.message("command ACK of " + std::to_string(f.size()) + " bytes dropped: it names " +
                      std::to_string(n) + " records");
        return;
    }
    PointTables& t = c.tables.points;
    for (std::int32_t r = 0; r < n; ++r) {
        const std::size_t at = 15 + 12 * static_cast<std::size_t>(r);
        const std::int32_t code = f.i32(at), id = f.i32(at + 4), k = f.i32(at + 8);
        PointKind kind;
        // An unknown code skips only this record; the ones after it are still handled.
        if (!kindFromLiveValueCode(code, kind))
            continue;
        withPointTable(t, kind, [&](auto& table) {
            // Scans the whole table instead of using find, so every record that shares the id is
            // acknowledged.
            for (std::size_t i = 0; i < table.records.size(); ++i) {
                if (table.records[i].pointId != id)
                    continue;
                auto& s = table.states[i];
                switch (kind) {
                case PointKind::AI:
                case PointKind::RT:
                case PointKind::TC:
                case PointKind::AM:
                    if (k >= 0 && k <= 4)
                        s.flags |= alarmAckBit(k);
                    break;
                case PointKind::DI:
                    if (k == 0 || k == 1)
                        s.flags |= alarmAckBit(k);
                    break;
                case PointKind::DM:
                    if (k == 1)
                        s.flags |= alarmAckBit(1);
                    break;
                default: // AO, DO, TM: the first mark whatever k is, and no count
                    s.flags |= alarmAckBit(0);
                    break;
                }
                // The requires test removes the count for state types without that field, which
                // would otherwise not compile. The count rises once per matching record, whether
                // or not k set a mark.
                if constexpr (requires { s.ackCount; })
                    if (kind != PointKind::AO && kind != PointKind::DO && kind != PointKind::TM)
                        countAck(s.ackCount);
            }
        });
    }
}

void stepAo(CommandContext& c, const CommandFrame& f)
{
    const std::int32_t id = f.i32(15);
    auto& ao = c.tables.points.ao;
    const std::int32_t at = ao.find(id);
    if (at < 0)
        return;
    // The step takes effect at once and stays even if the ramp list is full and the ramp is
    // refused.
    ao.states[static_cast<std::size_t>(at)].value += f.f64(19);
    if (!c.tables.ramps.add({id, at, f.f64(27)}))
        c.log.message("AO ramp list full: no ramp for AO point " + std::to_string(id));
}

// Looks only at the first ramp entry with this id. Its stored index is checked against the table
// size before use, and the entry is removed only if the record at that index still has the id. The
// loop must end after removeAt, because entries refers to the list being changed.
void stopAoRamp(CommandContext& c, const CommandFrame& f)
{
    const std::int32_t id = f.i32(15);
    auto& ramps = c.tables.ramps;
    const auto& entries = ramps.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].aoId != id)
            continue;
        const std::int32_t sub = entries[i].iArrSub;
        if (sub < 0 || sub >= c.tables.points.ao.count()) {
            c.log.message("m_DAOCoef[i].iArrSub<0||m_DAOCoef[i].iArrSub>=*AOTotal");
            return;
        }
        if (c.tables.points.ao.records[static_cast<std::size_t>(sub)].pointId == id)
            ramps.removeAt(i);
        return;
    }
}

template <class F>
void withDo(CommandContext& c, const CommandFrame& f, F&& apply)
{
    auto& dout = c.tables.points.dout;
    const std::int32_t at = dout.find(f.i32(15));
    if (at >= 0)
        apply(dout.states[static_cast<std::size_t>(at)]);
}

} // namespace

// Each number is the end of the last fixed field its handler reads: 35 for DAO, whose second
// double starts at 27. A handler that reads further needs a larger number or its own check, as MDC
// and ACK have.
void registerPointCommands(CommandTable& table)
{
    table.add("MDH", 19, hold);
    table.add("MDC", 23, force);
    table.add("MDU", 19, release);
    table.add("ACK", 15, acknowledgeAlarm);
    table.add("DAO", 35, stepAo);
    table.add("HDA", 19, stopAoRamp);
    // Sets the output outright and leaves a ramp entry of the point in the list.
    table.add("EAO", 27, [](CommandContext& c, const CommandFrame& f) {
        auto& ao = c.tables.points.ao;
        if (const std::int32_t at = ao.find(f.i32(15)); at >= 0)
            ao.states[static_cast<std::size_t>(at)].value = f.f64(19);
    });
    table.add("DDO", 23, [](CommandContext& c, const CommandFrame& f) {
        withDo(c, f, [&](DoPointState& s) { s.value = f.i32(19) > 0 ? 1 : 0; });
    });
    table.add("PDO", 23, [](CommandContext& c, const CommandFrame& f) {
        withDo(c, f, [&](DoPointState& s) {
            s.pulseIdle = 0;
            s.pulseRemaining = f.i32(19);
        });
    });
    // Toggles against sentValue, not value: with sentValue 0, two CDO in a row both set 1 until
    // sentValue changes.
    table.add("CDO", 19, [](CommandContext& c, const CommandFrame& f) {
        withDo(c, f, [](DoPointState& s) { s.value = s.sentValue == 0 ? 1 : 0; });
    });
}

} // namespace dcs::controller
