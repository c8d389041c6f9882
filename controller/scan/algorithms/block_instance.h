// An instance as the block frame works on it: where its three records lie and the pin counts the
// frame uses, taken from its kind and from the head of its run record. The scan finds the
// instance of every execution-list entry once the first pass is over (from then on the instance
// index cache and the heads no longer change) and hands it to the routine, so that the frame of
// a later scan neither looks it up nor reads the head again.
#pragma once

#include "controller/tables/block_kinds.h"

#include <cstdint>

namespace dcs::controller {

class BlockTables;
class InstanceIndexCache;

struct BlockInstance {
    std::int32_t blockId = 0;
    std::int32_t typeCode = -1;
    // Index in the kind's tables, -1 when the block has no instance (the other members are then
    // null and 0).
    std::int32_t instance = -1;
    // Inputs the frame copies, analog and digital: the head's counts, bounded by the kind's
    // inputs and value slots.
    std::int16_t analogInputs = 0;
    std::int16_t digitalInputs = 0;
    // Outputs of hold, force, the held copy and the range check: the head's counts, bounded by
    // the value slots.
    std::int16_t analogOutputs = 0;
    std::int16_t digitalOutputs = 0;
    const BlockKind* kind = nullptr;
    std::uint8_t* parameter = nullptr;
    std::uint8_t* runtime = nullptr;
    std::uint8_t* value = nullptr;
};

// The instance that the cache entry of `blockId` names in the kind's tables, when its record
// carries that block id (the cache is shared by all kinds); else one without instance.
BlockInstance cachedInstance(BlockTables& blocks, const InstanceIndexCache& cache, std::int32_t typeCode,
                             std::int32_t blockId);

} // namespace dcs::controller
