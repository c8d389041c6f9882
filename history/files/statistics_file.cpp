// Encoding and walking the hour and day statistics files.
#include "history/files/statistics_file.h"

#include "history/files/unit_bytes.h"

namespace dcs::history {

// Writes statistics blocks and reads them back, with the sections in the order of
// kStatisticsSectionOrder on both sides. The writer goes through all records once per kind to
// count them and once more to store them, so the caller may mix the kinds freely. The walker uses
// the counts to step from section to section and then gives each section a view of its records,
// which find() searches one by one.
void addStatisticsBlock(Bytes& out, std::int32_t time, std::span<const StatisticsRecord> records)
{
    appendLE<std::int32_t>(out, time);
    for (const HistoryPointKind kind : kStatisticsSectionOrder) {
        std::int32_t count = 0;
        for (const auto& r : records)
            count += r.kind == kind ? 1 : 0;
        // Written also when it is 0, since sections are told apart by their position alone; a
        // block without records is 4 + 8 * 4 = 36 bytes.
        appendLE<std::int32_t>(out, count);
        for (const auto& r : records) {
            if (r.kind != kind)
                continue;
            std::uint8_t* p = grow(out, statisticRecordLength(kind));
            storeLE<std::int16_t>(p, static_cast<std::int16_t>(r.pointNumber));
            if (isDigital(kind))
                storeLE<std::int16_t>(p + 2, r.digitalCount);
            else
                storeLE<float>(p + 2, r.analogValue);
        }
    }
}

const StatisticsSection& StatisticsBlock::section(HistoryPointKind kind) const
{
    for (const auto& s : sections)
        if (s.kind == kind)
            return s;
    return sections[0]; // not reached: every kind has its section
}

std::optional<float> StatisticsBlock::find(HistoryPointKind kind, std::int32_t pointNumber) const
{
    const StatisticsSection& s = section(kind);
    const std::size_t width = statisticRecordLength(kind);
    for (std::size_t i = 0; i < static_cast<std::size_t>(s.count); ++i) {
        const std::uint8_t* p = s.records.data() + i * width;
        if (loadLE<std::int16_t>(p) != pointNumber)
            continue;
        if (isDigital(kind))
            return static_cast<float>(loadLE<std::int16_t>(p + 2));
        return loadLE<float>(p + 2);
    }
    return std::nullopt;
}

bool StatisticsFileWalker::next(StatisticsBlock& block)
{
    if (ended())
        return false;
    const std::uint8_t* p = m_cursor.need(4);
    if (!p)
        return finish(WalkEnd::Incomplete);
    if (loadLE<std::int32_t>(p) == 0)
        return damaged(0, 4);
    std::size_t length = 4;
    std::array<std::size_t, kHistoryPointKindCount> at{};
    for (std::size_t i = 0; i < kHistoryPointKindCount; ++i) {
        const HistoryPointKind kind = kStatisticsSectionOrder[i];
        p = m_cursor.need(length + 4);
        if (!p)
            return finish(WalkEnd::Incomplete);
        const std::int32_t count = loadLE<std::int32_t>(p + length);
        // The product is made in 64 bits, so a huge count cannot wrap to a small size; for a
        // negative count it is dropped by the next test.
        const std::uint64_t bytes = static_cast<std::uint64_t>(count) * statisticRecordLength(kind);
        if (count < 0)
            return damaged(length, 4);
        // With 40 bytes left, an AI count of 5 passes, as its 30 bytes fit in 40 - 4 - 4 = 32. The
        // next count would then end at 42, so the block ends as Incomplete there.
        if (bytes > m_cursor.left() - length - 4)
            return finish(WalkEnd::Incomplete);
        // Filled in before the block is known to be complete, so after a false return the sections
        // may hold a mix of old and new values.
        block.sections[i].kind = kind;
        block.sections[i].count = count;
        // Kept as an offset, because the views are made only from the pointer to the whole block.
        at[i] = length + 4;
        length += 4 + static_cast<std::size_t>(bytes);
    }
    // The last request in the loop reached only to the last count; this one takes in that
    // section's records too.
    p = m_cursor.need(length);
    if (!p)
        return finish(WalkEnd::Incomplete);
    for (std::size_t i = 0; i < kHistoryPointKindCount; ++i)
        block.sections[i].records =
            ByteView(p + at[i], static_cast<std::size_t>(block.sections[i].count) *
                                    statisticRecordLength(block.sections[i].kind));
    block.offset = m_cursor.unitStart();
    block.time = loadLE<std::int32_t>(p);
    block.bytes = ByteView(p, length);
    m_cursor.finishUnit(length);
    return true;
}

} // namespace dcs::history
