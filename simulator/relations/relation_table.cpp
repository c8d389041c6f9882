// Reading and writing relation table files.
#include "simulator/relations/relation_table.h"

#include <algorithm>
#include <set>

namespace dcs::simulator {

namespace {

constexpr std::size_t kArrayBytes = kSimulatorPointSlots * 4;

void checkCount(const CArchive& ar, std::int32_t count, const char* what, std::size_t offset)
{
    if (count < 0 || count > static_cast<std::int32_t>(kSavedLinkSlots))
        ar.FailAt(ArchiveError::Kind::BadValue,
                  std::string("impossible link count ") + std::to_string(count) + " of " + what, offset);
}

std::int32_t readCount(CArchive& ar, const char* what)
{
    const std::size_t at = ar.offset();
    const std::int32_t n = ar.ReadInt();
    checkCount(ar, n, what, at);
    return n;
}

void readArray(CArchive& ar, std::vector<std::int32_t>& v)
{
    v.assign(kSimulatorPointSlots, 0);
    for (auto& x : v)
        x = ar.ReadInt();
}

} // namespace

std::array<COLORREF, 16> defaultRelationColours()
{
    return {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 255, 255),
            RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 255, 255),
            RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 255, 255),
            RGB(128, 0, 0), RGB(0, 128, 0), RGB(0, 0, 128), RGB(0, 128, 128)};
}

RelationTable::RelationTable() : m_colors(defaultRelationColours())
{
    ClearSavedLinkLists();
    ClearSimulatorLinks();
}

void RelationTable::ClearSavedLinkLists()
{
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
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        r.add(DCS_RUNTIME_CLASS(CRelationshipItem));
        return r;
    }();
    return registry;
}

Bytes storeRelationTable(const RelationTable& t, const std::string& databasePath)
{
    CArchive ar;
    ar.WriteString(databasePath);
    ar.WriteInt(kRelationFileVersion);
    for (std::int32_t n : {t.m_nLinkedAI, t.m_nLinkedDI, t.m_nLinkedRT, t.m_nLinkedTC, t.m_nLinkedAO, t.m_nLinkedDO}) {
        if (n < 0 || n > static_cast<std::int32_t>(kSavedLinkSlots))
            throw ArchiveError(ArchiveError::Kind::BadValue, "link count outside 0..10000", ar.offset());
        ar.WriteInt(n);
    }
    for (const auto* a : {&t.m_simAnalogHasInput, &t.m_simDigitalHasInput, &t.m_simAnalogOutputCount,
                          &t.m_simDigitalOutputCount})
        for (std::size_t i = 0; i < kSimulatorPointSlots; ++i)
            ar.WriteInt(a->at(i));
    for (std::size_t i = 0; i < kSavedLinkSlots; ++i) {
        ar.WriteInt(t.m_linkedAI.at(i));
        ar.WriteInt(t.m_linkedDI.at(i));
        ar.WriteInt(t.m_linkedRT.at(i));
        ar.WriteInt(t.m_linkedTC.at(i));
    }
    for (std::size_t i = 0; i < kSavedLinkSlots; ++i) {
        ar.WriteInt(t.m_linkedAO.at(i));
        ar.WriteInt(t.m_linkedDO.at(i));
    }
    // Storing only reads the list; Serialize is shared with loading and so not const.
    const_cast<CTypedObList<CRelationshipItem>&>(t.m_listRelation).Serialize(ar);
    for (COLORREF c : t.m_colors)
        ar.WriteDWord(c);
    return ar.takeBuffer();
}

