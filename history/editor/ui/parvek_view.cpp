// The record list.
#include "history/editor/ui/parvek_view.h"

#include "history/editor/ui/point_browse_dlg.h"
#include "history/editor/ui/record_dlgs.h"
#include "history/editor/ui/report_printer.h"
#include "history/editor/ui/tree_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <ctime>

namespace dcs::history {

namespace {

// Shows the document's records of the chosen kind as rows and carries adds, edits and deletes back
// into the document. FillList builds the rows from the definitions, and InsertRow puts each one
// in. A row holds only text, so delete and the edit methods go back from its first column to the
// record by name or group number, never by row position, which a column sort may have changed.
// Changes run a dialog through RunNested, check the result against the document, write it, mark
// the document dirty and then renew the row. Printing takes its rows from the widget, so it
// follows the order on screen.
template <class List>
auto* findNamed(List& list, const std::string& name)
{
    for (const auto& r : list)
        if (r && r->m_strName == name)
            return r.get();
    return static_cast<typename List::value_type::element_type*>(nullptr);
}

// Reads the clock in local time. tm counts years from 1900 and months from 0, so 5 March 2024
// arrives as 124, 2, 5 and leaves as 2024, 3, 5; the day already starts at 1.
ReportDate localToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}

} // namespace

// The document is kept by reference and must outlive the view. Single selection of whole rows lets
// SelectedRow stand for one record. The header is clickable but Qt's own sorting is left off,
// because OnColumnClick does the ordering itself.
CParvekView::CParvekView(CParvekDoc& doc, QWidget* parent) : QTreeWidget(parent), m_doc(doc)
{
    setObjectName("CParvekView");
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    header()->setSortIndicatorShown(false);
    connect(header(), &QHeaderView::sectionClicked, this, &CParvekView::OnColumnClick);
    // The date source is a replaceable function; MakeJob falls back on localToday when it has been
    // emptied.
    m_today = localToday;
}

