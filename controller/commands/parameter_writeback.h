// Online changes written back: MSF (a block's parameters), MSH, MSC and MSU (hold, force and
// release of a block output) and MDF (a point's configuration fields). A change goes into the
// records in memory, which the next block pass and the datagram builders read, and MSF and MDF
// also into the controller's private copy of the run file or station database, inside the
// record at the place the loader remembered (`recordOffset` + 192, `fileOffset` + 12 or + 4).
// The copies keep their length; nothing is written outside the record.
//
// Every command is bounded by its frame: a payload shorter than the kind needs, an output that
// the block does not have, or a copy that cannot be opened drops the command with a log line.
#pragma once

#include "controller/commands/command_table.h"
#include "controller/tables/point_records.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace dcs::controller {

// Stored length of the kind part of a run record (after the 192-byte head) for the 92 type codes
// the write-back handles; nothing for any other code (TIMEMATH and TIMECOND included).
std::optional<std::size_t> parameterPartLength(std::int32_t typeCode);

// Payload bytes an MSF for the kind must carry (SIN 32, CTF1 336, DTF 368, else the part length).
std::optional<std::size_t> parameterPayloadLength(std::int32_t typeCode);

// Entry offset of the first byte an MDF changes, and the number of bytes it changes.
std::size_t pointChangeStart(PointKind kind);
std::size_t pointChangeLength(PointKind kind);

enum class OutputMode { Hold = 1, Force = 2, Release = 3 };

// MSF: the payload (frame bytes from 19 on) for block `blockId` of kind `typeCode`.
void changeBlockParameters(CommandContext& context, std::int32_t typeCode, std::int32_t blockId, ByteView payload);
// MSH, MSC, MSU on the frame's output.
void changeBlockOutput(CommandContext& context, OutputMode mode, const CommandFrame& frame);
// MDF: the payload for the first point of the kind with `pointId`.
void changePointFields(CommandContext& context, std::int32_t kindNumber, std::int32_t pointId, ByteView payload);

} // namespace dcs::controller
