// The normal record files: one analog ("A%y%m%d%H.rec") and one digital ("D%y%m%d%H.rec") file an
// hour, each a sequence of blocks:
//
//   int32 time the block was written
//   records: analog 8 bytes {int16 kind, int16 point number, float32 value}
//            digital 5 bytes {int16 kind, int16 point number, byte "1" (0x31) or "0" (0x30)}
//   int16 end mark -1
//
// Every recording tick appends one block to each file, also an empty one (6 bytes). A new file
// begins with a creation block that holds every definition of its kinds. Kinds are the history
// definitions' codes; point numbers are stored as int16.
#pragma once

#include "history/defs/point_kinds.h"
#include "history/files/history_source.h"

#include <cstdint>

namespace dcs::history {

enum class NormalFileKind { Analog, Digital };

inline constexpr std::size_t kAnalogNormalRecordLength = 8;
inline constexpr std::size_t kDigitalNormalRecordLength = 5;
inline constexpr std::int16_t kNormalBlockEndMark = -1;

constexpr std::size_t normalRecordLength(NormalFileKind k)
{
    return k == NormalFileKind::Analog ? kAnalogNormalRecordLength : kDigitalNormalRecordLength;
}

// Encoding one block into a buffer (appended; the caller reuses the buffer from tick to tick).
void beginNormalBlock(Bytes& out, std::int32_t time);
void addAnalogNormalRecord(Bytes& out, HistoryPointKind kind, std::int32_t pointNumber, float value);
// Stores "1" for any value other than 0.
void addDigitalNormalRecord(Bytes& out, HistoryPointKind kind, std::int32_t pointNumber, std::int32_t value);
void endNormalBlock(Bytes& out);

struct NormalRecord {
    HistoryPointKind kind = HistoryPointKind::AI;
    std::int16_t pointNumber = 0;
    float value = 0.0f; // digital: 0 or 1
};

// One complete block as stored; its bytes stay valid until the walker moves on.
struct NormalBlock {
    std::uint64_t offset = 0;
    std::int32_t time = 0;
    NormalFileKind fileKind = NormalFileKind::Analog;
    std::size_t recordCount = 0;
    ByteView bytes; // the whole block, time to end mark

    NormalRecord record(std::size_t i) const;
};

// Walks the blocks of a normal file from its start. A block counts only with its end mark (the
// walk ends as Incomplete where the file ends before it); a block stamped 0, a record of a kind
// outside 0 to 7 or a digital byte other than "0" and "1" begins no block (Damaged).
class NormalFileWalker : public UnitWalker {
public:
    NormalFileWalker(const HistorySource& source, NormalFileKind kind) : UnitWalker(source), m_kind(kind) {}

    // The next complete block; false at the end of the last one (see result()).
    bool next(NormalBlock& block);

private:
    NormalFileKind m_kind;
};

} // namespace dcs::history