// Fits the header to the current kind and leaves the list empty, so FillList has to follow when
// rows are wanted. FillList does not touch the columns, hence a change of kind needs both, in this
// order.
void CParvekView::SetColumns()
{
    clear();
    const auto columns = RecordListColumns(Kind());
    QStringList titles;
    for (const auto& c : columns)
        titles << qs(c.title);
    // The sections have to exist before the loop below can give them widths and alignment.
    setColumnCount(static_cast<int>(columns.size()));
    setHeaderLabels(titles);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        header()->resizeSection(i, columns[static_cast<std::size_t>(i)].width);
        headerItem()->setTextAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// Rebuilds all rows from the definitions in document order, which also undoes the row order of an
// earlier column sort. It does not keep the selection.
void CParvekView::FillList()
{
    clear();
    const HistoryDefinitions& d = m_doc.Definitions();
    // Counts inserted rows, not list positions, so an empty pointer leaves no gap: with entries A,
    // null, B the rows are A at 0 and B at 1.
    int row = 0;
    switch (Kind()) {
    case RecordKind::Normal:
        for (const auto& r : d.m_NormalList)
            if (r)
                InsertNormalRow(row++, *r);
        break;
    case RecordKind::Hour:
        for (const auto& r : d.m_HourList)
            if (r)
                InsertHourRow(row++, *r);
        break;
    case RecordKind::Day:
        for (const auto& r : d.m_DayList)
            if (r)
                InsertDayRow(row++, *r);
        break;
    case RecordKind::RecallGroups:
        for (const auto& g : d.m_MemList)
            if (g)
                InsertGroupRow(row++, *g);
        break;
    case RecordKind::Soe:
        for (const auto& name : d.m_strSOEName)
            InsertSOERow(row++, name);
        break;
    case RecordKind::RecallItems:
        // Recall items belong to the current group. When that group is not found the list stays
        // empty and the count shown is 0.
        if (const CMemStyle* g = d.findGroup(m_doc.m_nCurGroup))
            for (const auto& item : *g->m_pItemList)
                if (item)
                    InsertItemRow(row++, *item);
        break;
    }
    ShowCount();
}

// The one place where a row enters the widget. A row flagged as missing is reported with its first
// text and is still inserted, so the user can see the record and delete it.
void CParvekView::InsertRow(int index, const RecordRow& row)
{
    if (row.missing)
        m_doc.Prompter().Tell(MissingPointMessage(Kind(), row.texts.empty() ? std::string() : row.texts[0]),
                              kCaptionError, MessageKind::Error, true);
    QStringList texts;
    for (const auto& t : row.texts)
        texts << qs(t);
    // The index is forced into the valid range, since an insert outside it would be ignored by Qt
    // and the new item lost. With 5 rows, index 12 becomes 5 and the row goes to the end.
    insertTopLevelItem(std::clamp(index, 0, topLevelItemCount()), new QTreeWidgetItem(texts));
}

// These six differ only in the function that turns the record into texts; hour and day records
// share StatisticRow.
void CParvekView::InsertNormalRow(int index, const CNomalStyle& record) { InsertRow(index, NormalRow(m_doc, record)); }
void CParvekView::InsertHourRow(int index, const CHourStyle& record) { InsertRow(index, StatisticRow(m_doc, record)); }
void CParvekView::InsertDayRow(int index, const CDayStyle& record) { InsertRow(index, StatisticRow(m_doc, record)); }
void CParvekView::InsertGroupRow(int index, const CMemStyle& group) { InsertRow(index, GroupRow(group)); }
void CParvekView::InsertItemRow(int index, const CMemGroup& item) { InsertRow(index, ItemRow(m_doc, item)); }
void CParvekView::InsertSOERow(int index, const std::string& name) { InsertRow(index, SOERow(m_doc, name)); }

void CParvekView::ShowCount()
{
    if (m_showCount)
        m_showCount(QString::fromUtf8("当前列表项数为: %1").arg(topLevelItemCount()));
}

// Gives the position on screen, or -1 with nothing selected. After a sort it is no index into the
// document's lists.
int CParvekView::SelectedRow() const
{
    const auto items = selectedItems();
    return items.isEmpty() ? -1 : indexOfTopLevelItem(items.front());
}

// The first column is the key by which a row finds its record: a name, or the number in the case
// of recall groups. A row outside the list gives an empty string.
std::string CParvekView::RowName(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? us(item->text(0)) : std::string();
}

// Returns true when the point was not found and the user has been told, so a caller simply stops
// on true.
bool CParvekView::RefuseUnknown(const StationPointLookup& point)
{
    if (point.found())
        return false;
    m_doc.Prompter().Tell("点名不存在！", kCaptionError, MessageKind::Error, true);
    return true;
}

// Works in three stages: a dialog for the kind collects the input, the name is checked, and the
// record is built and handed to the document. Each early return comes before the row is inserted,
// so a cancelled or refused add leaves list and dirty mark alone. The index only places the row on
// screen; it is not passed to the document.
void CParvekView::AddRecord(int index)
{
    if (!m_doc.CanEdit())
        return;
    const RecordKind kind = Kind();
    std::string name;
    double deadBand = 0;
    int calcType = 0;
    int interval = 0, before = 0, after = 0;
    switch (kind) {
    case RecordKind::Normal: {
        CNormalRecordDlg dlg(m_doc, window());
        // The dead band is a percentage in the dialog and a fraction in the record. The starting
        // 1.0 is stored as 1.0 * 0.01 = 0.01, and EditNormal multiplies by 100 to show 1.0 again.
        dlg.m_dDeadBand = 1.0;
        dlg.OnInitDialog();
        if (ParvekDialog::RunNested(dlg) != QDialog::Accepted)
            return;
        name = dlg.m_point.m_strName;
        deadBand = dlg.m_dDeadBand;
        break;
    }
    case RecordKind::Hour:
    case RecordKind::Day: {
        CHourDayRecordDlg dlg(m_doc, kind == RecordKind::Day, window());
        dlg.m_nCalcType = 0;
        dlg.OnInitDialog();
        if (ParvekDialog::RunNested(dlg) != QDialog::Accepted)
            return;
        name = dlg.m_point.m_strName;
        calcType = dlg.m_nCalcType;
        break;
    }
    case RecordKind::Soe: {
        CPointBrowseDlg dlg(m_doc, BrowseMode::SoePoints, 0, {}, window());
        if (ParvekDialog::RunNested(dlg) != QDialog::Accepted)
            return;
        name = dlg.Name();
        break;
    }
    case RecordKind::RecallItems: {
        CRecallItemDlg dlg(m_doc, window());
        dlg.m_nInterval = 10;
        dlg.m_nBefore = 50;
        dlg.m_nAfter = 50;
        dlg.OnInitDialog();
        if (ParvekDialog::RunNested(dlg) != QDialog::Accepted)
            return;
        name = dlg.m_point.m_strName;
        interval = dlg.m_nInterval;
        before = dlg.m_nBefore;
        after = dlg.m_nAfter;
        break;
    }
    // Groups are not made here; a double click on empty space sends them to the tree's AddGroup.
    case RecordKind::RecallGroups: return;
    }
    // The check is made per kind, as the kind's code goes in with the name. It comes before the
    // lookup, so a name already recorded stops here.
    if (m_doc.IsPointRecorded(codeOf(kind), name))
        return;
    // Description and type are taken from this lookup and not from the dialog, so the record
    // carries what the station database says at this moment.
    const StationPointLookup point = m_doc.LookupPoint(name);
    if (RefuseUnknown(point))
        return;
    switch (kind) {
    case RecordKind::Normal: {
        auto r = std::make_shared<CNomalStyle>();
        r->m_strName = name;
        r->m_strDesc = point.desc;
        r->m_nType = point.kind;
        r->m_dDeadBand = deadBand * 0.01;
        // The document may turn the record down, and then no row may appear for it. The other
        // kinds below keep the same order.
        if (!m_doc.AddNormal(r))
            return;
        InsertNormalRow(index, *r);
        break;
    }
    case RecordKind::Hour:
    case RecordKind::Day: {
        // Works on the fields that hour and day records have in common, so both are filled alike;
        // only the record's class and the list it joins differ.
        const auto fill = [&](StatisticRecordFields& r) {
            r.m_strName = name;
            r.m_strDesc = point.desc;
            r.m_nType = point.kind;
            r.m_nCalcType = calcType;
        };
        if (kind == RecordKind::Hour) {
            auto r = std::make_shared<CHourStyle>();
            fill(*r);
            if (!m_doc.AddHour(r))
                return;
            InsertHourRow(index, *r);
        } else {
            auto r = std::make_shared<CDayStyle>();
            fill(*r);
            if (!m_doc.AddDay(r))
                return;
            InsertDayRow(index, *r);
        }
        break;
    }
    case RecordKind::Soe:
        if (!m_doc.AddSOEName(name))
            return;
        InsertSOERow(index, name);
        break;
    case RecordKind::RecallItems: {
        auto item = std::make_shared<CMemGroup>();
        item->m_nInterval = interval;
        item->m_nBefore = before;
        item->m_nAfter = after;
        item->m_strName = name;
        item->m_strDesc = point.desc;
        item->m_nType = point.kind;
        // The item goes to the group that is current now, the same one FillList shows.
        if (!m_doc.AddMemItem(m_doc.m_nCurGroup, item))
            return;
        InsertItemRow(index, *item);
        break;
    }
    case RecordKind::RecallGroups: return;
    }
    m_doc.SetDirty(1);
    // No number is passed, so the new row is only selected and scrolled to, without its properties
    // opening.
    SelectRow(name);
    ShowCount();
}

// Asks first, then removes the record from the document and last the row from the widget. Nothing
// is changed unless the answer is Ok.
void CParvekView::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0 || !m_doc.CanEdit())
        return;
    const RecordKind kind = Kind();
    // Taken before the question is asked, since both the question and the later search in the
    // document depend on it.
    const std::string text = RowName(row);
    const Answer a = m_doc.Prompter().Ask(
        Prompt{Message{DeleteQuestion(kind, text), kCaptionNote, MessageKind::Warning}, Buttons::OkCancel, std::nullopt});
    if (a != Answer::Ok)
        return;
    HistoryDefinitions& d = m_doc.Definitions();
    switch (kind) {
    case RecordKind::Normal:
        // If two entries bear the same name, the search returns the first of them.
        if (const auto* r = findNamed(d.m_NormalList, text))
            m_doc.RemoveNormal(r);
        break;
    case RecordKind::Hour:
        if (const auto* r = findNamed(d.m_HourList, text))
            m_doc.RemoveHour(r);
        break;
    case RecordKind::Day:
        if (const auto* r = findNamed(d.m_DayList, text))
            m_doc.RemoveDay(r);
        break;
    case RecordKind::RecallItems:
        if (CMemStyle* g = d.findGroup(m_doc.m_nCurGroup)) {
            auto& items = g->m_pItemList->items();
            // The list may hold empty pointers, so each is tested before its name is read.
            const auto at = std::ranges::find_if(items, [&](const auto& i) { return i && i->m_strName == text; });
            if (at != items.end())
                items.erase(at);
        }
        break;
    case RecordKind::RecallGroups: {
        // For groups the first column holds the number as decimal text, so \"12\" leads to group
        // 12.
        const std::int32_t number = std::atoi(text.c_str());
        if (m_tree)
            m_tree->RemoveGroupNode(number);
        if (const CMemStyle* g = d.findGroup(number))
            m_doc.RemoveMemGroup(g);
        break;
    }
    case RecordKind::Soe: m_doc.RemoveSOEName(text); break;
    }
    m_doc.SetDirty(1);
    // takeTopLevelItem only detaches the item and passes ownership to the caller, so it has to be
    // deleted here.
    delete takeTopLevelItem(row);
    ShowCount();
}

