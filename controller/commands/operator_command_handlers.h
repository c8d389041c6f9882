// Operator commands on control blocks (FAO, FSP, MAO, MSP, HAO, MDO, MDS) as commands of the
// processor: the decoded frame becomes the OperatorCommand that the blocks' command routines
// execute (scan/algorithms/operator_commands.h).
#pragma once

#include "controller/scan/algorithms/operator_commands.h"
#include "protocol/commands.h"

#include <optional>

namespace dcs::controller {

// The operator command of a decoded frame; nothing for the codes of other commands.
std::optional<OperatorCommand> operatorCommandOf(const protocol::Command& command);

} // namespace dcs::controller
