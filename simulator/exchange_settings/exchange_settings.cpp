// The exchange settings and their commands.
#include "simulator/exchange_settings/exchange_settings.h"

namespace dcs::simulator {

// Turns menu command ids into changes of the atomic settings and derives the check marks from
// those same settings. OnCommand asks OnUpdateCommand first, so the rule for what is enabled
// stands in one place, and both use deadBandOf and periodOf to recognise an id. Start copies the
// flag in force into the send mode, the timer ticks then override the flag for a while, and stop
// copies the mode back.
std::optional<double> ExchangeSettings::deadBandOf(int command)
{
    switch (command) {
    case DeadBand01: return 0.1;
    case DeadBand001: return 0.01;
    case DeadBand0001: return 0.001;
    case DeadBand00001: return 0.0001;
    case DeadBand000001: return 0.00001;
    default: return std::nullopt;
    }
}

std::optional<std::int32_t> ExchangeSettings::periodOf(int command)
{
    switch (command) {
    case Period50: return 50;
    case Period100: return 100;
    case Period150: return 150;
    case Period200: return 200;
    case Period250: return 250;
    case Period500: return 500;
    default: return std::nullopt;
    }
}

bool ExchangeSettings::OnCommand(int command)
{
    const auto state = OnUpdateCommand(command);
    if (!state || !state->enabled)
        return false;
    if (command == SendAll) {
        sendAll = 1;
        sendMode = 1;
        tickCounter = 0;
    } else if (command == ExceptionReport) {
        // The tick counter is left alone, so within the first three ticks the next tick sets the
        // flag to 1 again; the 0 lasts from the fourth.
        sendAll = 0;
        sendMode = 0;
    } else if (command == DynamicRefresh) {
        // Load and store are two steps, so two threads toggling at once could lose a change.
        dynamicRefresh = !dynamicRefresh.load();
    } else if (const auto band = deadBandOf(command)) {
        deadBand = *band;
    } else if (const auto period = periodOf(command)) {
        periodMs = *period;
    }
    return true;
}

std::optional<CommandState> ExchangeSettings::OnUpdateCommand(int command) const
{
    if (command == SendAll)
        return CommandState{sendAll == 1, true};
    if (command == ExceptionReport)
        return CommandState{sendAll == 0, true};
    if (command == DynamicRefresh)
        return CommandState{dynamicRefresh, true};
    // Exact comparison works because OnCommand stores the very constant that deadBandOf returns.
    if (const auto band = deadBandOf(command))
        return CommandState{deadBand.load() == *band, true};
    if (const auto period = periodOf(command))
        return CommandState{periodMs == *period, !exchangeRunning};
    return std::nullopt;
}

void ExchangeSettings::OnExchangeStart()
{
    exchangeRunning = true;
    tickCounter = 0;
    // The mode must be taken before the first tick, which overwrites the flag with 1.
    sendMode = sendAll.load();
}

void ExchangeSettings::OnExchangeStop()
{
    exchangeRunning = false;
    sendAll = sendMode.load();
}

void ExchangeSettings::OnValueTimerTick()
{
    int ticks = tickCounter.load();
    if (ticks < kTickLimit)
        tickCounter = ++ticks;
    // ticks is already the new count: 1, 2 and 3 send all, 4 follows the mode. The cap keeps later
    // counts above three without overflow.
    sendAll = ticks <= kTicksSendingAll ? 1 : sendMode.load();
}

} // namespace dcs::simulator
