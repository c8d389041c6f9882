// Device drive commands: the faceplate buttons of a DEVICE block (manual, auto, open, close,
// stop, acknowledge), which arrive as MDS with selector 5.
#pragma once

#include "controller/commands/command_table.h"
#include "controller/scan/algorithms/operator_commands.h"

namespace dcs::controller {

// Button `button` (0 manual, 1 auto, 2 open, 3 close, 4 stop, 5 acknowledge; others change
// nothing) on the first DEVICE block with this id; no such block: nothing happens.
void executeDeviceButton(BlockTables& tables, std::int32_t blockId, std::int32_t button);

// Executes an MDS command whose selector names a DEVICE block.
void executeDeviceCommand(CommandContext& context, const OperatorCommand& command);

} // namespace dcs::controller
