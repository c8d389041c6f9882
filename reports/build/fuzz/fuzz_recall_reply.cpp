// Fuzz entry for the walk of an "HS6" reply and the printing of its records: any bytes give only
// complete records within the reply, never more than its count, and cells in the report's area.
#include "reports/build/recall_report.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace dcs;
using namespace dcs::reports;

// Group 3: an analog item of 2 + 3 samples, a digital one of 1 + 1, an item of a kind without
// samples; group 1: an analog item of 3 + 3.
history::HistoryDefinitions definitions()
{
    history::HistoryDefinitions defs;
    const auto group = [&](std::int32_t number, std::initializer_list<std::tuple<std::int32_t, std::int32_t, std::int32_t>> items) {
        auto g = std::make_shared<history::CMemStyle>();
        g->m_nGroup = number;
        for (const auto& [kind, before, after] : items) {
            auto item = std::make_shared<history::CMemGroup>();
            item->m_nType = kind;
            item->m_nBefore = before;
            item->m_nAfter = after;
            g->m_pItemList->AddTail(item);
        }
        defs.m_MemList.AddTail(g);
    };
    group(1, {{0, 3, 3}});
    group(3, {{0, 2, 3}, {4, 1, 1}, {9, 2, 2}});
    return defs;
}

class BoundedSheet : public ISpreadsheet {
public:
    void Workbooks() override {}
    void Add(const std::string&) override {}
    void Worksheets() override {}
    void Item(const std::string&) override {}
    void Cells() override {}
    void Item(std::int32_t row, std::int32_t column, const CellValue&) override
    {
        if (row < 1 || column < 1 || column > 3)
            std::abort();
    }
    void Saved(bool) override {}
    void Visible(bool) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const history::HistoryDefinitions defs = definitions();
    static const history::RecallLayouts layouts(defs);
    const ByteView reply(data, size);
    BoundedSheet sheet;
    RecallSheet out(sheet, 1, 1, 2, recallItemTable(defs.findGroup(3)));
    std::size_t seen = 0;
    const RecallWalk w = walkRecallReply(reply, layouts, 1112400000, [&](const history::RecallRecord& r) {
        if (r.bytes.data() < data + 7 || r.bytes.data() + r.bytes.size() > data + size || !r.layout ||
            r.bytes.size() != r.layout->length)
            std::abort();
        ++seen;
        if (r.group == 3)
            out.trigger(r);
    });
    if (seen != w.records || (w.letters && w.count >= 0 && w.records > static_cast<std::size_t>(w.count)))
        std::abort();
    return 0;
}
