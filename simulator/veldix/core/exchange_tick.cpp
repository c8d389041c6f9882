// The exchange tick.
#include "simulator/veldix/core/exchange_tick.h"
#include "simulator/veldix/core/interface/point_table_text.h"
#include "simulator/veldix/core/relation_item.h"
#include "simulator/veldix/core/value_datagrams.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace dcs::veldix {

namespace {

// A command word's value cut toward zero (0 for what is not a number).
int argumentOf(double v)
{
    // Converting NaN or an infinity to int is undefined, so both give 0, which pollCommand treats
    // as no command.
    if (!std::isfinite(v))
        return 0;
    constexpr double kLimit = std::numeric_limits<int>::max();
    // The limits are symmetric, so the cast stays in range and std::abs in CommandLogText never
    // meets the lowest int. For example -2.9 gives -2, and 0.7 gives 0.
    return static_cast<int>(std::trunc(std::fmax(-kLimit, std::fmin(kLimit, v))));
}

std::string format(const char* pattern, int n)
{
    // snprintf cuts a longer text to 159 bytes plus the terminator.
    char buf[160];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

bool isAnalogInput(char kind) { return kind == kDcsAI || kind == kDcsRT || kind == kDcsTC; }

void pollCommand(RelationRecord& r, CommandValues& commandValues, const SimFunctions& sim, MessageLog& log,
                 const TickHooks& hooks)
{
    // The index addresses the commandValues array below, so anything outside it is dropped before
    // the simulator is asked.
    if (r.SimIndex < 0 || r.SimIndex >= kSimCommandWords)
        return;
    const double v = sim.SimReadCommand(r.SimIndex);
    float& stored = commandValues[static_cast<std::size_t>(r.SimIndex)];
    // Stored before the zero test, so a fraction such as 0.4 is no command but still shows in the
    // value column.
    stored = toFloat32(v);
    const int n = argumentOf(v);
    if (n == 0)
        return;
    // The word is acknowledged before the command is acted on, and the stored value returns to 0,
    // so the value column does not keep the command.
    sim.SimAckCommand(r.SimIndex, 0);
    stored = 0;
    // Higher words are read and acknowledged, but neither posted nor logged.
    if (r.SimIndex > 6)
        return;
    if (hooks.postCommand)
        hooks.postCommand(r.SimIndex, n);
    log.AddLogText(CommandLogText(r.SimIndex, n));
}

} // namespace

std::string CommandLogText(int number, int n)
{
    // In most commands the sign of n picks the action and its size the group: word 1 with 3 saves
    // initial condition group 3, with -3 it reads group 3.
    const int a = std::abs(n);
    switch (number) {
    case 0: return n > 0 ? "收到Hoza发送过来的模块运行指令." : "收到Hoza发送过来的模块冻结指令.";
    case 1: return format(n > 0 ? "收到Hoza发送过来的存%d组初始条件指令." : "收到Hoza发送过来的读%d组初始条件指令.", a);
    case 2: return format(n > 0 ? "收到Hoza发送过来的%d组抽点指令." : "收到Hoza发送过来的%d组回退指令.", a);
    case 3: return n > 0 ? "收到Hoza发送过来联盘指令." : "收到Hoza发送过来脱盘指令.";
    case 4: return n > 0 ? format("收到Hoza发送过来删除%d组抽点文件指令.", n) : "收到Hoza发送过来删除所有抽点文件指令.";
    case 5:
        return n > 0 ? format("收到Hoza发送过来删除%d组初始条件文件指令.", n) : "收到Hoza发送过来删除所有初始条件文件指令.";
    case 6:
        // 51 stands for all stations, whichever the sign.
        if (a == 51)
            return n > 0 ? "收到Hoza发送过来启动所有站指令." : "收到Hoza发送过来停止所有站指令.";
        return format(n > 0 ? "收到Hoza发送过来启动%d站指令." : "收到Hoza发送过来停止%d站指令.", n);
    default: return {};
    }
}

void OnExchangeTick(std::vector<RelationRecord>& relations, CommandValues& commandValues, const SimFunctions& sim,
                    ExchangeSettings& s, MessageLog& log, const TickHooks& hooks)
{
    // The count stops at 10, so it cannot overflow. Starting from 0, the first three ticks (1, 2,
    // 3) send everything, and SendMode decides from the fourth on.
    s.FullSendTicks = std::min(s.FullSendTicks + 1, 10);
    const bool sendAll = s.FullSendTicks < 4 ? true : s.SendMode;
    s.SendAll.store(sendAll);

    // This stops the writes to the simulator and the command polling as well as the reads; the
    // display and the packing thread are still served below.
    if (!s.StopReadingSim) {
        // Read once, so that all relations of one tick are handled under the same settings.
        const bool enabled = s.ExchangeEnabled.load();
        const bool byName = s.ByName;
        const double deadBand = s.DeadBand.load();
        for (RelationRecord& r : relations) {
            if (r.Direction == kSimToDcs && r.SimKind == kSimAnalogOut) {
                // Commands are polled even while ExchangeEnabled is off, unlike the values.
                if (r.DcsKind == kDcsCommand) {
                    pollCommand(r, commandValues, sim, log, hooks);
                } else if (isAnalogInput(r.DcsKind) && enabled && r.analog) {
                    // The index calls count from 1 and SimIndex from 0, so index 0 is read as 1;
                    // command words take SimIndex unchanged.
                    const double v = byName ? sim.SimReadAnalogByName(r.simNameGbk.c_str())
                                            : sim.SimReadAnalogByIndex(r.SimIndex + 1);
                    r.analog->Value.store(v, std::memory_order_relaxed);
                }
            } else if (r.Direction == kSimToDcs && r.SimKind == kSimDigitalOut && r.DcsKind == kDcsDI) {
                if (enabled && r.digital) {
                    const double v = byName ? sim.SimReadDigitalByName(r.simNameGbk.c_str())
                                            : sim.SimReadDigitalByIndex(r.SimIndex + 1);
                    // Anything from 0.1 up in size is on: -1 gives 1, 0.05 gives 0, and NaN gives
                    // 0.
                    r.digital->Value.store(std::fabs(v) >= 0.1 ? 1 : 0, std::memory_order_relaxed);
                }
            } else if (r.Direction == kDcsToSim && enabled) {
                if (r.SimKind == kSimAnalogIn && r.DcsKind == kDcsAO && r.analog) {
                    AnalogLink& l = *r.analog;
                    const double v = l.Value.load(std::memory_order_relaxed);
                    // The comparison is with the value last written, not with the previous tick,
                    // so slow drift adds up: with a dead band of 0.0001 and steps of 0.00004, the
                    // third step (0.00012) is written.
                    if (std::fabs(l.LastValue.load(std::memory_order_relaxed) - v) > deadBand || sendAll) {
                        l.LastValue.store(v, std::memory_order_relaxed);
                        if (byName)
                            sim.SimWriteAnalogByName(r.simNameGbk.c_str(), toFloat32(v));
                        else
                            sim.SimWriteAnalogByIndex(r.SimIndex + 1, toFloat32(v));
                    }
                } else if (r.SimKind == kSimDigitalIn && r.DcsKind == kDcsDO && r.digital) {
                    DigitalLink& l = *r.digital;
                    const std::int32_t v = l.Value.load(std::memory_order_relaxed);
                    // Digital values have no dead band; any difference from the last written value
                    // is sent.
                    if (v != l.LastValue.load(std::memory_order_relaxed) || sendAll) {
                        l.LastValue.store(v, std::memory_order_relaxed);
                        if (byName)
                            sim.SimWriteDigitalByName(r.simNameGbk.c_str(), v);
                        else
                            sim.SimWriteDigitalByIndex(r.SimIndex + 1, v);
                    }
                }
            }
        }
    }

    ++s.DisplayTicks;
    // The test for a positive RefreshMultiple also guards the remainder against division by zero.
    // With 3, ticks 3, 6 and 9 refresh.
    if (s.DisplayOn && s.RefreshMultiple > 0 && s.DisplayTicks % s.RefreshMultiple == 0 && hooks.refreshValues)
        hooks.refreshValues();
    // Woken last, when this tick's values are already in the link records.
    if (hooks.wakePacking)
        hooks.wakePacking();
}

std::optional<std::string> ValueDisplayText(const RelationRecord& entry, const CommandValues& commandValues)
{
    // Nothing is returned here, which differs from the "pData==NULL" text of a valid entry without
    // a link.
    if (entry.Valid == 0)
        return std::nullopt;
    char buf[512]; // the widest double in "%8.4f"
    const auto analog = [&buf](double v) {
        std::snprintf(buf, sizeof buf, "%8.4f", v);
        return std::string(buf);
    };
    switch (entry.DcsKind) {
    case kDcsAI:
    case kDcsRT:
    case kDcsTC:
    case kDcsAO:
        if (entry.analog)
            return analog(entry.analog->Value.load(std::memory_order_relaxed));
        break;
    case kDcsDI:
    case kDcsDO:
        // Only exactly 1 shows as ON.
        if (entry.digital)
            return std::string(entry.digital->Value.load(std::memory_order_relaxed) == 1 ? "ON" : "OFF");
        break;
    case kDcsCommand:
        // Command words have no link record; their value comes from the array that pollCommand
        // fills.
        if (entry.SimIndex >= 0 && entry.SimIndex < kSimCommandWords)
            return analog(commandValues[static_cast<std::size_t>(entry.SimIndex)]);
        break;
    default: break;
    }
    // Reached through each break: a missing link, a command index out of range or another kind.
    return std::string("pData==NULL");
}

} // namespace dcs::veldix
