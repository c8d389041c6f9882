// The DCS point list: filling, picking, the link marks and selecting a point.
#include "simulator/editing/dcs_point_list.h"
#include "simulator/editing/relation_list.h"
#include "simulator/editing/simulator_point_list.h"

#include <cstdio>

namespace dcs::simulator {

// One flat table of rows is built from the document's six point lists, and clicks on it are turned
// into links or selections. A row holds copies of kind, mark and number, while its texts are read
// through its position in the document's list. The rows must therefore be refilled by OnUpdate
// when those lists change. Marks exist both in the row and in the point record, and the two have
// to be changed together. Picking and showing links work with the relation list and the simulator
// point list through the shared context.
const std::array<const char*, DcsPointList::kColumns> DcsPointList::kHeaders = {"名称", "类型", "所在站", "描述"};

namespace {

constexpr const char* kNotInLists = "在链表中查不到表格中的点或者名称不对应!";
constexpr const char* kKindError = "在由itemdata判断点类型时出错!";

template <class List>
std::optional<DcsRecordView> viewAt(const List& list, std::int32_t position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= list.GetCount())
        return std::nullopt;
    const auto* p = list.GetAt(static_cast<std::size_t>(position));
    if (!p)
        return std::nullopt;
    // The view points at the record's own strings, so it may be used only while the record stays
    // in its list.
    return DcsRecordView{&p->m_tag, &p->m_description, p->m_pointNumber, p->m_station};
}

} // namespace

std::optional<DcsRecordView> dcsRecordAt(const DcsPointLists& lists, int kind, std::int32_t position)
{
    switch (kind) {
    case kKindAI: return viewAt(lists.m_listAI, position);
    case kKindDI: return viewAt(lists.m_listDI, position);
    case kKindRT: return viewAt(lists.m_listRT, position);
    case kKindTC: return viewAt(lists.m_listTC, position);
    case kKindAO: return viewAt(lists.m_listAO, position);
    case kKindDO: return viewAt(lists.m_listDO, position);
    default: return std::nullopt;
    }
}

// ---- filling ----------------------------------------------------------------------------------

void DcsPointList::OnUpdate()
{
    CNexloDoc& doc = m_ctx.doc;
    std::vector<DcsRow> rows;
    const auto add = [&](const auto& list, int kind, CNexloDoc::RowKind rowKind, auto markOf) {
        const auto first = static_cast<std::int32_t>(rows.size());
        std::int32_t position = 0;
        for (const auto& p : list) {
            if (p)
                rows.push_back({kind, markOf(*p), p->m_pointNumber, position});
            // Empty entries get no row but still count, because the position indexes the
            // document's list: point, empty, point gives rows with positions 0 and 2.
            ++position;
        }
        const auto last = static_cast<std::int32_t>(rows.size()) - 1;
        // A kind without rows gets first 1000000 and last -1, a range no row can fall into. With
        // two AI points and no DI, AI has 0 to 1 and DI this empty range.
        doc.m_firstRow[rowKind] = last >= first ? first : 1000000;
        doc.m_lastRow[rowKind] = last >= first ? last : -1;
    };
    const auto input = [](const InputLinkMark& m) { return m.bHasInput == 1; };
    const auto output = [](const OutputLinkMarks& m) { return m.bHasOutput == 1; };
    rows.reserve(doc.m_listAI.GetCount() + doc.m_listDI.GetCount() + doc.m_listRT.GetCount() +
                 doc.m_listTC.GetCount() + doc.m_listDO.GetCount() + doc.m_listAO.GetCount());
    add(doc.m_listAI, kKindAI, CNexloDoc::RowAI, input);
    add(doc.m_listDI, kKindDI, CNexloDoc::RowDI, input);
    add(doc.m_listRT, kKindRT, CNexloDoc::RowRT, input);
    add(doc.m_listTC, kKindTC, CNexloDoc::RowTC, input);
    add(doc.m_listDO, kKindDO, CNexloDoc::RowDO, output);
    add(doc.m_listAO, kKindAO, CNexloDoc::RowAO, output);
    resetRows(std::move(rows));
}

std::string DcsPointList::text(int row, int column) const
{
    if (!valid(row))
        return {};
    const DcsRow& r = this->row(row);
    // The type needs only the row's kind, so it shows even when the record cannot be reached.
    if (column == Type)
        return dcsKindText(dcsKindLetter(r.kind));
    const auto record = dcsRecordAt(m_ctx.doc, r.kind, r.position);
    if (!record)
        return {};
    switch (column) {
    case Tag: return *record->tag;
    case Station: {
        char text[24];
        std::snprintf(text, sizeof text, "%d站", static_cast<int>(record->station));
        return text;
    }
    case Description: return *record->description;
    default: return {};
    }
}

RowColours DcsPointList::colours(int row, bool selected) const
{
    // A row outside the list is coloured as an unmarked row of no kind.
    const DcsRow r = valid(row) ? this->row(row) : DcsRow{};
    return dcsRowColours(m_ctx.doc.m_colors, r.kind, r.mark, selected);
}

int DcsPointList::rowOf(int kind, std::int32_t number) const
{
    // Kind and number must both match, as points of different kinds may carry the same number.
    for (int r = 0; r < size(); ++r)
        if (this->row(r).kind == kind && this->row(r).number == number)
            return r;
    return -1;
}

// ---- picking ----------------------------------------------------------------------------------

std::shared_ptr<CRelationshipItem> DcsPointList::selectRelationOf(std::int32_t number, char kind)
{
    return m_ctx.relations->selectFirstValid(
        [&](const CRelationshipItem& R) { return R.m_nDcsNumber == number && R.m_cDcsKind == kind; });
}