std::int32_t loadRelationTable(RelationTable& table, ByteView data, const std::string& fileName)
{
    CArchive ar(data, &relationClassRegistry(), fileName);
    std::string databasePath = ar.ReadString();

    const std::size_t versionOffset = ar.offset();
    const std::int32_t v = ar.ReadInt();
    const bool oldLayout = v >= kFirstVersionWord && v <= kLastVersionWithoutAiCount;
    std::array<std::int32_t, 6> counts{}; // AI, DI, RT, TC, AO, DO
    if (v < kFirstVersionWord) {
        checkCount(ar, v, "AI", versionOffset);
        counts[0] = v;
    } else if (!oldLayout) {
        counts[0] = readCount(ar, "AI");
    }
    counts[1] = readCount(ar, "DI");
    counts[2] = readCount(ar, "RT");
    counts[3] = readCount(ar, "TC");
    const bool hasOutputLists = v >= kFirstVersionWithOutputLists;
    const bool hasOutputCounts = v > kFirstVersionWithOutputLists;
    if (hasOutputLists) {
        counts[4] = readCount(ar, "AO");
        counts[5] = readCount(ar, "DO");
    }

    // The fixed arrays: refused at once when the file is too short for them.
    const std::size_t fixedBytes = kArrayBytes * (hasOutputCounts ? 4 : 2) + kSavedLinkSlots * 16 +
                                   (hasOutputLists ? kSavedLinkSlots * 8 : 0);
    if (ar.remaining() < fixedBytes)
        ar.Fail(ArchiveError::Kind::Truncated, "the file ends inside the link arrays");

    RelationTable t;
    t.m_colors = table.m_colors;
    t.m_strDatabasePath = std::move(databasePath);
    t.m_nLinkedAI = counts[0];
    t.m_nLinkedDI = counts[1];
    t.m_nLinkedRT = counts[2];
    t.m_nLinkedTC = counts[3];
    t.m_nLinkedAO = counts[4];
    t.m_nLinkedDO = counts[5];
    readArray(ar, t.m_simAnalogHasInput);
    readArray(ar, t.m_simDigitalHasInput);
    if (hasOutputCounts) {
        readArray(ar, t.m_simAnalogOutputCount);
        readArray(ar, t.m_simDigitalOutputCount);
    }
    for (std::size_t i = 0; i < kSavedLinkSlots; ++i) {
        t.m_linkedAI[i] = ar.ReadInt();
        t.m_linkedDI[i] = ar.ReadInt();
        t.m_linkedRT[i] = ar.ReadInt();
        t.m_linkedTC[i] = ar.ReadInt();
    }
    if (hasOutputLists)
        for (std::size_t i = 0; i < kSavedLinkSlots; ++i) {
            t.m_linkedAO[i] = ar.ReadInt();
            t.m_linkedDO[i] = ar.ReadInt();
        }

    const std::size_t listOffset = ar.offset();
    t.m_listRelation.Serialize(ar);
    std::set<const CRelationshipItem*> seen;
    for (const auto& r : t.m_listRelation)
        if (!r || !seen.insert(r.get()).second)
            ar.FailAt(ArchiveError::Kind::BadReference,
                      r ? "a relation stored twice in the relation list" : "an empty entry in the relation list",
                      listOffset);

    if (v > kLastVersionWithoutColours)
        for (auto& c : t.m_colors)
            c = ar.ReadDWord();

    if (oldLayout) {
        std::fill(t.m_linkedAI.begin(), t.m_linkedAI.end(), -1);
        std::size_t n = 0;
        for (const auto& r : t.m_listRelation) {
            if (r->m_cDcsKind != 'a')
                continue;
            if (n == kSavedLinkSlots)
                ar.FailAt(ArchiveError::Kind::BadValue, "more than 10000 AI relations", listOffset);
            t.m_linkedAI[n++] = r->m_nDcsNumber;
        }
        t.m_nLinkedAI = static_cast<std::int32_t>(n);
    }
    t.m_bFileHasOutputLists = hasOutputLists ? 1 : 0;
    t.m_bUseStoredOutputLists = v >= kFirstVersionUsingOutputLists ? 1 : 0;
    table = std::move(t);
    return v;
}

} // namespace dcs::simulator
