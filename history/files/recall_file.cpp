// Record layouts, encoding and walking of the recall files.
#include "history/files/recall_file.h"

#include "history/files/history_paths.h"
#include "history/files/unit_bytes.h"

#include <algorithm>
#include <limits>

namespace dcs::history {

// Works out how long each recall group's records are and uses that to write, walk and read them.
// The definitions are turned into layouts sorted by group number; the walker reads a record's
// header, looks up the layout of its group and takes that many bytes as the record. The record it
// hands out points to that layout, so the layouts must outlive both the walker and its records.
// Since a record's length comes from the definitions alone, a walk cannot step over a group it has
// no layout for.
std::optional<RecallLayout> recallLayoutOf(const CMemStyle& group)
{
    RecallLayout layout;
    layout.group = group.m_nGroup;
    if (!group.m_pItemList)
        return layout;
    for (const auto& item : *group.m_pItemList) {
        // An empty entry gets no layout, so item indexes count only the entries that are set.
        if (!item)
            continue;
        // Summed in 64 bits, so that the sum cannot wrap before the test for a negative count.
        const std::int64_t samples = std::int64_t{item->m_nBefore} + item->m_nAfter;
        if (samples < 0)
            return std::nullopt;
        RecallItemLayout l;
        l.kind = item->kind();
        l.samples = static_cast<std::uint32_t>(samples);
        // An item of unknown kind takes no bytes but keeps its place, so the indexes of the items
        // after it do not shift.
        l.sampleWidth = !l.kind ? 0 : isDigital(*l.kind) ? 1 : 4;
        // The length so far is where this item begins: after the 8-byte header, an analog item of
        // 3 + 2 samples lies at 8 and takes 20 bytes, so the next item starts at 28.
        l.offset = layout.length;
        layout.length += std::uint64_t{l.samples} * l.sampleWidth;
        layout.items.push_back(l);
    }
    return layout;
}

RecallLayouts::RecallLayouts(const HistoryDefinitions& defs)
{
    for (const auto& g : defs.m_MemList) {
        if (!g || std::any_of(m_layouts.begin(), m_layouts.end(), [&](const auto& l) { return l.group == g->m_nGroup; }))
            continue; // the first group of a number is the one every reader finds
        if (auto layout = recallLayoutOf(*g))
            m_layouts.push_back(std::move(*layout));
        else
            m_layouts.push_back(RecallLayout{g->m_nGroup, {}, 0}); // known, but cannot be measured
    }
    // find() searches by halves and needs this order.
    std::sort(m_layouts.begin(), m_layouts.end(), [](const auto& a, const auto& b) { return a.group < b.group; });
}

const RecallLayout* RecallLayouts::find(std::int32_t group) const
{
    const auto it = std::lower_bound(m_layouts.begin(), m_layouts.end(), group,
                                     [](const RecallLayout& l, std::int32_t g) { return l.group < g; });
    if (it == m_layouts.end() || it->group != group || it->length == 0)
        return nullptr;
    return &*it;
}

void beginRecallRecord(Bytes& out, std::int32_t group, std::int32_t triggerTime)
{
    appendLE<std::int32_t>(out, group);
    appendLE<std::int32_t>(out, triggerTime);
}

void addAnalogSample(Bytes& out, float sample) { appendLE<float>(out, sample); }

void addDigitalSample(Bytes& out, std::int32_t entry) { out.push_back(entry == 1 ? kDigitalOne : kDigitalZero); }

ByteView RecallRecord::itemBytes(std::size_t item) const
{
    const RecallItemLayout& l = layout->items.at(item);
    return bytes.subspan(static_cast<std::size_t>(l.offset), std::size_t{l.samples} * l.sampleWidth);
}

float RecallRecord::sample(std::size_t item, std::size_t j) const
{
    // An item index out of range throws here, while a sample index out of range gives 0 below.
    const RecallItemLayout& l = layout->items.at(item);
    if (j >= l.samples || l.sampleWidth == 0)
        return 0.0f;
    const std::uint8_t* p = bytes.data() + l.offset + j * l.sampleWidth;
    if (l.sampleWidth == 1)
        return *p == kDigitalOne ? 1.0f : 0.0f;
    return loadLE<float>(p);
}

bool RecallFileWalker::next(RecallRecord& record)
{
    if (ended())
        return false;
    const std::uint8_t* p = m_cursor.need(kRecallHeaderLength);
    if (!p)
        return finish(WalkEnd::Incomplete);
    const std::int32_t group = loadLE<std::int32_t>(p);
    const std::int32_t time = loadLE<std::int32_t>(p + 4);
    // Tested before the lookup, so that a header of zeros ends the walk as Damaged rather than as
    // an unknown group.
    if (group == 0 && time == 0)
        return damaged(0, kRecallHeaderLength);
    const RecallLayout* layout = m_layouts.find(group);
    if (!layout || time < m_earliest || time > m_latest) {
        m_unmeasurableGroup = group;
        return finish(WalkEnd::Unmeasurable);
    }
    // Compared in 64 bits, before the length is narrowed to size_t.
    if (layout->length > m_cursor.left())
        return finish(WalkEnd::Incomplete);
    p = m_cursor.need(static_cast<std::size_t>(layout->length));
    if (!p)
        return finish(WalkEnd::Incomplete);
    for (const auto& item : layout->items) {
        if (item.sampleWidth != 1)
            continue;
        const std::uint8_t* s = p + item.offset;
        const std::uint8_t* bad = std::find_if_not(s, s + item.samples, isDigitalByte);
        // The position reported is that of the first bad byte, counted from the record's start.
        if (bad != s + item.samples)
            return damaged(static_cast<std::size_t>(bad - p), 1);
    }
    record.offset = m_cursor.unitStart();
    record.group = group;
    record.triggerTime = time;
    record.layout = layout;
    record.bytes = ByteView(p, static_cast<std::size_t>(layout->length));
    m_cursor.finishUnit(static_cast<std::size_t>(layout->length));
    return true;
}

std::pair<std::int32_t, std::int32_t> recallTriggerWindow(std::int32_t fileTime)
{
    auto dayStart = [&](int dayOffset) {
        std::tm day = localCalendar(fileTime);
        // The day may become 0 or run past the month's end; mktime carries it into the
        // neighbouring month.
        day.tm_mday += dayOffset;
        day.tm_hour = day.tm_min = day.tm_sec = 0;
        // Lets mktime find out whether summer time holds on the new day, which may differ from
        // fileTime's.
        day.tm_isdst = -1;
        const std::int64_t t = std::mktime(&day);
        return std::clamp<std::int64_t>(t, std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max());
    };
    // For a time on 10 March this gives 9 March 00:00:00 to 11 March 23:59:59, one second before
    // the start of the 12th.
    return {static_cast<std::int32_t>(dayStart(-1)), static_cast<std::int32_t>(dayStart(2) - 1)};
}

} // namespace dcs::history
