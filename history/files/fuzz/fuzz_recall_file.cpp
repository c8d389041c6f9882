// Fuzz entry for the recall file walker, with definitions of three groups (one of a negative sample
// count, which cannot be measured): records lie end to end, each as long as its group's items.
#include "history/files/history_source.h"
#include "history/files/recall_file.h"

#include <cstdint>
#include <cstdlib>

namespace {

const dcs::history::RecallLayouts& layouts()
{
    using namespace dcs::history;
    static const RecallLayouts l = [] {
        HistoryDefinitions defs;
        auto group = [&](std::int32_t number, std::initializer_list<std::array<std::int32_t, 3>> items) {
            auto g = std::make_shared<CMemStyle>();
            g->m_nGroup = number;
            for (const auto& [kind, before, after] : items) {
                auto m = std::make_shared<CMemGroup>();
                m->m_nType = kind;
                m->m_nBefore = before;
                m->m_nAfter = after;
                g->m_pItemList->AddTail(m);
            }
            defs.m_MemList.AddTail(g);
        };
        group(1, {{0, 2, 3}, {4, 1, 1}});
        group(2, {{7, 0, 4}, {9, 5, 5}, {6, 1, 0}});
        group(3, {{0, -5, 2}});
        return RecallLayouts(defs);
    }();
    return l;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::history;
    const HistorySource source = HistorySource::fromBytes(dcs::ByteView(data, size));
    RecallFileWalker walker(source, layouts(), 0, 0x7FFFFFFF);
    RecallRecord r;
    std::uint64_t at = 0;
    while (walker.next(r)) {
        if (r.offset != at || r.bytes.size() != r.layout->length)
            std::abort();
        for (std::size_t i = 0; i < r.layout->items.size(); ++i)
            for (std::size_t j = 0; j < r.layout->items[i].samples; ++j)
                r.sample(i, j);
        at += r.bytes.size();
    }
    const WalkResult w = walker.result();
    if (w.validEnd != at || (w.end == WalkEnd::Complete) != (at == size))
        std::abort();
    return 0;
}
