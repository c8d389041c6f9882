// The record list CParvekView: one row per record of the kind chosen in the tree, in report style
// with full-row selection; add, edit and delete of records through the record dialogs, the column
// sort, and the printed report of what it shows.
#pragma once

#include "history/editor/record_rows.h"
#include "history/editor/report_pages.h"

#include <QTreeWidget>

#include <functional>

class QPrinter;

namespace dcs::history {

class CTree;

class CParvekView : public QTreeWidget {
public:
    explicit CParvekView(CParvekDoc& doc, QWidget* parent = nullptr);

    void SetTree(CTree* tree) { m_tree = tree; }
    // Pane 1 of the status bar ("当前列表项数为: %d").
    std::function<void(const QString&)> m_showCount;
    // Today's date for the report's footer.
    std::function<ReportDate()> m_today;

    RecordKind Kind() const { return static_cast<RecordKind>(m_doc.m_nCurType); }

    void OnInitialUpdate() { SetColumns(); }
    void SetColumns();
    void FillList();
    void InsertNormalRow(int index, const CNomalStyle& record);
    void InsertHourRow(int index, const CHourStyle& record);
    void InsertDayRow(int index, const CDayStyle& record);
    void InsertGroupRow(int index, const CMemStyle& group);
    void InsertItemRow(int index, const CMemGroup& item);
    void InsertSOERow(int index, const std::string& name);

    void OnAdd() { AddRecord(topLevelItemCount()); }
    void AddRecord(int index);
    void OnDelete();
    void OnProperties();
    void EditRecord(int row);
    // Selects the row whose first column is `text` (or `number` as "%d" when above 0) and scrolls
    // to it; with a number it then opens that row's properties.
    void SelectRow(const std::string& text, std::int32_t number = 0);
    void OnColumnClick(int column);

    bool OnUpdateAdd() const { return m_doc.CanEdit(); }
    bool OnUpdateDelete() const { return m_doc.CanEdit(); }
    bool OnUpdatePrint() const { return m_doc.CanEdit(); }
    bool OnUpdateProperties() const { return m_doc.CanEdit() && SelectedRow() >= 0; }
    int SelectedRow() const;

    // The print job of the list as it is shown, for the printer's page.
    ReportJob MakeJob(const QPrinter& printer) const;
    void OnFilePrint(QPrinter& printer);
    void OnFilePrintPreview(QPrinter& printer);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void InsertRow(int index, const RecordRow& row);
    void ShowCount();
    void RebuildRow(int row);
    std::string RowName(int row) const;
    bool RefuseUnknown(const StationPointLookup& point);
    void EditNormal(int row, const std::string& name);
    template <class Record>
    void EditStatistic(int row, const std::string& name, Record& record, bool day);
    void EditSOE(int row, const std::string& name);
    void EditItem(int row, const std::string& name);

    CParvekDoc& m_doc;
    CTree* m_tree = nullptr;
    ColumnSort m_sort;
};

} // namespace dcs::history
