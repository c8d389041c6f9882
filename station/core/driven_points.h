// Which point an output of an operator block drives, as the station's controller runs it: the AO
// or AM point of the output terminal (ANOP, IOAM) whose input the compiled run file connects to
// that output. The run file: int32 N; N int32 block ids; N entries, each an int32 type code and
// that kind's run record (the length the block-kind catalogue gives), whose head holds the block
// id at byte 0 and the source block ids and pins of the inputs at bytes 32 and 112; a terminal's
// point number stands at byte 200.
#pragma once

#include "platform/bytes/bytes.h"
#include "station/core/station_points.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace dcs::station {

struct DrivenPoint {
    PointKind kind = PointKind::AO;
    std::int32_t number = 0;
    friend bool operator==(const DrivenPoint&, const DrivenPoint&) = default;
};

// In the bytes of a run file: the point of the first terminal fed by analog output `pin` (from
// 1) of the block `blockId`, when that block is of `typeCode`. Nothing when no terminal is fed by
// it, or the file is cut or holds a type code that no writer produces before one is found.
std::optional<DrivenPoint> FindDrivenPoint(ByteView runFile, std::int32_t blockId, std::int32_t typeCode,
                                           std::int32_t pin);

// The same in the run file that the controller of `station` runs, below the program folder;
// nothing when the file cannot be read.
std::optional<DrivenPoint> ReadDrivenPoint(const std::filesystem::path& programFolder, std::int32_t station,
                                           std::int32_t blockId, std::int32_t typeCode, std::int32_t pin);

} // namespace dcs::station
