// Reading and writing relation table files.
#include "simulator/relations/relation_table.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <set>
#include <utility>

namespace dcs::simulator {

namespace {

// One simulator point array takes 50000 * 4 = 200000 bytes in the file. The loader finds each
// array by stepping over this size.
constexpr std::size_t kArrayBytes = kSimulatorPointSlots * 4;

// `offset` is where the count itself starts, since the archive has moved past it by the time it is
// judged. Both ends are allowed: 0 and 10000 pass, -1 and 10001 are refused.
void checkCount(const CArchive& ar, std::int32_t count, const char* what, std::size_t offset)
{
    if (count < 0 || count > static_cast<std::int32_t>(kSavedLinkSlots))
        ar.FailAt(ArchiveError::Kind::BadValue,
                  std::string("impossible link count ") + std::to_string(count) + " of " + what, offset);
}

std::int32_t readCount(CArchive& ar, const char* what)
{
    // Taken before the read, so that an error points at the count and not at the field after it.
    const std::size_t at = ar.offset();
    const std::int32_t n = ar.ReadInt();
    checkCount(ar, n, what, at);
    return n;
}

// `n` int32 values from `at` into `v`, which becomes n long.
void takeWords(const std::uint8_t* at, std::size_t n, std::vector<std::int32_t>& v)
{
    v.resize(n);
    // On a little-endian machine the stored bytes are already the values in memory. memcpy also
    // copes with a source that is not aligned for int32, which happens because the arrays follow a
    // path of varying length.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(v.data(), at, n * 4);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            v[i] = loadLE<std::int32_t>(at + 4 * i);
    }
}

// The saved link lists are stored as 10000 groups of one entry of each list. Loading and saving a
// table is mostly moving them, so their loops move eight groups a step, written out in full.
constexpr std::size_t kGroupsAStep = 8;
// The loops have no remainder step: 10000 / 8 gives exactly 1250 steps. With a count that does not
// divide evenly, the last step would run past the end of the lists.
static_assert(kSavedLinkSlots % kGroupsAStep == 0);

// One group: entry i of each list from or to `group`.
template <std::size_t... K>
[[gnu::always_inline]] inline void scatterGroup(std::int32_t* const* lists, const std::int32_t* group,
                                                std::size_t i, std::index_sequence<K...> /*lists*/)
{
    ((lists[K][i] = group[K]), ...);
}
// The fold becomes one assignment per list. With four lists, group[0] to group[3] receive entry i
// of AI, DI, RT and TC, in the order the caller names them.
template <std::size_t... K>
[[gnu::always_inline]] inline void gatherGroup(const std::int32_t* const* lists, std::int32_t* group,
                                               std::size_t i, std::index_sequence<K...> /*lists*/)
{
    ((group[K] = lists[K][i]), ...);
}

// The groups i.. of one step.
template <std::size_t Width, std::size_t... G>
[[gnu::always_inline]] inline void scatterStep(std::int32_t* const* lists, const std::int32_t* step, std::size_t i,
                                               std::index_sequence<G...> /*groups*/)
{
    (scatterGroup(lists, step + G * Width, i + G, std::make_index_sequence<Width>()), ...);
}
// Group G of a step starts at G * Width and holds entry i + G. With Width 4 and i = 8, group 3
// fills step[12] to step[15] from entry 11 of the four lists.
template <std::size_t Width, std::size_t... G>
[[gnu::always_inline]] inline void gatherStep(const std::int32_t* const* lists, std::int32_t* step, std::size_t i,
                                              std::index_sequence<G...> /*groups*/)
{
    (gatherGroup(lists, step + G * Width, i + G, std::make_index_sequence<Width>()), ...);
}

// The lists from their groups at `at`.
template <std::size_t Width>
void takeGroups(const std::uint8_t* at, const std::array<std::vector<std::int32_t>*, Width>& lists)
{
    std::int32_t* out[Width];
    for (std::size_t k = 0; k < Width; ++k) {
        // Resized before its pointer is taken, because resizing may move the vector's memory.
        lists[k]->resize(kSavedLinkSlots);
        out[k] = lists[k]->data();
    }
    std::int32_t step[kGroupsAStep * Width];
    // `at` moves by the bytes of eight groups: 128 for four lists, 64 for two, so 160000 or 80000
    // bytes in all. Nothing here checks the end of the file; readStoredHead has already made sure
    // that the bytes are there.
    for (std::size_t i = 0; i < kSavedLinkSlots; i += kGroupsAStep, at += sizeof step) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(step, at, sizeof step);
        } else {
            for (std::size_t w = 0; w < kGroupsAStep * Width; ++w)
                step[w] = loadLE<std::int32_t>(at + 4 * w);
        }
        scatterStep<Width>(out, step, i, std::make_index_sequence<kGroupsAStep>());
    }
}

