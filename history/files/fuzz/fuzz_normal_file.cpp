// Fuzz entry for the normal file walker and the value lookup over it: the first byte chooses the
// analog or the digital form; the blocks found lie end to end up to where the walk ended. The
// writer's walk of the input as the file of each moment of the table ends at the first block
// stamped with a moment of another file's name.
#include "history/files/fuzz/file_moments.h"
#include "history/files/history_lookup.h"
#include "history/files/history_source.h"
#include "history/files/normal_file.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::history;
    fuzz::useUtc();
    if (size == 0)
        return 0;
    const NormalFileKind kind = data[0] & 1 ? NormalFileKind::Digital : NormalFileKind::Analog;
    const HistorySource source = HistorySource::fromBytes(dcs::ByteView(data + 1, size - 1));
    NormalFileWalker walker(source, kind);
    NormalBlock block;
    std::uint64_t at = 0;
    std::vector<fuzz::StampedUnit> blocks;
    while (walker.next(block)) {
        if (block.offset != at || block.bytes.size() != 6 + block.recordCount * normalRecordLength(kind))
            std::abort();
        for (std::size_t i = 0; i < block.recordCount; ++i)
            if (codeOf(block.record(i).kind) > 7)
                std::abort();
        blocks.push_back({block.offset, block.time});
        at += block.bytes.size();
    }
    const WalkResult r = walker.result();
    if (r.validEnd != at || r.size != size - 1 || (r.end == WalkEnd::Complete) != (at == size - 1))
        std::abort();
    const HistoryFileFamily family =
        kind == NormalFileKind::Digital ? HistoryFileFamily::NormalDigital : HistoryFileFamily::NormalAnalog;
    for (const std::int32_t moment : fuzz::kFileMoments)
        fuzz::expectStampedWalk(source, family, moment, blocks, r);
    findNormalValue(source, 0x7FFFFFFF, kind == NormalFileKind::Digital ? HistoryPointKind::DI : HistoryPointKind::AI, 1);
    return 0;
}