// An input that is already linked leads to its simulator point instead of a new link; an unlinked
// input, or any output, goes on to LinkPoint.
void DcsPointList::PickPoint(std::optional<int> hit)
{
    if (m_ctx.state == EditState::ReadOnly)
        return;
    const std::optional<int> selected = cursor().selectedRow();
    const int row = selected ? *selected : hit.value_or(-1);
    if (!valid(row))
        return;
    // The row is copied because the calls below can change the rows.
    const DcsRow r = this->row(row);
    const std::string rowTag = text(row, Tag);
    const char kind = dcsKindLetter(r.kind);
    if (!kind) {
        m_ctx.message("该项数据类型错误!");
        m_ctx.message(kNotInLists);
        return;
    }
    CNexloDoc& doc = m_ctx.doc;
    const std::string* recordTag = nullptr;
    InputLinkMark* input = nullptr;
    // The record is looked up by number, while rowTag came through the row's position. Comparing
    // the two names further down shows whether row and lists still agree.
    const auto find = [&](const auto& list) {
        auto* p = findPoint(list, r.number);
        if (p)
            recordTag = &p->m_tag;
        return p;
    };
    switch (r.kind) {
    case kKindAI: input = find(doc.m_listAI); break;
    case kKindDI: input = find(doc.m_listDI); break;
    case kKindRT: input = find(doc.m_listRT); break;
    case kKindTC: input = find(doc.m_listTC); break;
    // For outputs the result is dropped and `input` stays null, so an output with links can be
    // picked again and feed another simulator point.
    case kKindAO: find(doc.m_listAO); break;
    default: find(doc.m_listDO); break;
    }
    if (!recordTag) {
        m_ctx.message(kNotInLists);
        return;
    }
    if (input && input->bHasInput == 1) {
        const auto R = selectRelationOf(r.number, kind);
        // Without a valid relation the simulator list is not searched, and the mark counts as
        // having nothing behind it.
        const bool simulatorFound = R && m_ctx.simulatorPoints->SelectFeedingRow(R->m_nSimIndex, R->m_cSimType);
        if (R && !simulatorFound)
            m_ctx.message("在仿真机数据点表里没找到该点");
        if (simulatorFound) {
            m_ctx.message("此输入点已经对应了一个仿真机数据:" + R->m_strSimName);
        } else {
            // The mark has no simulator point to show, so it is cleared in the record here and in
            // the row by the next call, which clears only output records itself. No link is made
            // yet; the next double-click finds the input free.
            input->bHasInput = 0;
            SetDcsRowMark(r.number, kind, false);
            m_ctx.message("此输入点已经对应的仿真机数据找不到!\n重新双击可以建立连接.");
        }
        return;
    }
    if (*recordTag != rowTag) {
        m_ctx.message(kNotInLists);
        return;
    }
    m_ctx.relations->LinkPoint(*recordTag, r.number, kind, 'l');
    rowChanged(row);
    doc.SetModifiedFlag();
}

std::optional<PointLinksRequest> DcsPointList::ShowPointLinks(int row)
{
    if (!valid(row) || !this->row(row).mark)
        return std::nullopt;
    const DcsRow r = this->row(row);
    const char kind = dcsKindLetter(r.kind);
    if (!kind)
        return std::nullopt;
    // Several links cannot be shown by one selection, so the caller gets a request for the dialog.
    // With a single link the relation and its simulator point are selected right here, so an empty
    // result does not mean failure.
    if (const OutputLinkMarks* marks = m_ctx.doc.findOutput(kind, r.number); marks && marks->nOutputLinks >= 2)
        return PointLinksRequest{'d', r.number, kind};
    if (const auto R = selectRelationOf(r.number, kind))
        m_ctx.simulatorPoints->SelectSimulatorPoint(R->m_nSimIndex, R->m_cSimType, R->m_strSimName);
    return std::nullopt;
}

// ---- marks and selection ----------------------------------------------------------------------

bool DcsPointList::SetDcsRowMark(std::int32_t number, char kind, bool set)
{
    const int code = dcsKindCode(kind);
    // An unknown kind letter has code 0 and ends like a missing row, with false and nothing
    // changed.
    const int row = code ? rowOf(code, number) : -1;
    if (row < 0)
        return false;
    mutableRow(row).mark = set;
    // Only clearing reaches the document, and only for outputs. The record of an input, and any
    // mark being set, are left to the caller; the link count is not touched.
    if (!set)
        if (OutputLinkMarks* marks = m_ctx.doc.findOutput(kind, number))
            marks->bHasOutput = 0;
    rowChanged(row);
    return true;
}

bool DcsPointList::selectKindNumber(int kind, std::int32_t number)
{
    const int row = rowOf(kind, number);
    if (row < 0)
        return false;
    cursor().selectRow(row, Scroll::WholeRows);
    return true;
}

bool DcsPointList::SelectDcsPoint(std::int32_t number, char kind)
{
    const int code = dcsKindCode(kind);
    // An unknown kind gives two messages, this one and then the general one for a point not found.
    if (!code)
        m_ctx.message(kKindError);
    if (code && selectKindNumber(code, number))
        return true;
    m_ctx.message("在KR7700数据点表里没找到该点");
    return false;
}

bool DcsPointList::LocateDcsPoint(std::int32_t number, int typeCode)
{
    // The tree numbers its types differently from the rows, so its code is turned into the kind
    // letter first and then into the row's kind code.
    const char kind = locateTypeLetter(typeCode);
    if (!kind) {
        m_ctx.message(kKindError);
        return false;
    }
    if (selectKindNumber(dcsKindCode(kind), number))
        return true;
    m_ctx.message("在列表视里没找到该点");
    return false;
}

} // namespace dcs::simulator