// The groups of the lists, as takeGroups reads them.
template <std::size_t Width>
void putGroups(CArchive& ar, const std::array<const std::vector<std::int32_t>*, Width>& lists)
{
    const std::int32_t* in[Width];
    for (std::size_t k = 0; k < Width; ++k) {
        // The steps below read 10000 entries through bare pointers, so a shorter list has to be
        // refused first. Entries beyond 10000 in a longer list are not stored.
        if (lists[k]->size() < kSavedLinkSlots)
            throw ArchiveError(ArchiveError::Kind::BadValue, "saved link list shorter than 10000", ar.offset());
        in[k] = lists[k]->data();
    }
    std::int32_t step[kGroupsAStep * Width];
    for (std::size_t i = 0; i < kSavedLinkSlots; i += kGroupsAStep) {
        gatherStep<Width>(in, step, i, std::make_index_sequence<kGroupsAStep>());
        ar.WriteInts(step);
    }
}

} // namespace

std::array<COLORREF, 16> defaultRelationColours()
{
    // Red, green, blue and cyan three times over, then the same four at about half intensity.
    return {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 255, 255),
            RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 255, 255),
            RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 255, 255),
            RGB(128, 0, 0), RGB(0, 128, 0), RGB(0, 0, 128), RGB(0, 128, 128)};
}

RelationTable::RelationTable() : m_colors(defaultRelationColours())
{
    // Gives the vectors their full lengths, so that a new table already passes the length checks
    // of storeRelationTable.
    ClearSavedLinkLists();
    ClearSimulatorLinks();
}

void RelationTable::ClearSavedLinkLists()
{
    // assign sets the length as well as the values, so a list of any earlier length comes out with
    // 10000 entries.
    for (auto* list : {&m_linkedAI, &m_linkedDI, &m_linkedRT, &m_linkedTC, &m_linkedAO, &m_linkedDO})
        list->assign(kSavedLinkSlots, -1);
    m_nLinkedAI = m_nLinkedDI = m_nLinkedRT = m_nLinkedTC = m_nLinkedAO = m_nLinkedDO = 0;
}

void RelationTable::ClearSimulatorLinks()
{
    for (auto* a : {&m_simAnalogHasInput, &m_simDigitalHasInput, &m_simAnalogOutputCount, &m_simDigitalOutputCount})
        a->assign(kSimulatorPointSlots, 0);
}

const ClassRegistry& relationClassRegistry()
{
    // Built on the first call and kept until the program ends, so archives can hold its address.
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        r.add(DCS_RUNTIME_CLASS(CRelationshipItem));
        return r;
    }();
    return registry;
}

// Writes the 2005531 layout whatever version the table was loaded from, and takes the path from
// the parameter, not from m_strDatabasePath. The checks run between the writes; when one throws,
// no bytes are returned and the memory of `reuse` has already been given up.
Bytes storeRelationTable(const RelationTable& t, const std::string& databasePath, Bytes reuse)
{
    CArchive ar(std::move(reuse));
    // The 28 bytes are the version and six counts, kSavedLinkSlots * 24 the six link lists and the
    // last 64 the sixteen colours. The 64 per relation is only an estimate, as names vary in
    // length.
    ar.ReserveOutput(4 + databasePath.size() + 28 + kArrayBytes * 4 + kSavedLinkSlots * 24 +
                     t.m_listRelation.GetCount() * 64 + 64);
    ar.WriteString(databasePath);
    ar.WriteInt(kRelationFileVersion);
    for (std::int32_t n : {t.m_nLinkedAI, t.m_nLinkedDI, t.m_nLinkedRT, t.m_nLinkedTC, t.m_nLinkedAO, t.m_nLinkedDO}) {
        // The same range that checkCount accepts, so a count written here is not refused on
        // loading.
        if (n < 0 || n > static_cast<std::int32_t>(kSavedLinkSlots))
            throw ArchiveError(ArchiveError::Kind::BadValue, "link count outside 0..10000", ar.offset());
        ar.WriteInt(n);
    }
    for (const auto* a : {&t.m_simAnalogHasInput, &t.m_simDigitalHasInput, &t.m_simAnalogOutputCount,
                          &t.m_simDigitalOutputCount}) {
        // Taking the first 50000 values of a shorter vector would be undefined behaviour, so this
        // check has to come before the span.
        if (a->size() < kSimulatorPointSlots)
            throw ArchiveError(ArchiveError::Kind::BadValue, "simulator link array shorter than 50000", ar.offset());
        ar.WriteInts(std::span(*a).first(kSimulatorPointSlots));
    }
    // The order of the lists within a group is part of the format and must match the takeGroups
    // calls in loadRelationTable.
    putGroups<4>(ar, {&t.m_linkedAI, &t.m_linkedDI, &t.m_linkedRT, &t.m_linkedTC});
    putGroups<2>(ar, {&t.m_linkedAO, &t.m_linkedDO});
    // Storing only reads the list; Serialize is shared with loading and so not const.
    const_cast<CTypedObList<CRelationshipItem>&>(t.m_listRelation).Serialize(ar);
    // Written without a condition, since the version stored above is one for which the loader
    // expects colours.
    for (COLORREF c : t.m_colors)
        ar.WriteDWord(c);
    return ar.takeBuffer();
}

