// How the value exchange with the controllers behaves, and the frame's commands that set it: the
// send-all flag with the send mode and the tick counter, the dead band, the send period and the
// dynamic refresh. The packing thread reads the flag and the dead band on every cycle while the
// main thread may change them; each is one atomic value.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

namespace dcs::simulator {

struct CommandState {
    bool checked = false;
    bool enabled = true;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};

class ExchangeSettings {
public:
    // The commands of the Edit menu.
    enum Command : int {
        SendAll = 32826,         // "全部发送"
        ExceptionReport = 32827, // "列外报告"
        DynamicRefresh = 32828,  // "动态刷新界面"
        DeadBand01 = 32829,      // "0.1" .. "0.00001"
        DeadBand001 = 32830,
        DeadBand0001 = 32831,
        DeadBand00001 = 32832,
        DeadBand000001 = 32833,
        Period50 = 32834,        // "50ms" .. "500ms"
        Period100 = 32835,
        Period150 = 32836,
        Period200 = 32837,
        Period250 = 32838,
        Period500 = 32839,
    };
    static constexpr int kTickLimit = 10;
    static constexpr int kTicksSendingAll = 3; // ticks after a start that send every entry

    // The current send-all flag (1 send every value each cycle, 0 only changes beyond the dead
    // band), read by the packing of the input datagrams.
    std::atomic<std::int32_t> sendAll{1};
    // The user's choice, to which the value timer returns the flag after the first ticks.
    std::atomic<std::int32_t> sendMode{1};
    std::atomic<std::int32_t> tickCounter{0};
    std::atomic<double> deadBand{0.0001};
    std::atomic<std::int32_t> periodMs{200};
    // Off: the relation list's values are not refreshed and the message list takes no lines.
    std::atomic<bool> dynamicRefresh{true};
    // The exchange runs: the period cannot change.
    std::atomic<bool> exchangeRunning{false};

    // Runs a menu command; false when it is not one of these or is disabled.
    bool OnCommand(int command);
    // Its check mark and whether it is enabled; nothing when it is not one of these.
    std::optional<CommandState> OnUpdateCommand(int command) const;

    // A start of the exchange: tick counter 0, send mode taken from the current flag.
    void OnExchangeStart();
    // A stop: the flag returns to the send mode, so that a stop within the first ticks does not
    // hand "send all" to the next start as its send mode.
    void OnExchangeStop();
    // One tick of the value timer: the counter counts up to 10; during the first three ticks the
    // flag is 1, from the fourth on it is the send mode.
    void OnValueTimerTick();

    // The dead band of a dead-band command, the period of a period command.
    static std::optional<double> deadBandOf(int command);
    static std::optional<std::int32_t> periodOf(int command);
};

} // namespace dcs::simulator
