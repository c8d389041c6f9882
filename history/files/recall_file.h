// The recall files ("%Y%m%d.mem", one a day, named by the day the record was written): one record
// per firing of a recall group,
//
//   int32 group number, int32 trigger time
//   for each item of the group, in the order of its item list, its m_nBefore + m_nAfter samples,
//   oldest first: float32 each for analog kinds, one byte "1" or "0" each for digital kinds
//
// A record has no length field and no end mark: its length comes from the group's items in the
// history definitions.
#pragma once

#include "history/defs/history_definitions.h"
#include "history/files/history_source.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace dcs::history {

inline constexpr std::size_t kRecallHeaderLength = 8;

// One item's place in a record.
struct RecallItemLayout {
    std::optional<HistoryPointKind> kind; // none: a code outside 0 to 7, which has no samples
    std::uint32_t samples = 0;            // m_nBefore + m_nAfter
    std::uint32_t sampleWidth = 0;        // 4 analog, 1 digital, 0 for no kind
    std::uint64_t offset = 0;             // from the start of the record
};

struct RecallLayout {
    std::int32_t group = 0;
    std::vector<RecallItemLayout> items;
    std::uint64_t length = kRecallHeaderLength; // 8 bytes plus the items' samples
};

// The layout of a group's records; nothing when an item's sample count is negative.
std::optional<RecallLayout> recallLayoutOf(const CMemStyle& group);

// The record layouts of the recall groups of a set of definitions, by group number (the first
// group of a number, as every reader takes it).
class RecallLayouts {
public:
    RecallLayouts() = default;
    explicit RecallLayouts(const HistoryDefinitions& defs);

    // Null when the definitions hold no such group, or its length cannot be known.
    const RecallLayout* find(std::int32_t group) const;

private:
    std::vector<RecallLayout> m_layouts; // sorted by group
};

// Encoding one record: the header, then every item's samples in item order.
void beginRecallRecord(Bytes& out, std::int32_t group, std::int32_t triggerTime);
void addAnalogSample(Bytes& out, float sample);
// Stores "1" for the entry 1, else "0".
void addDigitalSample(Bytes& out, std::int32_t entry);

// One complete record as stored; its bytes stay valid until the walker moves on.
struct RecallRecord {
    std::uint64_t offset = 0;
    std::int32_t group = 0;
    std::int32_t triggerTime = 0;
    const RecallLayout* layout = nullptr;
    ByteView bytes; // the whole record

    // Item i's samples as stored.
    ByteView itemBytes(std::size_t item) const;
    // Sample j of item i: an analog value, or 0 and 1 for a digital item.
    float sample(std::size_t item, std::size_t j) const;
};

// Walks the records of a recall file from its start. A record of a group that the definitions do
// not hold, or whose trigger time lies outside [earliest, latest], cannot be measured: the walk
// stops there (Unmeasurable) with what it found before it. A header of zeros or a digital sample
// other than "0" and "1" begins no record (Damaged); a record cut short ends the walk as
// Incomplete.
class RecallFileWalker : public UnitWalker {
public:
    RecallFileWalker(const HistorySource& source, const RecallLayouts& layouts, std::int32_t earliest = INT32_MIN,
                     std::int32_t latest = INT32_MAX)
        : UnitWalker(source), m_layouts(layouts), m_earliest(earliest), m_latest(latest)
    {
    }

    // The next complete record; false at the end of the last one (see result()).
    bool next(RecallRecord& record);
    // When the walk ended Unmeasurable: the group number it met.
    std::int32_t unmeasurableGroup() const { return m_unmeasurableGroup; }

private:
    const RecallLayouts& m_layouts;
    std::int32_t m_earliest;
    std::int32_t m_latest;
    std::int32_t m_unmeasurableGroup = 0;
};

// The trigger times a record in the recall file of this moment's day can carry: from the start of
// the day before (a record is written after its wait) to the end of the day after (a clock set
// back), in local time.
std::pair<std::int32_t, std::int32_t> recallTriggerWindow(std::int32_t fileTime);

} // namespace dcs::history
