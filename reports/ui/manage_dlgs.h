// The four report management dialogs: the report overview (130), the add-report dialog (139), the
// select-report dialog (140) and the point chooser (141). Their rules live in reports/manage.
#pragma once

#include "reports/manage/point_chooser_source.h"
#include "reports/ui/dialog_parts.h"
#include "reports/ui/tabulo_context.h"

#include <QComboBox>
#include <QTreeWidget>

namespace dcs::reports {

// Fills a tree with the report tree of the list (collapsed).
void FillReportTree(QTreeWidget& tree, const CTypedObList<CForm>& list);
// The selected report: the text of the selected item without children, else empty.
std::string SelectedReport(const QTreeWidget& tree);

class COverviewDlg : public QDialog {
public:
    COverviewDlg(TabuloContext& ctx, QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return m_tree; }
    // "属性" (1002): the properties of the selected report, then the tree filled again.
    void OnProperties();

    std::string m_strSelected;

private:
    TabuloContext& m_ctx;
    QTreeWidget* m_tree;
};

class CAddReportDlg : public QDialog {
public:
    CAddReportDlg(TabuloContext& ctx, QWidget* parent = nullptr);

    QComboBox* KindList() const { return m_kinds; }
    QLineEdit* NameEdit() const { return m_name; }
    void OnOK();

    int m_nKind = 0;
    std::string m_strName;

private:
    TabuloContext& m_ctx;
    QComboBox* m_kinds;
    QLineEdit* m_name;
};

class CSelectReportDlg : public QDialog {
public:
    CSelectReportDlg(TabuloContext& ctx, QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return m_tree; }
    void OnOK();

    std::string m_strSelected;

private:
    TabuloContext& m_ctx;
    QTreeWidget* m_tree;
};

class CSelectPointDlg : public QDialog {
public:
    // Reads the history definitions and the station database of the program folder; a file that
    // cannot be read is named in a message and the tree stays empty.
    CSelectPointDlg(TabuloContext& ctx, std::string formName, RecordList records, QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return m_tree; }
    void OnSelChanged();
    void OnOK();

    std::string m_strFormName; // the report being edited (not used by the chooser)
    RecordList m_nRecordList;
    ChosenPoint m_point;

private:
    TabuloContext& m_ctx;
    PointChooserSource m_source;
    QTreeWidget* m_tree;
};

} // namespace dcs::reports
