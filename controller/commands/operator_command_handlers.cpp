// Operator commands on control blocks (FAO, FSP, MAO, MSP, HAO, MDO, MDS) as commands of the
// processor; MDS for a DEVICE block goes on to the device commands.
#include "controller/commands/operator_command_handlers.h"

#include "controller/commands/command_groups.h"
#include "controller/commands/device_commands.h"

#include <type_traits>

namespace dcs::controller {

namespace {

template <class C>
OperatorCommand fromFields(OperatorCode code, const C& c)
{
    OperatorCommand o;
    o.code = code;
    o.selector = c.selector;
    o.blockId = c.blockId;
    if constexpr (requires { c.rate; }) {
        o.value = c.step;
        o.rate = c.rate;
    } else if constexpr (requires { c.value; }) {
        if constexpr (std::is_floating_point_v<decltype(C::value)>)
            o.value = c.value; // FAO, FSP
        else
            o.intValue = c.value; // MDO, MDS
    }
    return o;
}

template <class C, OperatorCode K>
void execute(CommandContext& c, const C& fields)
{
    const OperatorCommand command = fromFields(K, fields);
    const OperatorOutcome outcome = executeOperatorCommand(c.tables.blocks, command, {c.stationStatusWord1, &c.trace});
    if (outcome == OperatorOutcome::DeviceCommand)
        executeDeviceCommand(c, command);
}

} // namespace

std::optional<OperatorCommand> operatorCommandOf(const protocol::Command& command)
{
    using protocol::CommandCode;
    switch (protocol::commandCode(command)) {
    case CommandCode::FAO: return fromFields(OperatorCode::FAO, std::get<protocol::FAO>(command));
    case CommandCode::FSP: return fromFields(OperatorCode::FSP, std::get<protocol::FSP>(command));
    case CommandCode::MAO: return fromFields(OperatorCode::MAO, std::get<protocol::MAO>(command));
    case CommandCode::MSP: return fromFields(OperatorCode::MSP, std::get<protocol::MSP>(command));
    case CommandCode::HAO: return fromFields(OperatorCode::HAO, std::get<protocol::HAO>(command));
    case CommandCode::MDO: return fromFields(OperatorCode::MDO, std::get<protocol::MDO>(command));
    case CommandCode::MDS: return fromFields(OperatorCode::MDS, std::get<protocol::MDS>(command));
    default: return std::nullopt;
    }
}

void registerOperatorCommands(CommandTable& table)
{
    table.add<protocol::FAO>(execute<protocol::FAO, OperatorCode::FAO>);
    table.add<protocol::FSP>(execute<protocol::FSP, OperatorCode::FSP>);
    table.add<protocol::MAO>(execute<protocol::MAO, OperatorCode::MAO>);
    table.add<protocol::MSP>(execute<protocol::MSP, OperatorCode::MSP>);
    table.add<protocol::HAO>(execute<protocol::HAO, OperatorCode::HAO>);
    table.add<protocol::MDO>(execute<protocol::MDO, OperatorCode::MDO>);
    table.add<protocol::MDS>(execute<protocol::MDS, OperatorCode::MDS>);
}

} // namespace dcs::controller
