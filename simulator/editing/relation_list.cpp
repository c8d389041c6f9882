// The relation list: its rows, the link operation with its bookkeeping, deleting, selecting and
// the rules of in-place editing.
#include "simulator/editing/relation_list.h"
#include "simulator/editing/dcs_point_list.h"
#include "simulator/editing/simulator_point_list.h"

#include <algorithm>

namespace dcs::simulator {

// Keeps the rows of the relation list in step with the document and keeps the link marks of both
// end points in step with the relations. LinkPoint collects a DCS point and a simulator point, in
// either order, until both pick flags are set, and then books the pairing; release is the
// counterpart that undoes a booking. Marks in the document change first, and the two point lists
// are then told to redraw theirs. Rows hold weak references, so the document owns the relations
// and a row can outlive its own. The edit state decides which operations are accepted.
const std::array<const char*, RelationList::kColumns> RelationList::kHeaders = {"SIM点名", "SIM类型", "方向",
                                                                                "DCS点名", "DCS类型", "当前值"};

namespace {

const char* directionText(char direction)
{
    return direction == kToDcs ? "--->" : direction == kToSimulator ? "<---" : "";
}

bool isSimType(char type) { return type == kSimAnalog || type == kSimDigital; }

} // namespace

bool isUnfinished(const CRelationshipItem& relation)
{
    // A DCS number of 0 counts as set, while a simulator index of 0 does not.
    return relation.m_nDcsNumber < 0 || relation.m_nSimIndex <= 0;
}

std::int32_t* simulatorHasInput(RelationTable& table, char type, std::int32_t index)
{
    // Any type other than analog reads the digital array, so a cleared type is harmless only
    // together with an index outside the array, such as -1. The pointer is good until the array is
    // resized.
    auto& a = type == kSimAnalog ? table.m_simAnalogHasInput : table.m_simDigitalHasInput;
    return index >= 0 && static_cast<std::size_t>(index) < a.size() ? &a[static_cast<std::size_t>(index)] : nullptr;
}

std::int32_t* simulatorOutputCount(RelationTable& table, char type, std::int32_t index)
{
    auto& a = type == kSimAnalog ? table.m_simAnalogOutputCount : table.m_simDigitalOutputCount;
    return index >= 0 && static_cast<std::size_t>(index) < a.size() ? &a[static_cast<std::size_t>(index)] : nullptr;
}

// ---- rows -------------------------------------------------------------------------------------

void RelationList::OnUpdate()
{
    const SimulatorTables sim = m_ctx.simulator.tables();
    const auto defined = [&sim](const CRelationshipItem& r) {
        if (r.m_nSimIndex < 1)
            return false;
        if (r.m_cSimType == kSimAnalog)
            return sim.analog.isDefined(r.m_nSimIndex);
        return r.m_cSimType == kSimDigital && sim.digital.isDefined(r.m_nSimIndex);
    };
    std::vector<RelationRow> filled;
    std::vector<RelationRow> named;
    filled.reserve(m_ctx.doc.m_listRelation.GetCount());
    for (const auto& r : m_ctx.doc.m_listRelation) {
        if (!r)
            continue;
        RelationRow row;
        // A relation whose simulator point is not defined leaves only its name in the row.
        // relationAt then gives null for that row, so it cannot be relinked, deleted or selected
        // as a relation.
        if (defined(*r))
            row.relation = r;
        else
            row.name = r->m_strSimName;
        (row.relation.expired() ? named : filled).push_back(std::move(row));
    }
    // Each row without its point is inserted where the next row goes, so these rows end up after
    // the filled ones, the last one first.
    filled.insert(filled.end(), std::make_move_iterator(named.rbegin()), std::make_move_iterator(named.rend()));
    // Relations A, B, C, D with B and D lacking their point end up as A, C, D, B. The rows are
    // new, so values set by setValue are gone until they are set again.
    resetRows(std::move(filled));
}

std::shared_ptr<CRelationshipItem> RelationList::relationAt(int row) const
{
    return valid(row) ? this->row(row).relation.lock() : nullptr;
}

int RelationList::rowOf(const CRelationshipItem* relation) const
{
    // Without this test a null argument would match the first row that has only a name, since
    // relationAt gives null there too.
    if (!relation)
        return -1;
    for (int r = 0; r < size(); ++r)
        if (relationAt(r).get() == relation)
            return r;
    return -1;
}

std::string RelationList::text(int row, int column) const
{
    if (!valid(row))
        return {};
    const auto r = relationAt(row);
    if (!r)
        return column == SimName ? this->row(row).name : std::string();
    switch (column) {
    // A refused simulator point keeps its name in the relation but has its type cleared, and
    // testing the type hides that name.
    case SimName: return isSimType(r->m_cSimType) ? r->m_strSimName : std::string();
    case SimType: return simulatorTypeText(r->m_cSimType);
    case Direction: return directionText(r->m_cDirection);
    case DcsName: return r->m_strDcsName;
    case DcsType: return dcsKindText(r->m_cDcsKind);
    case Value: return this->row(row).value;
    default: return {};
    }
}

RowColours RelationList::colours(int row, bool selected) const
{
    const auto r = relationAt(row);
    return relationRowColours(m_ctx.doc.m_colors, m_ctx.doc.m_crInvalid, r.get(), selected);
}

void RelationList::setValue(int row, std::string value)
{
    // An unchanged value returns early, so the observer is not told to repaint for nothing.
    if (!valid(row) || this->row(row).value == value)
        return;
    mutableRow(row).value = std::move(value);
    rowChanged(row);
}

int RelationList::ensureRow(const std::shared_ptr<CRelationshipItem>& relation)
{
    // A relation already shown keeps its row; otherwise it is appended, which makes a new relation
    // the last row, the one editCellForClick treats as being entered.
    const int at = rowOf(relation.get());
    if (at >= 0)
        return at;
    RelationRow row;
    row.relation = relation;
    insertRow(size(), std::move(row));
    return size() - 1;
}

// ---- bookkeeping ------------------------------------------------------------------------------

RelationList::Link RelationList::linkOf(const CRelationshipItem& r)
{
    // The result is a copy, so it still describes the old pairing after the relation has been
    // changed.
    return {r.m_cDcsKind, r.m_nDcsNumber, r.m_cSimType, r.m_nSimIndex, r.m_cDirection};
}

bool RelationList::conflicts(const Link& link) const
{
    // A simulator point may feed DCS inputs or be written by a DCS output, but not both, so each
    // direction looks at the bookkeeping of the other one. A point that feeds two inputs has a
    // count of 2 and is refused as the target of an output. An index outside the arrays is no
    // conflict.
    if (link.direction == kToSimulator) {
        const auto* count = simulatorOutputCount(m_ctx.doc, link.simType, link.simIndex);
        return count && *count > 0;
    }
    if (link.direction == kToDcs) {
        const auto* hasInput = simulatorHasInput(m_ctx.doc, link.simType, link.simIndex);
        return hasInput && *hasInput == 1;
    }
    return false;
}

bool RelationList::passesLinkRules(const Link& link) const
{
    // Stricter than conflicts: the direction must suit the kind, the DCS point must exist and the
    // simulator point must be defined. It changes nothing, so it can be asked before booking.
    const bool input = isDcsInputKind(link.dcsKind);
    if (link.direction != (input ? kToDcs : kToSimulator) || (!input && !isDcsOutputKind(link.dcsKind)))
        return false;
    if (input) {
        const InputLinkMark* mark = m_ctx.doc.findInput(link.dcsKind, link.dcsNumber);
        // An input takes a single source, so one that is already linked is refused.
        if (!mark || mark->bHasInput != 0)
            return false;
    } else if (!m_ctx.doc.findOutput(link.dcsKind, link.dcsNumber)) {
        return false;
    }
    const SimulatorTables sim = m_ctx.simulator.tables();
    const SimulatorPointTable* table =
        link.simType == kSimAnalog ? &sim.analog : link.simType == kSimDigital ? &sim.digital : nullptr;
    if (!table || link.simIndex < 1 || !table->isDefined(link.simIndex))
        return false;
    const auto* hasInput = simulatorHasInput(m_ctx.doc, link.simType, link.simIndex);
    const auto* count = simulatorOutputCount(m_ctx.doc, link.simType, link.simIndex);
    if (!hasInput || !count || *hasInput != 0)
        return false;
    // A simulator point may feed several inputs, so its count matters only when an output wants to
    // write to it.
    return input || *count == 0;
}

void RelationList::release(const Link& link, bool report)
{
    DcsPointList& dcs = *m_ctx.dcsPoints;
    SimulatorPointList& sim = *m_ctx.simulatorPoints;
    if (link.direction == kToDcs) {
        if (InputLinkMark* mark = m_ctx.doc.findInput(link.dcsKind, link.dcsNumber)) {
            // With `report` set, as on deletion, a mark that is already clear is logged and left
            // alone; without it the mark is cleared whatever it was.
            if (report && mark->bHasInput == 0) {
                m_ctx.message(std::string("pData") + dcsKindText(link.dcsKind) + "->bHasInput = FALSE");
            } else {
                mark->bHasInput = 0;
                dcs.SetDcsRowMark(link.dcsNumber, link.dcsKind, false);
            }
        }
        // The row loses its mark only with the last link: a point feeding three inputs goes 3, 2,
        // 1, 0 and is unmarked at 0. The test above 0 keeps the count from going negative.
        if (auto* count = simulatorOutputCount(m_ctx.doc, link.simType, link.simIndex); count && *count > 0) {
            if (--*count == 0)
                sim.SetSimulatorRowMark(link.simIndex, link.simType, false, false);
        }
    } else if (link.direction == kToSimulator) {
        if (auto* hasInput = simulatorHasInput(m_ctx.doc, link.simType, link.simIndex); hasInput && link.simIndex > 0) {
            *hasInput = 0;
            sim.SetSimulatorRowMark(link.simIndex, link.simType, false, true);
        }
        if (OutputLinkMarks* marks = m_ctx.doc.findOutput(link.dcsKind, link.dcsNumber)) {
            if (report && marks->bHasOutput == 0) {
                // An output can drive several simulator points, so bHasOutput is cleared only when
                // nOutputLinks reaches 0.
                m_ctx.message(std::string("pData") + dcsKindText(link.dcsKind) + "->bHasOutput = FALSE");
            } else if (marks->nOutputLinks > 0 && --marks->nOutputLinks == 0) {
                marks->bHasOutput = 0;
                dcs.SetDcsRowMark(link.dcsNumber, link.dcsKind, false);
            }
        }
    }
}

void RelationList::book(const Link& link)
{
    DcsPointList& dcs = *m_ctx.dcsPoints;
    SimulatorPointList& sim = *m_ctx.simulatorPoints;
    // The DCS end is chosen by where the point is found, the simulator end further down by the
    // direction. The mark of an output is set only by its first link, mirroring the count in
    // release.
    if (OutputLinkMarks* marks = m_ctx.doc.findOutput(link.dcsKind, link.dcsNumber)) {
        if (marks->nOutputLinks++ == 0) {
            marks->bHasOutput = 1;
            dcs.SetDcsRowMark(link.dcsNumber, link.dcsKind, true);
        }
    } else if (InputLinkMark* mark = m_ctx.doc.findInput(link.dcsKind, link.dcsNumber)) {
        mark->bHasInput = 1;
        dcs.SetDcsRowMark(link.dcsNumber, link.dcsKind, true);
    }
    // In Modify a refused simulator point leaves the index at -1, and then only the DCS end is
    // booked.
    if (link.simIndex <= 0)
        return;
    if (link.direction == kToSimulator) {
        if (auto* hasInput = simulatorHasInput(m_ctx.doc, link.simType, link.simIndex)) {
            *hasInput = 1;
            sim.SetSimulatorRowMark(link.simIndex, link.simType, true, true);
        }
    } else if (link.direction == kToDcs) {
        if (auto* count = simulatorOutputCount(m_ctx.doc, link.simType, link.simIndex); count && ++*count == 1)
            sim.SetSimulatorRowMark(link.simIndex, link.simType, true, false);
    }
}

// ---- the link operation -----------------------------------------------------------------------

bool RelationList::LinkPoint(const std::string& name, std::int32_t number, char kind, char side)
{
    // Here 'l' brings a DCS point and 's' a simulator point, unlike PointLinks, where 'l' means
    // the simulator side.
    if (side != 'l' && side != 's')
        return false;
    const EditState state = m_ctx.state;
    const bool modify = state == EditState::Modify;
    std::shared_ptr<CRelationshipItem> R;
    Link old;
    bool wasValid = false;
    if (modify) {
        const auto selected = cursor().selectedRow();
        R = selected ? relationAt(*selected) : nullptr;
        if (!R)
            return false;
        // The old pairing and validity have to be saved before the fields are overwritten, because
        // release needs the points that were booked.
        old = linkOf(*R);
        wasValid = R->m_bValid != 0;
    } else if (state == EditState::New) {
        auto& list = m_ctx.doc.m_listRelation.items();
        // The second pick goes into the relation that the first one began, recognised as an
        // unfinished last entry. With no such entry a new relation is appended to the document at
        // once, before its pairing is complete.
        if (!list.empty() && list.back() && isUnfinished(*list.back())) {
            R = list.back();
        } else {
            R = std::make_shared<CRelationshipItem>();
            list.push_back(R);
        }
    } else {
        return false;
    }

    const auto clearSimulatorSide = [&] {
        m_ctx.message("仿真机的点不能同时对应DCS的输入和输出数据点!");
        // The index of -1 makes the relation unfinished again, so in New the next pick goes into
        // the same relation.
        R->m_nSimIndex = -1;
        R->m_cSimType = 0;
        m_bSimPicked = 0;
    };

    int row = -1;
    if (side == 'l') {
        const bool input = isDcsInputKind(kind);
        // Tested before any field is written, so a refused change leaves the relation as it was.
        if (modify && ((input && R->m_cDirection == kToSimulator) || (!input && R->m_cDirection == kToDcs))) {
            m_ctx.message("错误:不能更改数据传送方向!");
            return false;
        }
        R->m_strDcsName = name;
        R->m_cDcsKind = kind;
        R->m_nDcsNumber = number;
        // The direction follows from the DCS kind and must be set before the conflict test, which
        // depends on it.
        R->m_cDirection = input ? kToDcs : kToSimulator;
        row = ensureRow(R);
        if (R->m_nSimIndex > 0 && conflicts(linkOf(*R)))
            clearSimulatorSide();
        m_bDcsPicked = 1;
        // In Modify the relation already has its other end, so one pick completes the pairing.
        // This also sets the flag again after a refusal has cleared it.
        if (modify)
            m_bSimPicked = 1;
    } else {
        R->m_strSimName = name;
        R->m_cSimType = kind;
        R->m_nSimIndex = number;
        row = ensureRow(R);
        bool conflict = false;
        if (R->m_nDcsNumber >= 0 && conflicts(linkOf(*R))) {
            clearSimulatorSide();
            conflict = true;
        }
        // A new relation whose simulator point was refused keeps waiting for one that fits.
        if (!(conflict && state == EditState::New))
            m_bSimPicked = 1;
        if (modify)
            m_bDcsPicked = 1;
    }

    // In New, a DCS pick sets one flag and waits; the simulator pick sets the other, and both are
    // reset here so that the next pick starts a new pairing.
    if (m_bSimPicked && m_bDcsPicked) {
        m_bSimPicked = 0;
        m_bDcsPicked = 0;
        bool bookIt = true;
        if (modify) {
            // The old pairing is released before the new one is booked, so a simulator point kept
            // in the relation goes from 1 to 0 and back to 1. An invalid relation releases nothing
            // and is booked only if its new pairing passes the link rules.
            if (wasValid) {
                release(old, false);
            } else if (passesLinkRules(linkOf(*R))) {
                // An invalid relation whose new pairing fits takes part again.
                R->m_bValid = 1;
            } else {
                bookIt = false;
            }
        }
        if (bookIt)
            book(linkOf(*R));
    }
    rowChanged(row);
    return true;
}

bool RelationList::DeleteRelation(int row)
{
    if (m_ctx.state != EditState::Modify)
        return false;
    // This shared pointer keeps the relation alive after it leaves the document's list, since the
    // row holds only a weak reference and release still needs its fields.
    const auto R = relationAt(row);
    if (!R)
        return false;
    auto& list = m_ctx.doc.m_listRelation.items();
    list.erase(std::remove(list.begin(), list.end(), R), list.end());
    // An invalid relation is removed without a release, so marks that belong to other relations
    // are not cleared.
    if (R->m_bValid)
        release(linkOf(*R), true);
    removeRow(row);
    m_ctx.doc.SetModifiedFlag();
    return true;
}

bool RelationList::SelectRelation(const CRelationshipItem* relation)
{
    if (!relation || !relation->m_bValid)
        return false;
    const int row = rowOf(relation);
    return row >= 0 && SelectRow(row);
}

bool RelationList::SelectRow(int row)
{
    if (!valid(row))
        return false;
    cursor().selectRow(row, Scroll::WholeRows);
    return true;
}

std::shared_ptr<CRelationshipItem>
RelationList::selectFirstValid(const std::function<bool(const CRelationshipItem&)>& match)
{
    for (int r = 0; r < size(); ++r) {
        auto R = relationAt(r);
        // The first match in row order wins; when there is none the current selection stays.
        if (R && R->m_bValid && match(*R)) {
            SelectRow(r);
            return R;
        }
    }
    return nullptr;
}

void RelationList::ShowRelationPoints(int row)
{
    const auto R = relationAt(row);
    if (!R)
        return;
    // The result is not used here, so the simulator point is looked up even when the DCS point is
    // not found.
    m_ctx.dcsPoints->SelectDcsPoint(R->m_nDcsNumber, R->m_cDcsKind);
    if (!m_ctx.simulatorPoints->SelectSimulatorPoint(R->m_nSimIndex, R->m_cSimType, R->m_strSimName))
        m_ctx.message("在仿真机数据点表里没找到该点");
}

void RelationList::setEditState(EditState state)
{
    // Exactly one flag set means that a pairing was begun but not completed. Nothing has been
    // booked for it yet, so the relation can be dropped without a release.
    if (m_ctx.state == EditState::New && state != EditState::New && (m_bSimPicked != m_bDcsPicked)) {
        auto& list = m_ctx.doc.m_listRelation.items();
        if (!list.empty() && list.back() && isUnfinished(*list.back())) {
            // The row is looked up before pop_back, which may free the relation and leave the
            // row's weak reference empty. A result of -1 is ignored by removeRow.
            const int row = rowOf(list.back().get());
            list.pop_back();
            removeRow(row);
            m_ctx.doc.SetModifiedFlag();
        }
    }
    // A pick does not carry over into another state; setting the same state again keeps it.
    if (state != m_ctx.state) {
        m_bSimPicked = 0;
        m_bDcsPicked = 0;
    }
    m_ctx.state = state;
}

// ---- in-place editing -------------------------------------------------------------------------

std::optional<RelationList::EditCell> RelationList::editCellForClick(std::optional<int> row, bool below, int column,
                                                                     const std::optional<EditCell>& open) const
{
    if (column != SimName && column != DcsName)
        return std::nullopt;
    std::optional<EditCell> cell;
    if (m_ctx.state == EditState::Modify) {
        if (row && valid(*row))
            cell = EditCell{*row, column, false};
    } else if (m_ctx.state == EditState::New && !empty()) {
        // In New only the last row can be edited, and only while one of its names is empty. A
        // click below the rows opens a cell for a row that does not exist yet: with five rows,
        // last is 4 and the cell gets row 5. An empty list offers no cell.
        const int last = size() - 1;
        if (row && *row == last) {
            if (text(last, SimName).empty() || text(last, DcsName).empty())
                cell = EditCell{last, column, false};
        } else if (!row && below) {
            cell = EditCell{last + 1, column, true};
        }
    }
    // A click into the cell that is already open gives nothing, so the caller is not asked to open
    // it a second time.
    if (cell && open && open->row == cell->row && open->column == cell->column)
        return std::nullopt;
    return cell;
}

std::optional<RelationList::EditTarget> RelationList::editTarget(int column, const std::string& typed) const
{
    // Empty text is refused before the search, where it could match a point without a name.
    if (typed.empty())
        return std::nullopt;
    // The match is exact and the first row wins. The flag in the result tells which list the row
    // number belongs to: true for the simulator list, false for the DCS list, which serves every
    // column other than SimName.
    if (column == SimName) {
        const auto& rows = m_ctx.simulatorPoints->rows();
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            if (rows[static_cast<std::size_t>(r)].name == typed)
                return EditTarget{true, r};
        return std::nullopt;
    }
    const DcsPointList& dcs = *m_ctx.dcsPoints;
    for (int r = 0; r < dcs.size(); ++r)
        if (dcs.text(r, DcsPointList::Tag) == typed)
            return EditTarget{false, r};
    return std::nullopt;
}

} // namespace dcs::simulator