namespace {

// What a relation table file holds up to and including its relation list.
struct StoredHead {
    std::string databasePath;
    std::int32_t version = 0;
    bool oldLayout = false;
    bool hasOutputLists = false;
    bool hasOutputCounts = false;
    // Counts that the file's version does not store stay 0.
    std::array<std::int32_t, 6> counts{}; // AI, DI, RT, TC, AO, DO
    // Borrowed, not owned: the file's bytes must live until the arrays have been copied out.
    const std::uint8_t* arrays = nullptr;  // the fixed arrays, inside the file's bytes
    CTypedObList<CRelationshipItem> relations;
};

// `ar` must stand at the start of `data`, because its offset is used to point into those bytes. On
// return it stands just behind the relation list, where the colours begin if there are any.
StoredHead readStoredHead(CArchive& ar, ByteView data)
{
    StoredHead h;
    h.databasePath = ar.ReadString();

    const std::size_t versionOffset = ar.offset();
    const std::int32_t v = ar.ReadInt();
    h.version = v;
    // The first integer decides the layout: 350 is itself the AI count, 2004319 is a version
    // without an AI count, and 2004320 is a version followed by one.
    h.oldLayout = v >= kFirstVersionWord && v <= kLastVersionWithoutAiCount;
    auto& counts = h.counts;
    // Negative values and 10001 to 99999 also come this way and are refused as impossible AI
    // counts.
    if (v < kFirstVersionWord) {
        checkCount(ar, v, "AI", versionOffset);
        counts[0] = v;
    } else if (!h.oldLayout) {
        counts[0] = readCount(ar, "AI");
    }
    counts[1] = readCount(ar, "DI");
    counts[2] = readCount(ar, "RT");
    counts[3] = readCount(ar, "TC");
    h.hasOutputLists = v >= kFirstVersionWithOutputLists;
    // Strictly above, unlike the line before: a 2004625 file has the AO and DO lists but not the
    // output count arrays, while 2004626 has both.
    h.hasOutputCounts = v > kFirstVersionWithOutputLists;
    if (h.hasOutputLists) {
        counts[4] = readCount(ar, "AO");
        counts[5] = readCount(ar, "DO");
    }

    // The fixed arrays: refused at once when the file is too short for them; taken into the table
    // only once the rest of the file has been read, so that a damaged file leaves it as it was.
    const std::size_t fixedBytes = kArrayBytes * (h.hasOutputCounts ? 4 : 2) + kSavedLinkSlots * 16 +
                                   (h.hasOutputLists ? kSavedLinkSlots * 8 : 0);
    // The copies in takeWords and takeGroups rely on this check alone. The newest layout needs
    // 800000 + 160000 + 80000 = 1040000 bytes, one without the output parts 400000 + 160000 =
    // 560000.
    if (ar.remaining() < fixedBytes)
        ar.Fail(ArchiveError::Kind::Truncated, "the file ends inside the link arrays");
    h.arrays = data.data() + ar.offset();
    ar.Skip(fixedBytes);

    const std::size_t listOffset = ar.offset();
    h.relations.Serialize(ar);
    // Compares objects by address: two list entries that refer to one object are refused, while
    // two separate relations with equal contents are accepted.
    std::set<const CRelationshipItem*> seen;
    std::size_t aiRelations = 0;
    for (const auto& r : h.relations) {
        // The null test comes first, so the kind can be read below, and again in
        // loadRelationTable, without another test.
        if (!r || !seen.insert(r.get()).second)
            ar.FailAt(ArchiveError::Kind::BadReference,
                      r ? "a relation stored twice in the relation list" : "an empty entry in the relation list",
                      listOffset);
        aiRelations += r->m_cDcsKind == 'a' ? 1 : 0;
    }
    // In this layout loadRelationTable writes one AI entry per such relation into a list of 10000,
    // so one more would run past its end. It is checked here while the table is still untouched.
    // Other layouts take the AI list from the file and need no such limit.
    if (h.oldLayout && aiRelations > kSavedLinkSlots)
        ar.FailAt(ArchiveError::Kind::BadValue, "more than 10000 AI relations", listOffset);
    return h;
}

} // namespace