void CParvekView::OnProperties()
{
    if (OnUpdateProperties())
        EditRecord(SelectedRow());
}

// Sends the row to the editor for its kind. The range test lets callers pass -1 for no selection.
// Groups are edited by the tree, which is why nothing happens for them when no tree is set.
void CParvekView::EditRecord(int row)
{
    if (row < 0 || row >= topLevelItemCount() || !m_doc.CanEdit())
        return;
    const std::string name = RowName(row);
    HistoryDefinitions& d = m_doc.Definitions();
    switch (Kind()) {
    case RecordKind::Normal: EditNormal(row, name); break;
    case RecordKind::Hour:
        if (auto* r = findNamed(d.m_HourList, name))
            EditStatistic(row, name, *r, false);
        break;
    case RecordKind::Day:
        if (auto* r = findNamed(d.m_DayList, name))
            EditStatistic(row, name, *r, true);
        break;
    case RecordKind::RecallGroups:
        if (m_tree)
            m_tree->EditGroup(std::atoi(name.c_str()));
        break;
    case RecordKind::Soe: EditSOE(row, name); break;
    case RecordKind::RecallItems: EditItem(row, name); break;
    }
}

// Edits the record in place, so its position in the document's list stays the same. All checks
// come before the first assignment; a cancel, a duplicate or an unknown point therefore leaves the
// record as it was.
void CParvekView::EditNormal(int row, const std::string& name)
{
    CNomalStyle* r = findNamed(m_doc.Definitions().m_NormalList, name);
    if (!r)
        return;
    CNormalRecordDlg dlg(m_doc, window());
    dlg.m_point.m_bProperties = true;
    dlg.m_point.m_strName = r->m_strName;
    dlg.m_point.m_nPointType = r->m_nType;
    dlg.m_dDeadBand = r->m_dDeadBand * 100;
    dlg.OnInitDialog();
    if (ParvekDialog::RunNested(dlg) != QDialog::Accepted)
        return;
    const std::string chosen = dlg.m_point.m_strName;
    // An unchanged name is exempt, because the record being edited would otherwise be found as its
    // own duplicate. The other edit methods make the same exception.
    if (chosen != name && m_doc.IsPointRecorded(codeOf(RecordKind::Normal), chosen))
        return;
    const StationPointLookup point = m_doc.LookupPoint(chosen);
    if (RefuseUnknown(point))
        return;
    r->m_strName = chosen;
    r->m_strDesc = point.desc;
    r->m_nType = point.kind;
    r->m_dDeadBand = dlg.m_dDeadBand * 0.01;
    m_doc.SetDirty(1);
    // The old item is dropped and a new one built at the same position, so that all columns follow
    // the record. The selection went with the old item and is set again by name.
    delete takeTopLevelItem(row);
    InsertNormalRow(row, *r);
    SelectRow(chosen);
}

