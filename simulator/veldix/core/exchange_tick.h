// The exchange tick that the main frame's exchange timer runs on the main thread: it reads every
// simulator variable that feeds a DCS input into its link record, writes every DCS output that
// changed into its simulator variable, polls the command words, asks for the value column to be
// refreshed and wakes the packing thread. It is the only caller of the simulator library.
#pragma once

#include "simulator/veldix/core/exchange_settings.h"
#include "simulator/veldix/core/message_log.h"
#include "simulator/veldix/core/relation_array.h"
#include "simulator/veldix/core/sim_library.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dcs::veldix {

// The last value read from each command word.
using CommandValues = std::array<float, kSimCommandWords>;

struct TickHooks {
    // "DPUCommand" (command number 0 to 6, its argument) to the main frame.
    std::function<void(int number, int n)> postCommand;
    // The value column of the list's visible rows (on every RefreshMultiple-th tick while DisplayOn).
    std::function<void()> refreshValues;
    // Signals "CodePackage".
    std::function<void()> wakePacking;
};

void OnExchangeTick(std::vector<RelationRecord>& relations, CommandValues& commandValues, const SimFunctions& sim,
                    ExchangeSettings& settings, MessageLog& log, const TickHooks& hooks);

// The log line of a command word's number and argument (n not 0); empty for numbers 7 to 9.
std::string CommandLogText(int number, int n);

// The text of the value column ("当前值") of an entry: "%8.4f" of an analog value or of the
// command word, "ON"/"OFF" of a digital one, "pData==NULL" without a link; nothing for an entry
// that is not valid (its cell is left as it is).
std::optional<std::string> ValueDisplayText(const RelationRecord& entry, const CommandValues& commandValues);

} // namespace dcs::veldix
