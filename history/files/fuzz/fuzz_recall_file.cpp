// Fuzz entry for the recall file walker, with definitions of three groups (one of a negative sample
// count, which cannot be measured): records lie end to end, each as long as its group's items. The
// writer's walk of the input as the recall file of each moment of the table ends, as a record that
// cannot be measured, at the first record whose trigger time lies outside the file's days.
#include "history/files/fuzz/file_moments.h"
#include "history/files/history_source.h"
#include "history/files/recall_file.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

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
    fuzz::useUtc();
    const HistorySource source = HistorySource::fromBytes(dcs::ByteView(data, size));
    RecallFileWalker walker(source, layouts()); // any trigger time
    RecallRecord r;
    std::uint64_t at = 0;
    std::vector<fuzz::StampedUnit> records;
    while (walker.next(r)) {
        if (r.offset != at || r.bytes.size() != r.layout->length)
            std::abort();
        for (std::size_t i = 0; i < r.layout->items.size(); ++i)
            for (std::size_t j = 0; j < r.layout->items[i].samples; ++j)
                r.sample(i, j);
        records.push_back({r.offset, r.triggerTime});
        at += r.bytes.size();
    }
    const WalkResult w = walker.result();
    if (w.validEnd != at || (w.end == WalkEnd::Complete) != (at == size))
        std::abort();
    for (const std::int32_t moment : fuzz::kFileMoments) {
        const std::pair<std::int32_t, std::int32_t> window = recallTriggerWindow(moment);
        auto outside = [&](std::int32_t time) { return time < window.first || time > window.second; };
        WalkResult expected = w;
        bool cut = false;
        for (const fuzz::StampedUnit& u : records) {
            if (outside(u.time)) {
                expected = WalkResult{WalkEnd::Unmeasurable, u.offset, w.size, 0, 0};
                cut = true;
                break;
            }
        }
        // The record the plain walk stopped in, when its header is there and not all zeros.
        if (!cut && w.end != WalkEnd::Complete && size - w.validEnd >= kRecallHeaderLength) {
            const std::int32_t group = dcs::loadLE<std::int32_t>(data + w.validEnd);
            const std::int32_t time = dcs::loadLE<std::int32_t>(data + w.validEnd + 4);
            if ((group != 0 || time != 0) && outside(time))
                expected = WalkResult{WalkEnd::Unmeasurable, w.validEnd, w.size, 0, 0};
        }
        if (!fuzz::sameWalk(walkHistoryFile(source, HistoryFileFamily::Recall, layouts(), moment), expected))
            std::abort();
    }
    return 0;
}