// Serves hour and day records, which share the fields used here; `day` picks the dialog's form and
// the kind for the duplicate check.
template <class Record>
void CParvekView::EditStatistic(int row, const std::string& name, Record& record, bool day)
{
    // A point that has left the station database is reported before any dialog opens, and the
    // record stays untouched until the user deletes it.
    if (!m_doc.LookupPoint(name).found()) {
        m_doc.Prompter().Tell("系统数据库中已经没有该点，请删除！", kCaptionError, MessageKind::Error, true);
        return;
    }
    CHourDayRecordDlg dlg(m_doc, day, window());
    dlg.m_point.m_bProperties = true;
    dlg.m_point.m_strName = record.m_strName;
    dlg.m_point.m_nPointType = record.m_nType;
    dlg.m_nCalcType = record.m_nCalcType;
    dlg.OnInitDialog();
    if (ParvekDialog::RunNested(dlg) != QDialog::Accepted)
        return;
    const std::string chosen = dlg.m_point.m_strName;
    const RecordKind kind = day ? RecordKind::Day : RecordKind::Hour;
    if (chosen != name && m_doc.IsPointRecorded(codeOf(kind), chosen))
        return;
    const StationPointLookup point = m_doc.LookupPoint(chosen);
    if (RefuseUnknown(point))
        return;
    record.m_strName = chosen;
    record.m_strDesc = point.desc;
    record.m_nType = point.kind;
    record.m_nCalcType = dlg.m_nCalcType;
    m_doc.SetDirty(1);
    delete takeTopLevelItem(row);
    InsertRow(row, StatisticRow(m_doc, record));
    SelectRow(chosen);
}

