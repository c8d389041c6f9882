// The hour ("h%y%m.rec", one a month) and day ("%Y.rec", one a year) statistics files: one block
// an hour or a day, each
//
//   int32 time the block was written (within the first minute of the next hour or day)
//   eight sections, in the kind order AI, RT, TC, AO, AM, DI, DO, DM, each:
//     int32 count, then count records in the order of the definitions:
//     analog kinds 6 bytes {int16 point number, float32 statistic}
//     digital kinds 4 bytes {int16 point number, int16 count}
//
// The block stamped in hour H (day D) holds the statistics of the hour (day) that ended at its
// start. The block does not say which statistic a record holds: that is the definition's code.
#pragma once

#include "history/defs/point_kinds.h"
#include "history/files/history_source.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace dcs::history {

inline constexpr std::size_t kAnalogStatisticRecordLength = 6;
inline constexpr std::size_t kDigitalStatisticRecordLength = 4;

constexpr std::size_t statisticRecordLength(HistoryPointKind k)
{
    return isDigital(k) ? kDigitalStatisticRecordLength : kAnalogStatisticRecordLength;
}

// One record of a block to encode: the analog statistic, or for a digital kind its count (every
// digital record takes 4 bytes, whatever its statistic code).
struct StatisticsRecord {
    HistoryPointKind kind = HistoryPointKind::AI;
    std::int32_t pointNumber = 0;
    float analogValue = 0.0f;
    std::int16_t digitalCount = 0;
};

// Appends one block: the time, then the eight sections with the records of each kind in the
// order given.
void addStatisticsBlock(Bytes& out, std::int32_t time, std::span<const StatisticsRecord> records);

struct StatisticsSection {
    HistoryPointKind kind = HistoryPointKind::AI;
    std::int32_t count = 0;
    ByteView records;
};

// One complete block as stored; its bytes stay valid until the walker moves on.
struct StatisticsBlock {
    std::uint64_t offset = 0;
    std::int32_t time = 0;
    std::array<StatisticsSection, kHistoryPointKindCount> sections; // in file order
    ByteView bytes;

    const StatisticsSection& section(HistoryPointKind kind) const;
    // The value of the first record of the kind's section whose stored (int16) point number
    // equals `pointNumber`; a digital count as a float.
    std::optional<float> find(HistoryPointKind kind, std::int32_t pointNumber) const;
};

// Walks the blocks of an hour or day file from its start. A block counts only with all eight
// sections; a block stamped 0 or a negative count begins no block (Damaged), a block whose
// sections claim more bytes than the file holds is cut short (Incomplete).
class StatisticsFileWalker : public UnitWalker {
public:
    explicit StatisticsFileWalker(const HistorySource& source) : UnitWalker(source) {}

    // The next complete block; false at the end of the last one (see result()).
    bool next(StatisticsBlock& block);
};

} // namespace dcs::history
