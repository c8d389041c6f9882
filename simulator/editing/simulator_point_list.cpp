// The simulator point list: filling, the listing variants, growth, picking and the link marks.
#include "simulator/editing/simulator_point_list.h"
#include "simulator/editing/dcs_point_list.h"
#include "simulator/editing/relation_list.h"

#include <algorithm>
#include <string>

namespace dcs::simulator {

// Indexed by Column, so the order must follow Name, Type, Index.
const std::array<const char*, SimulatorPointList::kColumns> SimulatorPointList::kHeaders = {"点名", "类型", "索引号"};

namespace {

// First row of a kind without rows. Paired with a last row of -1 it gives an empty range, as first
// lies above last.
constexpr std::int32_t kNoFirstRow = 1000000;

const SimulatorPointTable& tableOf(const SimulatorTables& tables, char type)
{
    return type == kSimAnalog ? tables.analog : tables.digital;
}

// A null counter reads as 0, the same as a point without links.
std::int32_t valueAt(const std::int32_t* p) { return p ? *p : 0; }

} // namespace

// ---- filling ----------------------------------------------------------------------------------

void SimulatorPointList::list(bool analog, bool digital, bool marks)
{
    const SimulatorTables tables = m_ctx.simulator.tables();
    std::vector<SimulatorRow> rows;
    // Appends one kind as a contiguous block. The analog call comes first, so the digital rows
    // follow the analog ones, an order that the row ranges and AppendNewSimulatorPoints depend on.
    const auto add = [&](char type, CNexloDoc::RowKind kind) {
        const SimulatorPointTable& table = tableOf(tables, type);
        const std::int32_t count = usableCount(table, table.count());
        const auto first = static_cast<std::int32_t>(rows.size());
        // Slot 0 is never listed; a relation with simulator index 0 counts as unfinished.
        for (std::int32_t i = 1; i < count; ++i) {
            if (!table.isDefined(i))
                continue;
            SimMark mark = SimMark::None;
            if (marks)
                mark = simulatorMarkOf(valueAt(simulatorHasInput(m_ctx.doc, type, i)),
                                       valueAt(simulatorOutputCount(m_ctx.doc, type, i)));
            rows.push_back({simulatorItemData(type, i, mark), listedSimulatorName(table, i), false});
        }
        if (marks) {
            const auto last = static_cast<std::int32_t>(rows.size()) - 1;
            // With three analog and two digital rows the ranges are 0 to 2 and 3 to 4. If the kind
            // added nothing, `last` is `first` - 1 and the empty range is stored.
            m_ctx.doc.m_firstRow[kind] = last >= first ? first : kNoFirstRow;
            m_ctx.doc.m_lastRow[kind] = last >= first ? last : -1;
        }
    };
    if (analog)
        add(kSimAnalog, CNexloDoc::RowSimAnalog);
    if (digital)
        add(kSimDigital, CNexloDoc::RowSimDigital);
    resetRows(std::move(rows));
}

void SimulatorPointList::OnUpdate() { list(true, true, true); }
void SimulatorPointList::ListAnalogPoints() { list(true, false, false); }
void SimulatorPointList::ListDigitalPoints() { list(false, true, false); }
void SimulatorPointList::ListAllPoints() { list(true, true, false); }

std::string SimulatorPointList::text(int row, int column) const
{
    if (!valid(row))
        return {};
    const SimulatorRow& r = this->row(row);
    const SimulatorItem item = decodeSimulatorItem(r.itemData);
    switch (column) {
    case Name: return r.name;
    case Type: return item.type == kSimAnalog ? "模拟量" : r.appended ? "数字量" : "数值量";
    case Index: return std::to_string(item.index);
    default: return {};
    }
}

RowColours SimulatorPointList::colours(int row, bool selected) const
{
    return simulatorRowColours(m_ctx.doc.m_colors, valid(row) ? this->row(row).itemData : 0, selected);
}

// ---- growth -----------------------------------------------------------------------------------

bool SimulatorPointList::AppendNewSimulatorPoints()
{
    const auto [hostAnalog, hostDigital] = m_ctx.simulator.hostCounts();
    auto& first = m_ctx.doc.m_firstRow;
    auto& last = m_ctx.doc.m_lastRow;
    // Grows one kind: reads the slots from the old count up to the host's, inserts their defined
    // points as rows, shifts the stored row ranges and only then takes the new count.
    const auto grow = [&](char type, std::int32_t hostCount) {
        const SimulatorTables tables = m_ctx.simulator.tables();
        const SimulatorPointTable& now = tableOf(tables, type);
        const std::int32_t oldCount = now.count();
        if (hostCount <= oldCount)
            return true;
        // The new slots are read through a table carrying the host's count, while the source keeps
        // its old count until the rows are in.
        const SimulatorPointTable grown = now.withCount(hostCount);
        const std::int32_t newCount = usableCount(grown, hostCount);
        const bool analog = type == kSimAnalog;
        const auto kind = analog ? CNexloDoc::RowSimAnalog : CNexloDoc::RowSimDigital;
        // After the last row of the kind; a kind without rows yet starts after the analog rows.
        std::int32_t at = last[kind] + 1;
        // With the last analog row at 4 and no digital rows, the first digital row goes to 5; with
        // no rows of either kind it goes to 0.
        if (last[kind] < 0)
            at = analog ? 0 : last[CNexloDoc::RowSimAnalog] + 1;
        std::vector<SimulatorRow> added;
        // The lower bound of 1 keeps slot 0 out when the old count is 0.
        for (std::int32_t i = std::max(oldCount, 1); i < newCount; ++i) {
            // Link counters of a new slot start from zero whether or not it is defined, which
            // agrees with the unmarked rows added below.
            for (std::int32_t* v : {simulatorHasInput(m_ctx.doc, type, i), simulatorOutputCount(m_ctx.doc, type, i)})
                if (v)
                    *v = 0;
            if (grown.isDefined(i))
                added.push_back({simulatorItemData(type, i, SimMark::None), listedSimulatorName(grown, i), true});
        }
        const auto n = static_cast<std::int32_t>(added.size());
        // Returning before setCounts leaves the old count in place, so the next call tries the
        // same slots again.
        if (!insertRows(at, std::move(added)))
            return false;
        if (n > 0) {
            // Only a kind that had no rows gets a new first row; otherwise its block just grows at
            // the end.
            if (last[kind] < 0)
                first[kind] = at;
            last[kind] = at + n - 1;
            if (analog) {
                // Analog rows go in above the digital block and push it down: three new rows move
                // a digital range of 5 to 9 to 8 to 12. An empty digital range keeps its marker
                // values.
                if (last[CNexloDoc::RowSimDigital] >= 0) {
                    first[CNexloDoc::RowSimDigital] += n;
                    last[CNexloDoc::RowSimDigital] += n;
                }
            }
        }
        // usableCount may clamp below the old count; the maximum keeps the count from shrinking.
        const std::int32_t counted = std::max(newCount, oldCount);
        // setCounts takes both counts, so the other kind's current one is read again and passed
        // back unchanged.
        const SimulatorTables after = m_ctx.simulator.tables();
        m_ctx.simulator.setCounts(analog ? counted : after.analog.count(), analog ? after.digital.count() : counted);
        return true;
    };
    // Analog must come first, because it shifts the range from which the digital insert position
    // is taken. If it fails, digital is not tried.
    return grow(kSimAnalog, hostAnalog) && grow(kSimDigital, hostDigital);
}

// ---- picking ----------------------------------------------------------------------------------

std::shared_ptr<CRelationshipItem> SimulatorPointList::selectRelationOf(std::int32_t index, char type)
{
    // Has a side effect: the match is also selected in the relation list. Invalid relations are
    // passed over, and null means none matched.
    return m_ctx.relations->selectFirstValid(
        [&](const CRelationshipItem& R) { return R.m_nSimIndex == index && R.m_cSimType == type; });
}

void SimulatorPointList::PickPoint(std::optional<int> row)
{
    if (m_ctx.state != EditState::ReadOnly && row && valid(*row)) {
        const SimulatorRow& r = this->row(*row);
        const SimulatorItem item = decodeSimulatorItem(r.itemData);
        const std::string rowName = r.name;
        const std::string tableName = listedSimulatorName(tableOf(m_ctx.simulator.tables(), item.type), item.index);
        std::int32_t* hasInput = simulatorHasInput(m_ctx.doc, item.type, item.index);
        if (hasInput && *hasInput == 1) {
            // Written by a DCS output already: show that relation and its DCS point. A row listed
            // without marks is looked up all the same; a row marked as feeding contradicts the
            // document.
            std::shared_ptr<CRelationshipItem> R;
            if (item.mark == SimMark::Feeding)
                m_ctx.message("错误:错误的itemdata!");
            else
                R = selectRelationOf(item.index, item.type);
            if (R) {
                m_ctx.dcsPoints->SelectDcsPoint(R->m_nDcsNumber, R->m_cDcsKind);
                m_ctx.message("此点已经对应的DCS数据库里:" + R->m_strDcsName);
            } else {
                // Clearing the flag and the written mark sends the next double-click to the
                // LinkPoint branch, provided the names still agree.
                m_ctx.message("此点已经对应的DCS数据点找不到!\n重新双击一次,则可建立连接.");
                *hasInput = 0;
                SetSimulatorRowMark(item.index, item.type, false, true);
            }
        } else if (rowName == tableName) {
            m_ctx.relations->LinkPoint(rowName, item.index, item.type, 's');
            m_ctx.doc.SetModifiedFlag();
        } else {
            m_ctx.message("表格中的点名与共享内存中的不对应!");
        }
    }
    // Runs after the pick because `row` refers to the list before any insertion, which could move
    // rows. It also runs in the read-only state and for a click on no row.
    AppendNewSimulatorPoints();
}

std::optional<PointLinksRequest> SimulatorPointList::ShowPointLinks(int row)
{
    if (!valid(row))
        return std::nullopt;
    const SimulatorItem item = decodeSimulatorItem(this->row(row).itemData);
    if (item.mark == SimMark::None)
        return std::nullopt;
    if (item.mark == SimMark::Feeding) {
        const auto* count = simulatorOutputCount(m_ctx.doc, item.type, item.index);
        // Several relations need the dialog. With a single one, control falls through and selects
        // that relation and its DCS point directly.
        if (count && *count > 1)
            return PointLinksRequest{'l', item.index, item.type};
    }
    if (const auto R = selectRelationOf(item.index, item.type))
        m_ctx.dcsPoints->SelectDcsPoint(R->m_nDcsNumber, R->m_cDcsKind);
    return std::nullopt;
}

// ---- marks and selection ----------------------------------------------------------------------

bool SimulatorPointList::SetSimulatorRowMark(std::int32_t index, char type, bool set, bool written)
{
    if (type != kSimAnalog && type != kSimDigital)
        return false;
    const std::int32_t plain = simulatorItemData(type, index, SimMark::None);
    const std::int32_t marked = simulatorItemData(type, index, written ? SimMark::Written : SimMark::Feeding);
    // Rows are matched on the whole item data, mark included. Setting a mark on a row that already
    // carries one, or clearing a different mark, finds nothing and returns false.
    const std::int32_t from = set ? plain : marked;
    for (int r = 0; r < size(); ++r)
        if (this->row(r).itemData == from) {
            mutableRow(r).itemData = set ? marked : plain;
            rowChanged(r);
            return true;
        }
    return false;
}

bool SimulatorPointList::SelectSimulatorPoint(std::int32_t index, char type, const std::string& name)
{
    for (int r = 0; r < size(); ++r) {
        const SimulatorItem item = decodeSimulatorItem(this->row(r).itemData);
        if (item.index != index || item.type != type)
            continue;
        // The first row with this index and type decides: a differing name ends the search without
        // a selection. `name` is cut to the listed length first, since the row holds the cut form.
        if (this->row(r).name != listedSimulatorName(name))
            return false;
        cursor().selectRow(r, Scroll::WholeRows);
        return true;
    }
    return false;
}

bool SimulatorPointList::SelectFeedingRow(std::int32_t index, char type)
{
    if (type != kSimAnalog && type != kSimDigital)
        return false;
    // The mark is part of the value searched for, so an unmarked or written row of the same point
    // does not match.
    const std::int32_t feeding = simulatorItemData(type, index, SimMark::Feeding);
    for (int r = 0; r < size(); ++r)
        if (this->row(r).itemData == feeding) {
            cursor().selectRow(r, Scroll::WholeRows);
            return true;
        }
    return false;
}

} // namespace dcs::simulator