// An SOE entry is a bare name with no record behind it, so editing means choosing another point in
// the browse dialog, which starts from the present name.
void CParvekView::EditSOE(int row, const std::string& name)
{
    if (!m_doc.LookupPoint(name).found()) {
        m_doc.Prompter().Tell("系统数据库中已经没有该点，请删除！", kCaptionError, MessageKind::Error, true);
        return;
    }
    CPointBrowseDlg dlg(m_doc, BrowseMode::SoePoints, 0, name, window());
    if (ParvekDialog::RunNested(dlg) != QDialog::Accepted)
        return;
    const std::string chosen = dlg.Name();
    if (RefuseUnknown(m_doc.LookupPoint(chosen)))
        return;
    if (chosen != name && m_doc.IsPointRecorded(codeOf(RecordKind::Soe), chosen))
        return;
    auto& names = m_doc.Definitions().m_strSOEName;
    // Overwriting the string in place keeps the entry's position among the names.
    if (const auto it = std::ranges::find(names, name); it != names.end())
        *it = chosen;
    m_doc.SetDirty(1);
    delete takeTopLevelItem(row);
    InsertSOERow(row, chosen);
    SelectRow(chosen);
}

// The name is searched only within the current group. With no such group or item, the method ends
// before a dialog is made.
void CParvekView::EditItem(int row, const std::string& name)
{
    CMemStyle* g = m_doc.Definitions().findGroup(m_doc.m_nCurGroup);
    CMemGroup* item = g ? findNamed(*g->m_pItemList, name) : nullptr;
    if (!item)
        return;
    CRecallItemDlg dlg(m_doc, window());
    dlg.m_point.m_bProperties = true;
    dlg.m_point.m_strName = item->m_strName;
    dlg.m_point.m_nPointType = item->m_nType;
    dlg.m_nInterval = item->m_nInterval;
    dlg.m_nBefore = item->m_nBefore;
    dlg.m_nAfter = item->m_nAfter;
    dlg.OnInitDialog();
    if (ParvekDialog::RunNested(dlg) != QDialog::Accepted)
        return;
    const std::string chosen = dlg.m_point.m_strName;
    if (chosen != name && m_doc.IsPointRecorded(codeOf(RecordKind::RecallItems), chosen))
        return;
    const StationPointLookup point = m_doc.LookupPoint(chosen);
    if (RefuseUnknown(point))
        return;
    // The dialog's numbers are written together with the point's data, after the last check, so an
    // item is never left half changed.
    item->m_nInterval = dlg.m_nInterval;
    item->m_nBefore = dlg.m_nBefore;
    item->m_nAfter = dlg.m_nAfter;
    item->m_strName = chosen;
    item->m_strDesc = point.desc;
    item->m_nType = point.kind;
    m_doc.SetDirty(1);
    delete takeTopLevelItem(row);
    InsertItemRow(row, *item);
    SelectRow(chosen);
}

