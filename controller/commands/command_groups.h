// The groups of commands of the command processor; each file registers its own codes.
#pragma once

#include "controller/commands/command_table.h"

namespace dcs::controller {

// ACC, DRV, STR, STP (run_commands.cpp).
void registerRunCommands(CommandTable& table);
// MSF, MSH, MSC, MSU, MDF (parameter_writeback.cpp).
void registerWriteBackCommands(CommandTable& table);
// MDH, MDC, MDU, ACK, DAO, HDA, EAO, DDO, PDO, CDO (point_commands.cpp).
void registerPointCommands(CommandTable& table);
// FAO, FSP, MAO, MSP, HAO, MDO, MDS (operator_command_handlers.cpp).
void registerOperatorCommands(CommandTable& table);
// Device drive buttons reach the device commands through MDS (device_commands.cpp).
void registerDeviceCommands(CommandTable& table);
// DSN, DIN, IRW, SNP (state_file_commands.cpp).
void registerStateFileCommands(CommandTable& table);

// Every group above.
CommandTable standardCommandTable();

} // namespace dcs::controller
