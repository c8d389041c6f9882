// Encoding and walking the normal record files.
#include "history/files/normal_file.h"

#include "history/files/unit_bytes.h"

namespace dcs::history {

// Builds the blocks of the normal record files in a caller's buffer and reads them back. For
// writing, the time goes in first, then records of one width, then the end mark, and the caller
// has to keep that order. For reading, next() measures and checks a block record by record and
// hands out a view of its bytes, which record() decodes by index.
void beginNormalBlock(Bytes& out, std::int32_t time) { appendLE<std::int32_t>(out, time); }

void addAnalogNormalRecord(Bytes& out, HistoryPointKind kind, std::int32_t pointNumber, float value)
{
    std::uint8_t* p = grow(out, kAnalogNormalRecordLength);
    storeLE<std::int16_t>(p, static_cast<std::int16_t>(codeOf(kind)));
    // Only the low 16 bits are stored: 40000 is written as -25536 and reads back as that.
    storeLE<std::int16_t>(p + 2, static_cast<std::int16_t>(pointNumber));
    storeLE<float>(p + 4, value);
}

void addDigitalNormalRecord(Bytes& out, HistoryPointKind kind, std::int32_t pointNumber, std::int32_t value)
{
    std::uint8_t* p = grow(out, kDigitalNormalRecordLength);
    storeLE<std::int16_t>(p, static_cast<std::int16_t>(codeOf(kind)));
    storeLE<std::int16_t>(p + 2, static_cast<std::int16_t>(pointNumber));
    p[4] = value != 0 ? kDigitalOne : kDigitalZero;
}

void endNormalBlock(Bytes& out) { appendLE<std::int16_t>(out, kNormalBlockEndMark); }

NormalRecord NormalBlock::record(std::size_t i) const
{
    // Records follow the 4-byte time at a fixed width, so digital record 2 starts at 4 + 2 * 5 =
    // 14. i must be below recordCount.
    const std::uint8_t* p = bytes.data() + 4 + i * normalRecordLength(fileKind);
    NormalRecord r;
    r.kind = static_cast<HistoryPointKind>(loadLE<std::int16_t>(p));
    r.pointNumber = loadLE<std::int16_t>(p + 2);
    if (fileKind == NormalFileKind::Analog)
        r.value = loadLE<float>(p + 4);
    else
        r.value = p[4] == kDigitalOne ? 1.0f : 0.0f;
    return r;
}

bool NormalFileWalker::next(NormalBlock& block)
{
    if (ended())
        return false;
    const std::size_t width = normalRecordLength(m_kind);
    const std::uint8_t* p = m_cursor.need(4);
    if (!p)
        return finish(WalkEnd::Incomplete);
    if (loadLE<std::int32_t>(p) == 0)
        return damaged(0, 4);
    std::size_t length = 4;
    std::size_t records = 0;
    for (;;) {
        // Asks for two bytes beyond the records so far, because the end mark may be the last thing
        // in the file. The request counts from the block's start, so p + length is the next
        // record.
        p = m_cursor.need(length + 2);
        if (!p)
            return finish(WalkEnd::Incomplete);
        const std::int16_t kind = loadLE<std::int16_t>(p + length);
        if (kind == kNormalBlockEndMark) {
            length += 2;
            break;
        }
        if (kind < 0 || kind > 7)
            return damaged(length, 2);
        p = m_cursor.need(length + width);
        if (!p)
            return finish(WalkEnd::Incomplete);
        if (m_kind == NormalFileKind::Digital && !isDigitalByte(p[length + 4]))
            return damaged(length + 4, 1);
        length += width;
        ++records;
    }
    block.offset = m_cursor.unitStart();
    block.time = loadLE<std::int32_t>(p);
    block.fileKind = m_kind;
    block.recordCount = records;
    block.bytes = ByteView(p, length);
    m_cursor.finishUnit(length);
    return true;
}

} // namespace dcs::history
