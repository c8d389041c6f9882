// Hold, force and release of points, alarm acknowledgement and the AO and DO commands, on the
// fields the command codec has decoded.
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
    char line[128];
    std::snprintf(line, sizeof line, format, args...);
    c.trace << line;
}

// A float64 cut toward zero into an int32 (the TM points), kept within int32.
std::int32_t truncateToInt32(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

void hold(CommandContext& c, const protocol::MDH& f)
{
    trace(c, "Module is %d\n", f.pointId);
    trace(c, "DataType is %d\n", f.pointKind);
    PointKind kind;
    if (!pointKindFromNumber(f.pointKind, kind))
        return;
    withPointTable(c.tables.points, kind, [&](auto& table) {
        const std::int32_t at = table.find(f.pointId);
        if (at < 0)
            return;
        auto& s = table.states[static_cast<std::size_t>(at)];
        s.flags |= kHoldBit;
        s.value = s.sentValue;
        c.trace << "HOLD!!\n";
    });
}

// The codec has read the value in the width of the point kind (float64 for AI, RT, TC, AO, AM and
// TM, int32 for DI, DO and DM), and refused a kind outside 0..8.
void force(CommandContext& c, const protocol::MDC& f)
{
    PointKind kind;
    if (!pointKindFromNumber(f.pointKind, kind))
        return;
    bool found = false;
    withPointTable(c.tables.points, kind, [&](auto& table) {
        const std::int32_t at = table.find(f.pointId);
        if (at < 0)
            return;
        found = true;
        auto& s = table.states[static_cast<std::size_t>(at)];
        s.flags |= kForceBit;
        using Value = std::remove_reference_t<decltype(s.value)>;
        if constexpr (std::is_same_v<Value, double>)
            s.value = f.analogValue;
        else if (kind == PointKind::TM)
            s.value = truncateToInt32(f.analogValue);
        else
            s.value = f.digitalValue;
    });
    if (found && kind == PointKind::AI)
        trace(c, "FORCE Value =%f!!\n\n", f.analogValue);
    else if (found && (kind == PointKind::RT || kind == PointKind::TC))
        c.trace << "FORCE!!\n";
}

void release(CommandContext& c, const protocol::MDU& f)
{
    c.trace << "MDU is here.\n";
    trace(c, "Module is %d\n", f.pointId);
    PointKind kind;
    if (!pointKindFromNumber(f.pointKind, kind))
        return;
    withPointTable(c.tables.points, kind, [&](auto& table) {
        const std::int32_t at = table.find(f.pointId);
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

void countAck(std::int32_t& ackCount)
{
    if (++ackCount >= kAckCountWrap)
        ackCount = 1;
}

// The codec has checked the record count against the frame (and refused a negative one).
void acknowledgeAlarm(CommandContext& c, const protocol::ACK& f)
{
    PointTables& t = c.tables.points;
    for (const protocol::AckRecord& r : f.records) {
        const std::int32_t id = r.pointId, k = r.alarmIndex;
        PointKind kind;
        if (!kindFromLiveValueCode(r.pointKind, kind))
            continue;
        withPointTable(t, kind, [&](auto& table) {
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
                if constexpr (requires { s.ackCount; })
                    if (kind != PointKind::AO && kind != PointKind::DO && kind != PointKind::TM)
                        countAck(s.ackCount);
            }
        });
    }
}

void stepAo(CommandContext& c, const protocol::DAO& f)
{
    auto& ao = c.tables.points.ao;
    const std::int32_t at = ao.find(f.pointId);
    if (at < 0)
        return;
    ao.states[static_cast<std::size_t>(at)].value += f.step;
    if (!c.tables.ramps.add({f.pointId, at, f.rate}))
        c.log.message("AO ramp list full: no ramp for AO point " + std::to_string(f.pointId));
}

void stopAoRamp(CommandContext& c, const protocol::HDA& f)
{
    const std::int32_t id = f.pointId;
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
void withDo(CommandContext& c, std::int32_t pointId, F&& apply)
{
    auto& dout = c.tables.points.dout;
    const std::int32_t at = dout.find(pointId);
    if (at >= 0)
        apply(dout.states[static_cast<std::size_t>(at)]);
}

} // namespace

void registerPointCommands(CommandTable& table)
{
    table.add<protocol::MDH>(hold);
    table.add<protocol::MDC>(force);
    table.add<protocol::MDU>(release);
    table.add<protocol::ACK>(acknowledgeAlarm);
    table.add<protocol::DAO>(stepAo);
    table.add<protocol::HDA>(stopAoRamp);
    table.add<protocol::EAO>([](CommandContext& c, const protocol::EAO& f) {
        auto& ao = c.tables.points.ao;
        if (const std::int32_t at = ao.find(f.pointId); at >= 0)
            ao.states[static_cast<std::size_t>(at)].value = f.value;
    });
    table.add<protocol::DDO>([](CommandContext& c, const protocol::DDO& f) {
        withDo(c, f.pointId, [&](DoPointState& s) { s.value = f.state > 0 ? 1 : 0; });
    });
    table.add<protocol::PDO>([](CommandContext& c, const protocol::PDO& f) {
        withDo(c, f.pointId, [&](DoPointState& s) {
            s.pulseIdle = 0;
            s.pulseRemaining = f.seconds;
        });
    });
    table.add<protocol::CDO>([](CommandContext& c, const protocol::CDO& f) {
        withDo(c, f.pointId, [](DoPointState& s) { s.value = s.sentValue == 0 ? 1 : 0; });
    });
}

} // namespace dcs::controller
