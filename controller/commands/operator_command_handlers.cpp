// Operator commands on control blocks (FAO, FSP, MAO, MSP, HAO, MDO, MDS) as commands of the
// processor; MDS for a DEVICE block goes on to the device commands.
#include "controller/commands/command_groups.h"
#include "controller/commands/device_commands.h"
#include "controller/scan/algorithms/operator_commands.h"

namespace dcs::controller {

void registerOperatorCommands(CommandTable& table)
{
    for (const char* name : {"FAO", "FSP", "MAO", "MSP", "HAO", "MDO", "MDS"}) {
        table.add(name, operatorFrameSize(*operatorCode(name)), [](CommandContext& c, const CommandFrame& f) {
            const auto command = parseOperatorCommand(f.bytes());
            if (!command)
                return;
            const OperatorOutcome outcome =
                executeOperatorCommand(c.tables.blocks, *command, {c.stationStatusWord1, &c.trace});
            if (outcome == OperatorOutcome::DeviceCommand)
                executeDeviceCommand(c, *command);
        });
    }
}

} // namespace dcs::controller
