// Operator commands on control blocks: FAO, FSP, MAO, MSP, HAO, MDO and MDS from the faceplates
// of the operator stations and the editor's debug panels. A command does not compute outputs:
// it writes the operator's request into the block's runtime, value or run record, and the
// block's algorithm carries it out in the block pass that follows the command processor.
//
// Frame fields (offsets from the frame's first byte, its int32 length; little-endian):
//   11 int32 selector (0 ANMS, 1 SETPOINT, 3 DGMS, 4 DSETPOINT, 5 DEVICE), 15 int32 block id,
//   19 float64 value or step (FAO, FSP, MAO, MSP) or int32 value (MDO, MDS),
//   27 float64 rate in units per second (MAO, MSP).
#pragma once

#include "controller/tables/block_tables.h"
#include "platform/bytes/bytes.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

namespace dcs::controller {

enum class OperatorCode { FAO, FSP, MAO, MSP, HAO, MDO, MDS };

// Selector codes of the operator commands.
inline constexpr std::int32_t kSelectorAnms = 0;
inline constexpr std::int32_t kSelectorSetpoint = 1;
inline constexpr std::int32_t kSelectorDgms = 3;
inline constexpr std::int32_t kSelectorDsetpoint = 4;
inline constexpr std::int32_t kSelectorDevice = 5;

struct OperatorCommand {
    OperatorCode code = OperatorCode::FAO;
    std::int32_t selector = 0;
    std::int32_t blockId = 0;
    double value = 0;          // FAO, FSP: the value; MAO, MSP: the step
    double rate = 0;           // MAO, MSP
    std::int32_t intValue = 0; // MDO, MDS
};

// The operator command of a three-letter code, or nothing for any other code.
std::optional<OperatorCode> operatorCode(std::string_view code);

// Bytes a frame of this command must hold for its fields.
std::size_t operatorFrameSize(OperatorCode code);

// Reads the fields of a whole command frame (from its length field on). Nothing when the frame
// is not an operator command or is too short for the fields of its code.
std::optional<OperatorCommand> parseOperatorCommand(ByteView frame);

enum class OperatorOutcome {
    Applied,       // the request was written into the block
    Ignored,       // selector not taken by the command, no such block, or its condition not met
    DeviceCommand, // MDS with selector 5: a device drive command, handled by the device commands
};

// What the station lends the commands besides the block tables.
struct OperatorContext {
    // Word 1 of the station status words: 1 from the end of the first scan on; the DSETPOINT
    // pulse request acts only while it is 1.
    std::int32_t stationStatusWord1 = 1;
    // Trace lines ("FAO is here.\n", "FSP is here.\n"); none when null.
    std::ostream* trace = nullptr;
};

// Executes one operator command against the tables.
OperatorOutcome executeOperatorCommand(BlockTables& tables, const OperatorCommand& command,
                                       const OperatorContext& context = {});

} // namespace dcs::controller
