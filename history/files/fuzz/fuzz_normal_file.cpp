// Fuzz entry for the normal file walker and the value lookup over it: the first byte chooses the
// analog or the digital form; the blocks found lie end to end up to where the walk ended.
#include "history/files/history_lookup.h"
#include "history/files/history_source.h"
#include "history/files/normal_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::history;
    if (size == 0)
        return 0;
    const NormalFileKind kind = data[0] & 1 ? NormalFileKind::Digital : NormalFileKind::Analog;
    const HistorySource source = HistorySource::fromBytes(dcs::ByteView(data + 1, size - 1));
    NormalFileWalker walker(source, kind);
    NormalBlock block;
    std::uint64_t at = 0;
    while (walker.next(block)) {
        if (block.offset != at || block.bytes.size() != 6 + block.recordCount * normalRecordLength(kind))
            std::abort();
        for (std::size_t i = 0; i < block.recordCount; ++i)
            if (codeOf(block.record(i).kind) > 7)
                std::abort();
        at += block.bytes.size();
    }
    const WalkResult r = walker.result();
    if (r.validEnd != at || r.size != size - 1 || (r.end == WalkEnd::Complete) != (at == size - 1))
        std::abort();
    findNormalValue(source, 0x7FFFFFFF, kind == NormalFileKind::Digital ? HistoryPointKind::DI : HistoryPointKind::AI, 1);
    return 0;
}
