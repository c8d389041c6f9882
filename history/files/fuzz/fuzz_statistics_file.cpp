// Fuzz entry for the hour and day file walker (one layout) and the lookups over it: the blocks
// lie end to end and their sections fill them. The writer's walk of the input as the hour or day
// file of each moment of the table ends at the first block stamped with a moment of another
// file's name.
#include "history/files/fuzz/file_moments.h"
#include "history/files/history_lookup.h"
#include "history/files/history_source.h"
#include "history/files/statistics_file.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::history;
    fuzz::useUtc();
    const HistorySource source = HistorySource::fromBytes(dcs::ByteView(data, size));
    StatisticsFileWalker walker(source);
    StatisticsBlock block;
    std::uint64_t at = 0;
    std::vector<fuzz::StampedUnit> blocks;
    while (walker.next(block)) {
        std::size_t length = 4;
        for (const auto& s : block.sections)
            length += 4 + s.records.size();
        if (block.offset != at || block.bytes.size() != length)
            std::abort();
        for (int k = 0; k < kHistoryPointKindCount; ++k)
            block.find(static_cast<HistoryPointKind>(k), 1);
        blocks.push_back({block.offset, block.time});
        at += length;
    }
    const WalkResult r = walker.result();
    if (r.validEnd != at || (r.end == WalkEnd::Complete) != (at == size))
        std::abort();
    for (const HistoryFileFamily family : {HistoryFileFamily::Hour, HistoryFileFamily::Day})
        for (const std::int32_t moment : fuzz::kFileMoments)
            fuzz::expectStampedWalk(source, family, moment, blocks, r);
    findStatisticsValue(source, HistoryFileFamily::Hour, 0, HistoryPointKind::DM, 0);
    findStatisticsValue(source, HistoryFileFamily::Day, 0, HistoryPointKind::AI, 0);
    return 0;
}
