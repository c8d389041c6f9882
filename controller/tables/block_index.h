// Block id -> first instance of each kind that carries it, built once from the parameter tables.
// It answers the two searches of the block routines in one lookup: the instance search of the
// first pass and the search of an input's source through the kinds of its list. Both take the
// first record of a kind's table with the id, as a linear search from the first record would.
#pragma once

#include "controller/tables/block_tables.h"

#include <cstdint>
#include <unordered_map>

namespace dcs::controller {

class BlockIdIndex {
public:
    BlockIdIndex() = default;
    explicit BlockIdIndex(BlockTables& tables);

    // Index of the first instance of the kind with this block id, or -1.
    std::int32_t find(std::int32_t typeCode, std::int32_t blockId) const
    {
        const auto it = m_first.find(key(typeCode, blockId));
        return it == m_first.end() ? -1 : it->second;
    }
    std::int32_t find(TypeCode kind, std::int32_t blockId) const { return find(runfile::code(kind), blockId); }

private:
    static std::uint64_t key(std::int32_t typeCode, std::int32_t blockId)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(typeCode)) << 32) |
               static_cast<std::uint32_t>(blockId);
    }
    std::unordered_map<std::uint64_t, std::int32_t> m_first;
};

// Connects the inputs of one instance: each analog input to the analog output its source pin
// names in the first kind of the analog search list that has an instance with the source's block
// id, each digital input likewise through the digital list; an input whose source is in no table
// of its list stays unconnected (its constant is used).
void resolveInputs(BlockTables& tables, const BlockIdIndex& index, std::int32_t typeCode, std::int32_t instance);
inline void resolveInputs(BlockTables& tables, const BlockIdIndex& index, TypeCode kind, std::int32_t instance)
{
    resolveInputs(tables, index, runfile::code(kind), instance);
}

} // namespace dcs::controller