CTypedObList<CRelationshipItem> readRelationList(ByteView data, const std::string& fileName)
{
    CArchive ar(data, &relationClassRegistry(), fileName);
    return readStoredHead(ar, data).relations;
}

std::int32_t loadRelationTable(RelationTable& table, ByteView data, const std::string& fileName)
{
    CArchive ar(data, &relationClassRegistry(), fileName);
    StoredHead h = readStoredHead(ar, data);
    const std::int32_t v = h.version;
    const bool oldLayout = h.oldLayout;
    const bool hasOutputLists = h.hasOutputLists;
    const bool hasOutputCounts = h.hasOutputCounts;
    const auto& counts = h.counts;
    const std::uint8_t* arrays = h.arrays;
    std::string databasePath = std::move(h.databasePath);
    CTypedObList<CRelationshipItem> relations = std::move(h.relations);

    // Read into a copy, so a file that ends among the colours leaves the table's own as they were.
    // Without stored colours the copy goes back unchanged.
    std::array<COLORREF, 16> colours = table.m_colors;
    if (v > kLastVersionWithoutColours)
        for (auto& c : colours)
            c = ar.ReadDWord();

    // Nothing below fails: the table takes the file.
    table.m_strDatabasePath = std::move(databasePath);
    // Still 0 for the old layout; it is set at the end, once the AI list has been rebuilt.
    table.m_nLinkedAI = counts[0];
    table.m_nLinkedDI = counts[1];
    table.m_nLinkedRT = counts[2];
    table.m_nLinkedTC = counts[3];
    table.m_nLinkedAO = counts[4];
    table.m_nLinkedDO = counts[5];
    takeWords(arrays, kSimulatorPointSlots, table.m_simAnalogHasInput);
    takeWords(arrays + kArrayBytes, kSimulatorPointSlots, table.m_simDigitalHasInput);
    // Offset of the next block in the fixed arrays. For the newest layout it runs 400000, 800000,
    // 960000; for 2004625, which lacks the output counts, 400000, 560000.
    std::size_t at = 2 * kArrayBytes;
    if (hasOutputCounts) {
        takeWords(arrays + at, kSimulatorPointSlots, table.m_simAnalogOutputCount);
        takeWords(arrays + at + kArrayBytes, kSimulatorPointSlots, table.m_simDigitalOutputCount);
        at += 2 * kArrayBytes;
    } else {
        // Set explicitly, because the table may still hold the values of a file loaded earlier.
        table.m_simAnalogOutputCount.assign(kSimulatorPointSlots, 0);
        table.m_simDigitalOutputCount.assign(kSimulatorPointSlots, 0);
    }
    takeGroups<4>(arrays + at, {&table.m_linkedAI, &table.m_linkedDI, &table.m_linkedRT, &table.m_linkedTC});
    at += kSavedLinkSlots * 16;
    if (hasOutputLists) {
        takeGroups<2>(arrays + at, {&table.m_linkedAO, &table.m_linkedDO});
    } else {
        // An older file has no such lists, so entries left from an earlier load are replaced by
        // unused ones.
        table.m_linkedAO.assign(kSavedLinkSlots, -1);
        table.m_linkedDO.assign(kSavedLinkSlots, -1);
    }
    table.m_listRelation = std::move(relations);
    table.m_colors = colours;

    if (oldLayout) {
        // The AI list is rebuilt from the relations.
        std::fill(table.m_linkedAI.begin(), table.m_linkedAI.end(), -1);
        // One entry per relation of kind 'a', in list order: AI numbers 5, 9 and 12 fill entries 0
        // to 2 and give a count of 3. The limit in readStoredHead keeps n within the list.
        std::size_t n = 0;
        for (const auto& r : table.m_listRelation)
            if (r->m_cDcsKind == 'a')
                table.m_linkedAI[n++] = r->m_nDcsNumber;
        table.m_nLinkedAI = static_cast<std::int32_t>(n);
    }
    table.m_bFileHasOutputLists = hasOutputLists ? 1 : 0;
    // Not the same as the flag above: files of version 2004625 and 2004626 contain the output
    // lists, but this flag stays 0 for them.
    table.m_bUseStoredOutputLists = v >= kFirstVersionUsingOutputLists ? 1 : 0;
    return v;
}

} // namespace dcs::simulator
