// The stored part of a relation table and its file (".rst", an object archive):
//
//   database path (string); version (int32, 2005531); the six link counts AI, DI, RT, TC, AO, DO;
//   four arrays of 50000 int32 indexed by simulator point index (analog has-input, digital
//   has-input, analog output count, digital output count); 10000 groups of the AI, DI, RT and TC
//   link lists; 10000 groups of the AO and DO link lists; the relation list (object list of
//   CRelationshipItem); the sixteen colours (int32 each).
//
// Older files: the integer after the path is the AI count itself when below 100000; from 100000
// up to 2004319 it is a version word and the AI count is not stored (the AI list is rebuilt from
// the relations); above that a version word followed by the AI count. The AO and DO counts and
// lists come from 2004625 on, the two output-count arrays above 2004625, the colours above
// 2005530.
#pragma once

#include "platform/archive/archive.h"
#include "simulator/messages/colour_legend.h"
#include "simulator/relations/relationship_item.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dcs::simulator {

constexpr std::int32_t kRelationFileVersion = 2005531;
constexpr std::size_t kSimulatorPointSlots = 50000;
constexpr std::size_t kSavedLinkSlots = 10000;

// File versions at which the layout changed.
constexpr std::int32_t kFirstVersionWord = 100000;
constexpr std::int32_t kLastVersionWithoutAiCount = 2004319;
constexpr std::int32_t kFirstVersionWithOutputLists = 2004625;
constexpr std::int32_t kFirstVersionUsingOutputLists = 2004627;
constexpr std::int32_t kLastVersionWithoutColours = 2005530;

// The default colours of the relation document, in stored order.
std::array<COLORREF, 16> defaultRelationColours();

class RelationTable {
public:
    RelationTable();

    // The point database path read from the last relation table file.
    std::string m_strDatabasePath;

    // The saved link lists: point numbers of the linked DCS input points (each once) and of the
    // DCS output points read by relations (once per relation); unused entries -1. Filled just
    // before saving; used to rebuild the DCS link marks when a table is opened without check.
    std::int32_t m_nLinkedAI = 0, m_nLinkedDI = 0, m_nLinkedRT = 0, m_nLinkedTC = 0, m_nLinkedAO = 0,
                 m_nLinkedDO = 0;
    std::vector<std::int32_t> m_linkedAI, m_linkedDI, m_linkedRT, m_linkedTC, m_linkedAO, m_linkedDO;

    // Simulator link bookkeeping, indexed by simulator point index: 1 when a DCS output writes
    // the point; the number of DCS inputs it feeds.
    std::vector<std::int32_t> m_simAnalogHasInput, m_simDigitalHasInput, m_simAnalogOutputCount,
        m_simDigitalOutputCount;

    CTypedObList<CRelationshipItem> m_listRelation;

    std::array<COLORREF, 16> m_colors;

    // Set by loading from the file's version.
    std::int32_t m_bFileHasOutputLists = 1;
    std::int32_t m_bUseStoredOutputLists = 1;

    // Empties the six saved link lists (all -1, counts 0).
    void ClearSavedLinkLists();
    // Zeroes the four simulator link arrays.
    void ClearSimulatorLinks();
};

// The file's bytes for a table; `databasePath` is written as its first field. The counts must be
// within 0..10000 (the saving refuses larger tables before this). The bytes are written into the
// memory of `reuse`, when given.
Bytes storeRelationTable(const RelationTable& table, const std::string& databasePath, Bytes reuse = {});

// Reads a relation table file into `table`, which keeps its colours when the file has none.
// Throws ArchiveError for a damaged file (cut short, a count outside 0..10000, a relation list
// with a missing or repeated relation); `table` is then unchanged. Returns the version integer.
std::int32_t loadRelationTable(RelationTable& table, ByteView data, const std::string& fileName);

// The relation list of a relation table file, read as loadRelationTable reads it (the same layout
// and version rules and the same refusals of a damaged file); the colours at the end are not read.
CTypedObList<CRelationshipItem> readRelationList(ByteView data, const std::string& fileName);

// The class registry of the relation table file.
const ClassRegistry& relationClassRegistry();

} // namespace dcs::simulator
