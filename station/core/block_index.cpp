// Building the faceplate block index.
#include "station/core/block_index.h"

#include "diagram/compiler/compiler.h"
#include "diagram/compiler/faceplate_file.h"

#include <algorithm>
#include <array>

namespace dcs::station {

// Fills the block value tables from the stations' faceplate files. LoadBlockIndex walks the
// stations in list order, turns each block's type code into a table number and appends the block
// there, so a block's place in its table follows from station order and file order. It adds to the
// counts it finds, so a repeated call without a preset would append everything again.
int BlockKindOfTypeCode(int typeCode)
{
    for (std::size_t k = 0; k < kBlockKinds; ++k)
        if (protocol::kBlockAreaTypeCodes[k] == typeCode)
            return static_cast<int>(k);
    return -1;
}

int LoadBlockIndex(StationTables& tables, const std::filesystem::path& programFolder, Log& log,
                   std::size_t slots)
{
    // Capping at the table size keeps a larger request from writing past the entries.
    slots = std::min(slots, kBlockTableSlots);
    int result = 1;
    // One flag per kind, kept across all stations, so a full table is logged once and not for each
    // block.
    std::array<bool, kBlockKinds> fullReported{};
    for (const std::int32_t station : tables.stationNumbers) {
        if (station == kNoFaceplateStation)
            continue;
        const std::filesystem::path file = diagram::FaceplateFilePath(programFolder, station);
        const diagram::FaceplateFile f = diagram::ReadFaceplateFile(file);
        if (f.status != diagram::FaceplateFile::Status::Read) {
            log.message(f.status == diagram::FaceplateFile::Status::NotFound
                            ? "block index: no faceplate file " + file.string() + "; station " +
                                  std::to_string(station) + " passed over"
                            : "block index: " + f.error + "; station " + std::to_string(station) + " passed over");
            // Nothing sets this back to 1, so one unread file marks the whole run while later
            // stations are still indexed.
            result = -1;
            continue;
        }
        for (const auto& block : f.blocks) {
            const int kind = BlockKindOfTypeCode(block->m_typeCode);
            if (kind < 0)
                continue;
            BlockValueTable& t = tables.blockTables[static_cast<std::size_t>(kind)];
            // A full table drops only blocks of its own kind; the loop goes on because later
            // blocks may belong to others. The result stays 1.
            if (t.count >= static_cast<std::int32_t>(slots)) {
                if (!fullReported[static_cast<std::size_t>(kind)])
                    log.message("block index: more than " + std::to_string(slots) + " blocks of type " +
                                std::to_string(block->m_typeCode) + "; the rest are not indexed");
                fullReported[static_cast<std::size_t>(kind)] = true;
                continue;
            }
            BlockValueEntry& e = t.entries[static_cast<std::size_t>(t.count)];
            e.station = station;
            e.blockNumber = block->rectCount;
            ++t.count;
        }
    }
    return result;
}

} // namespace dcs::station
