// The cells of the exported relations.
#include "simulator/transfer/relation_export.h"
#include "simulator/transfer/point_lookup.h"
#include "simulator/transfer/relation_import.h"

namespace dcs::simulator {

namespace {

// Turns the relation table into workbook cells, one row per relation. ExportCells walks the list
// once and takes names and kinds from the relation itself; only the description comes from the DCS
// point, found through an index built before the loop. The record's class decides which cast
// succeeds; a null record or one of another class gives an empty description.
std::string descriptionOf(const CObject* record)
{
    if (const auto* p = dynamic_cast<const CDataAI*>(record))
        return p->m_description;
    if (const auto* p = dynamic_cast<const CDataRT*>(record))
        return p->m_description;
    if (const auto* p = dynamic_cast<const CDataTC*>(record))
        return p->m_description;
    if (const auto* p = dynamic_cast<const CDataDI*>(record))
        return p->m_description;
    if (const auto* p = dynamic_cast<const CDataAO*>(record))
        return p->m_description;
    if (const auto* p = dynamic_cast<const CDataDO*>(record))
        return p->m_description;
    return {};
}

} // namespace

std::string SimKindText(char letter)
{
    return letter == kSimAnalog ? "AV" : letter == kSimDigital ? "DV" : "ERRORTYPE";
}

std::string DcsKindText(char letter)
{
    switch (letter) {
    case 'A': return "AO";
    case 'D': return "DO";
    case 'a': return "AI";
    case 'd': return "DI";
    case 'r': return "RT";
    case 't': return "TC";
    default: return "ERRORTYPE";
    }
}

std::vector<workbook::FillCell> ExportCells(const RelationTable& table, const DcsPointLists& points,
                                            const SimulatorTables& sim, const std::function<void()>& advance)
{
    const TransferLookup lookup(points, sim);
    std::vector<workbook::FillCell> cells;
    // Five cells per relation is the upper bound, since the description cell may be left out.
    cells.reserve(table.m_listRelation.GetCount() * 5);
    std::int32_t row = kFirstDataRow;
    for (const auto& r : table.m_listRelation) {
        if (!r)
            continue;
        // A copy, because the lookup overwrites the kind with that of the list where it finds the
        // point. Column 4 shows the relation's own letter: one stored as 'n' is searched in every
        // list but still exported as ERRORTYPE.
        char kind = r->m_cDcsKind;
        const DcsPointRef* found = lookup.dcs(r->m_strDcsName, kind);
        cells.push_back({row, 1, r->m_strSimName});
        cells.push_back({row, 2, SimKindText(r->m_cSimType)});
        cells.push_back({row, 3, r->m_strDcsName});
        cells.push_back({row, 4, DcsKindText(r->m_cDcsKind)});
        // A point that is gone has no description: its cell stays empty.
        if (std::string description = found ? descriptionOf(found->record) : std::string(); !description.empty())
            cells.push_back({row, 5, std::move(description)});
        // Null entries were skipped before this, so they leave no gap: the third relation present
        // goes to row 5.
        ++row;
        if (advance)
            advance();
    }
    return cells;
}

} // namespace dcs::simulator
