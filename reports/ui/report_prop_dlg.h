// The report property dialogs (131 to 138), one design for the eight kinds: the name, the template
// list, the start row and column, and per kind the point list with its buttons, the date edits,
// the shift fields, the data-mode buttons, points per row, the data interval, automatic printing
// or the recall group. The point buttons work on the definition itself at once; OK checks the
// values (reports/manage) and hands them back through Values().
#pragma once

#include "history/defs/history_definitions.h"
#include "reports/manage/property_rules.h"
#include "reports/ui/dialog_parts.h"
#include "reports/ui/tabulo_context.h"

#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

#include <map>
#include <memory>

namespace dcs::reports {

class CReportPropDlg : public QDialog {
public:
    CReportPropDlg(TabuloContext& ctx, ReportKind kind, PropertyValues values, QWidget* parent = nullptr);

    const PropertyDialogShape& Shape() const { return m_shape; }
    const PropertyValues& Values() const { return m_values; }
    // A control by its number (null when this dialog has none).
    QWidget* Control(int id) const;

    void OnSelchangeTemplate();
    void OnSelchangeGroup();
    void OnSelchangePoint();
    void OnAddPoint();
    void OnDeletePoint();
    void OnDataMode(int mode);
    void OnOK();

private:
    void BuildControls();
    void FillPointList();
    void FillTemplateList();
    void FillGroupList();
    // The definition the point buttons work on, or null.
    ReportPointList* Definition() const;
    bool TakeNumbers();

    TabuloContext& m_ctx;
    const PropertyDialogShape& m_shape;
    PropertyValues m_values;
    std::string m_nameAtOpening;
    std::string m_formName; // the name the point buttons look for
    std::string m_selectedPoint;
    history::HistoryDefinitions m_groups;
    std::map<int, QWidget*> m_controls;
    std::map<int, std::int32_t*> m_numbers; // number edits and their values
    QListWidget* m_points = nullptr;
    QComboBox* m_templates = nullptr;
    QComboBox* m_groupList = nullptr;
    QLineEdit* m_name = nullptr;
};

#define DCS_REPORT_PROP_DLG(Name, Kind)                                                                              \
    class Name : public CReportPropDlg {                                                                             \
    public:                                                                                                          \
        Name(TabuloContext& ctx, PropertyValues values, QWidget* parent = nullptr)                                   \
            : CReportPropDlg(ctx, ReportKind::Kind, std::move(values), parent)                                       \
        {                                                                                                            \
        }                                                                                                            \
    };
DCS_REPORT_PROP_DLG(CShiftPropDlg, Shift)
DCS_REPORT_PROP_DLG(CDayPropDlg, Day)
DCS_REPORT_PROP_DLG(CMonthPropDlg, Month)
DCS_REPORT_PROP_DLG(CYearPropDlg, Year)
DCS_REPORT_PROP_DLG(CInstantPropDlg, Current)
DCS_REPORT_PROP_DLG(CRecallPropDlg, Memory)
DCS_REPORT_PROP_DLG(CSoePropDlg, Soe)
DCS_REPORT_PROP_DLG(CSysEventPropDlg, System)
#undef DCS_REPORT_PROP_DLG

// The property dialog of a kind with these values.
std::unique_ptr<CReportPropDlg> MakePropertyDialog(TabuloContext& ctx, ReportKind kind, PropertyValues values,
                                                   QWidget* parent = nullptr);

// Runs the property dialog of the definition's kind with its values; after OK takes them back and
// returns true.
bool EditReportProperties(TabuloContext& ctx, CForm& form, QWidget* parent = nullptr);

} // namespace dcs::reports
