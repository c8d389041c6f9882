// Block id -> first instance of each kind that carries it, built once from the parameter tables.
// It answers the two searches of the block routines: the instance search of the first pass and
// the search of an input's source through the kinds of its list. Both take the first record of a
// kind's table with the id, as a linear search from the first record would. The entries are kept
// sorted by block id, and a table by block id points at the first entry of each id, so that all
// kinds carrying an id are found in one look.
#pragma once

#include "controller/tables/block_tables.h"

#include <cstdint>
#include <span>
#include <vector>

namespace dcs::controller {

class BlockIdIndex {
public:
    // An instance that carries a block id: the first of its kind's table.
    struct Entry {
        std::int32_t blockId;
        std::int32_t typeCode;
        std::int32_t instance;
    };

    BlockIdIndex() = default;
    explicit BlockIdIndex(BlockTables& tables);

    // Index of the first instance of the kind with this block id, or -1.
    std::int32_t find(std::int32_t typeCode, std::int32_t blockId) const;
    std::int32_t find(TypeCode kind, std::int32_t blockId) const { return find(runfile::code(kind), blockId); }

    // Every kind that has an instance with this block id (one entry per kind, in type-code order);
    // empty when none has. Block ids are unique in a loaded run file, so this is one entry at most.
    std::span<const Entry> kindsWith(std::int32_t blockId) const;

private:
    std::vector<Entry> m_entries; // by block id, then type code
    // Per block id 0..the highest one in the tables: 1 + the position of its first entry, 0 for an
    // id without entries. Ids outside 0..kMaxBlockId are found by a search of the entries.
    std::vector<std::uint32_t> m_firstEntry;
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