// The old selection is cleared first, so nothing is selected when no row matches. The comparison
// is on the exact text of the first column, and the first match wins.
void CParvekView::SelectRow(const std::string& text, std::int32_t number)
{
    clearSelection();
    const QString wanted = qs(number > 0 ? std::to_string(number) : text);
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = topLevelItem(i);
        if (item->text(0) != wanted)
            continue;
        setCurrentItem(item);
        item->setSelected(true);
        scrollToItem(item);
        if (number > 0)
            EditRecord(i);
        // The loop must not go on after EditRecord, since an edit can delete and replace the very
        // item that was found.
        return;
    }
}

// Reorders only the rows on screen; the document's lists keep their order.
void CParvekView::OnColumnClick(int column)
{
    const bool ascending = m_sort.Click(column);
    // Remembered as a pointer, because the row's index changes with the sort and taking the items
    // out loses the selection.
    QTreeWidgetItem* selected = SelectedRow() >= 0 ? topLevelItem(SelectedRow()) : nullptr;
    QList<QTreeWidgetItem*> rows;
    while (topLevelItemCount() > 0)
        rows.push_back(takeTopLevelItem(0));
    std::stable_sort(rows.begin(), rows.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        const std::string ta = us(a->text(column)), tb = us(b->text(column));
        // Descending order swaps the arguments and does not negate the result. Equal texts then
        // still compare as not less both ways, as std::stable_sort requires, and keep their
        // previous order.
        return ascending ? SortTextLess(ta, tb) : SortTextLess(tb, ta);
    });
    addTopLevelItems(rows);
    if (selected) {
        setCurrentItem(selected);
        selected->setSelected(true);
    }
}

void CParvekView::mousePressEvent(QMouseEvent* event)
{
    // A click beside the rows leaves no row selected.
    if (!itemAt(event->position().toPoint())) {
        clearSelection();
        setCurrentItem(nullptr);
    }
    QTreeWidget::mousePressEvent(event);
}

// The press that starts a double click has already set or cleared the selection. With a row
// selected its properties open; on empty space a new record or, for groups, a new group is
// started.
void CParvekView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    if (!m_doc.CanEdit())
        return;
    if (SelectedRow() >= 0)
        EditRecord(SelectedRow());
    else if (Kind() == RecordKind::RecallGroups && m_tree)
        m_tree->AddGroup();
    else
        OnAdd();
}

// Collects rows, titles and column widths from the widget, so the report has the sorted order and
// the widths the user has dragged. The page size and resolution come from the printer passed in.
ReportJob CParvekView::MakeJob(const QPrinter& printer) const
{
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        std::vector<std::string> texts;
        for (int c = 0; c < columnCount(); ++c)
            texts.push_back(us(topLevelItem(i)->text(c)));
        rows.push_back(std::move(texts));
    }
    std::vector<std::string> titles;
    std::vector<int> widths;
    for (int c = 0; c < columnCount(); ++c) {
        titles.push_back(us(headerItem()->text(c)));
        widths.push_back(header()->sectionSize(c));
    }
    const PageDots page = PrinterPageDots(printer);
    return MakeReportJob(m_doc, Kind(), std::move(rows), std::move(titles), std::move(widths), page.width,
                         page.height, page.dpiX, page.dpiY, m_today ? m_today() : localToday());
}

void CParvekView::OnFilePrint(QPrinter& printer)
{
    if (!OnUpdatePrint())
        return;
    QPrintDialog dialog(&printer, window());
    if (ParvekDialog::RunNested(dialog) != QDialog::Accepted)
        return;
    // The job is made only after the dialog is accepted, since the user may have changed paper or
    // resolution in it.
    PrintReport(printer, m_doc, MakeJob(printer));
}

void CParvekView::OnFilePrintPreview(QPrinter& printer)
{
    if (!OnUpdatePrint())
        return;
    QPrintPreviewDialog preview(&printer, window());
    // The preview can ask for painting more than once, for instance after a change of page layout,
    // so the job is made anew each time from the printer it hands over.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { PrintReport(*p, m_doc, MakeJob(*p)); });
    ParvekDialog::RunNested(preview);
}

} // namespace dcs::history
