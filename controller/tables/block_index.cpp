/*
 * Builds the sorted index from block ids to instances and uses it to turn the source id and pin of
 * an input into a handle on an output value. The constructor reads the parameter records once;
 * after that, kindsWith answers each lookup, and both find and resolveInputs go through it. The
 * two source lists become rank arrays at compile time, so choosing among kinds that share an id is
 * a comparison of ranks. The index holds copies of the ids, so it must be built after the
 * parameter records are filled and before inputs are resolved.
 */
#include "controller/tables/block_index.h"

#include <algorithm>
#include <array>

namespace dcs::controller {

namespace {

// Kinds searched for the source of an analog input, in search order.
constexpr TypeCode kAnalogSources[] = {
    TypeCode::STEP, TypeCode::RAMP, TypeCode::SINSIG, TypeCode::SQUEWAVE, TypeCode::HACKLE, TypeCode::REFRACT,
    TypeCode::RECT, TypeCode::RANDOM, TypeCode::ADD, TypeCode::SUB, TypeCode::MULT, TypeCode::DIV,
    TypeCode::SQRT, TypeCode::ABS, TypeCode::EXP, TypeCode::POWER, TypeCode::NL, TypeCode::SIN,
    TypeCode::ASIN, TypeCode::MATHS, TypeCode::ANIN, TypeCode::NETAI, TypeCode::PID, TypeCode::ANMS,
    TypeCode::SETPOINT, TypeCode::BALANCE, TypeCode::LEADLEG, TypeCode::STEPCTL, TypeCode::TRANS2,
    TypeCode::TRANS3, TypeCode::CONST, TypeCode::INTEG, TypeCode::DIFF, TypeCode::DELAY, TypeCode::TIMER,
    TypeCode::TOTAL, TypeCode::INSEL, TypeCode::OPSEL, TypeCode::MED, TypeCode::MAX, TypeCode::MIN,
    TypeCode::RANGE, TypeCode::CTF1, TypeCode::CTF2, TypeCode::DGSUM, TypeCode::DTF, TypeCode::COUNT,
    TypeCode::RATIO, TypeCode::DEAD, TypeCode::SWITCH, TypeCode::GEARBL, TypeCode::HYLOOP, TypeCode::MAGAMP,
    TypeCode::LINE, TypeCode::SNC, TypeCode::IB2
};

// Kinds searched for the source of a digital input, in search order.
constexpr TypeCode kDigitalSources[] = {
    TypeCode::DGIN, TypeCode::NETDI, TypeCode::PID, TypeCode::ANMS, TypeCode::DGMS, TypeCode::BALANCE,
    TypeCode::STEPCTL, TypeCode::TRANS2, TypeCode::TRANS3, TypeCode::ALM, TypeCode::HIALM, TypeCode::AND,
    TypeCode::OR, TypeCode::NOT, TypeCode::XOR, TypeCode::SIGN, TypeCode::TIMER, TypeCode::CYCLETIMER,
    TypeCode::DSETPOINT, TypeCode::DELAYON, TypeCode::DELAYOFF, TypeCode::PULSE, TypeCode::PCM,
    TypeCode::COMP, TypeCode::RSTRIG, TypeCode::DTRIG, TypeCode::COUNT, TypeCode::RANGEALM,
    TypeCode::RATIOALM, TypeCode::DISEL, TypeCode::DOSEL, TypeCode::DG2OF3, TypeCode::SNC, TypeCode::LDI,
    TypeCode::DFQC, TypeCode::DEVICE, TypeCode::DEVICEEX, TypeCode::TIMECOND
};

// Position of each type code in a search list, or -1 for a code that is not in it: the first kind
// of the list that has the source is the one with the lowest position.
template <std::size_t N>
constexpr std::array<std::int8_t, kTypeCodeCount> searchRanks(const TypeCode (&list)[N])
{
    // Positions are stored in an int8_t, so a search list may not grow beyond 128 kinds.
    std::array<std::int8_t, kTypeCodeCount> rank{};
    rank.fill(-1);
    // The test for a negative rank keeps the first position if a list names a kind twice, as a
    // search from the front would.
    for (std::size_t i = 0; i < N; ++i)
        if (rank[static_cast<std::size_t>(runfile::code(list[i]))] < 0)
            rank[static_cast<std::size_t>(runfile::code(list[i]))] = static_cast<std::int8_t>(i);
    return rank;
}

// A kind can rank differently in the two lists: PID has position 22 among the analog sources and 2
// among the digital ones.
constexpr auto kAnalogRanks = searchRanks(kAnalogSources);
constexpr auto kDigitalRanks = searchRanks(kDigitalSources);

// The source instance of an input: the entry of `source` whose kind comes first in the search
// list, or none.
const BlockIdIndex::Entry* sourceOf(const BlockIdIndex& index, std::int32_t source,
                                    const std::array<std::int8_t, kTypeCodeCount>& ranks)
{
    const BlockIdIndex::Entry* best = nullptr;
    for (const BlockIdIndex::Entry& e : index.kindsWith(source)) {
        // The type code can index the array directly because the index only holds codes from 0 to
        // kTypeCodeCount - 1.
        const std::int8_t r = ranks[static_cast<std::size_t>(e.typeCode)];
        // If an id is carried by both ADD (analog rank 8) and PID (22), an analog input takes ADD.
        // A digital input takes PID, since ADD has rank -1 there.
        if (r >= 0 && (!best || r < ranks[static_cast<std::size_t>(best->typeCode)]))
            best = &e;
    }
    return best;
}

// The instance number is left out of the order on purpose: entries that tie keep their table order
// only through the stable sort.
bool byIdThenCode(const BlockIdIndex::Entry& a, const BlockIdIndex::Entry& b)
{
    return a.blockId != b.blockId ? a.blockId < b.blockId : a.typeCode < b.typeCode;
}

} // namespace

BlockIdIndex::BlockIdIndex(BlockTables& tables)
{
    std::size_t total = 0;
    for (std::int32_t code = 0; code < kTypeCodeCount; ++code)
        total += static_cast<std::size_t>(tables.count(code));
    m_entries.reserve(total);
    for (std::int32_t code = 0; code < kTypeCodeCount; ++code) {
        const std::int32_t n = tables.count(code);
        for (std::int32_t i = 0; i < n; ++i)
            m_entries.push_back({tables.parameter(code, i).blockId(), code, i});
    }
    // Stable: of the instances of one kind with the same id the first stays first, and only it is kept.
    std::stable_sort(m_entries.begin(), m_entries.end(), byIdThenCode);
    // Equal entries are neighbours after the sort, so unique sees them all. With instances 0 and 3
    // of one kind both carrying id 7, only instance 0 remains.
    m_entries.erase(std::unique(m_entries.begin(), m_entries.end(),
                                [](const Entry& a, const Entry& b) {
                                    return a.blockId == b.blockId && a.typeCode == b.typeCode;
                                }),
                    m_entries.end());
    // Ids above kMaxBlockId are left out so that one huge id cannot blow up the direct table;
    // negative ids never raise the start value of -1.
    std::int32_t highest = -1;
    for (const Entry& e : m_entries)
        if (e.blockId <= kMaxBlockId)
            highest = std::max(highest, e.blockId);
    m_firstEntry.assign(highest < 0 ? 0 : static_cast<std::size_t>(highest) + 1, 0);
    // Walking backwards makes the lowest position the last one written for each id. Entries with
    // ids 3, 3, 7 give slot 7 the value 3, and slot 3 first 2, then 1. The positions are only
    // valid because duplicates were erased before.
    for (std::size_t i = m_entries.size(); i-- > 0;)
        if (m_entries[i].blockId >= 0 && m_entries[i].blockId <= kMaxBlockId)
            m_firstEntry[static_cast<std::size_t>(m_entries[i].blockId)] = static_cast<std::uint32_t>(i + 1);
}

std::span<const BlockIdIndex::Entry> BlockIdIndex::kindsWith(std::int32_t blockId) const
{
    auto first = m_entries.end();
    if (blockId >= 0 && blockId <= kMaxBlockId) {
        // An id above the highest one in the tables, or one whose slot is 0, leaves `first` at the
        // end and so yields an empty span.
        if (static_cast<std::size_t>(blockId) < m_firstEntry.size() && m_firstEntry[static_cast<std::size_t>(blockId)])
            first = m_entries.begin() + (m_firstEntry[static_cast<std::size_t>(blockId)] - 1);
    } else {
        first = std::lower_bound(m_entries.begin(), m_entries.end(), blockId,
                                 [](const Entry& e, std::int32_t id) { return e.blockId < id; });
    }
    // The comparison also covers the binary search, which stops at the next larger id when the
    // wanted one is absent: the span is then empty.
    auto last = first;
    while (last != m_entries.end() && last->blockId == blockId)
        ++last;
    return {first, last};
}

std::int32_t BlockIdIndex::find(std::int32_t typeCode, std::int32_t blockId) const
{
    for (const Entry& e : kindsWith(blockId))
        if (e.typeCode == typeCode)
            return e.instance;
    return -1;
}

void resolveInputs(BlockTables& tables, const BlockIdIndex& index, std::int32_t typeCode, std::int32_t instance)
{
    ParameterRecord p = tables.parameter(typeCode, instance);
    RuntimeRecord r = tables.runtime(typeCode, instance);
    // The head has 20 source slots; inputs behind them (DEVICEEX 21 and 22) are never connected.
    const int slots = std::min(p.kind().inputCount, runfile::kSourceSlots);
    const std::int32_t analog = p.analogInputCount();
    const std::int32_t digital = p.digitalInputCount();
    // Stopping at `slots` matters because sourceBlockId and sourcePin throw for an input beyond
    // the source slots.
    for (int i = 0; i < analog && i < slots; ++i) {
        const BlockIdIndex::Entry* s = sourceOf(index, p.sourceBlockId(i), kAnalogRanks);
        // Writing kNoValue also clears a handle left from an earlier call. The same value results
        // when the source exists but has no such analog output pin.
        r.setResolvedInput(i, s ? tables.analogOutputHandle(s->typeCode, s->instance, p.sourcePin(i)) : kNoValue);
    }
    // Digital inputs are numbered after the analog ones: with 2 analog inputs, digital input 0
    // uses source slot 2 and resolved input 2.
    for (int j = 0; j < digital && analog + j < slots; ++j) {
        const int input = analog + j;
        const BlockIdIndex::Entry* s = sourceOf(index, p.sourceBlockId(input), kDigitalRanks);
        r.setResolvedInput(input,
                           s ? tables.digitalOutputHandle(s->typeCode, s->instance, p.sourcePin(input)) : kNoValue);
    }
}

} // namespace dcs::controller
