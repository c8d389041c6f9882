// The point information dialog (`CPointInfoDlg`, dialog 137 "点信息："): name, description, data
// type, station, card, alarm group and level of a point, with its four analog alarm limits or its
// digital alarm value; the group selector says which of the two alarm groups applies.
#pragma once

#include "graphics/model/object_list.h"
#include "station/ui/confirm_dlg.h"
#include "station/ui/point_info.h"

#include <QDialog>
#include <QGroupBox>

namespace dcs::station::ui {

inline constexpr int kPointInfoDialogId = 137;
inline constexpr int kPointNameId = 1015;
inline constexpr int kDescriptionId = 1016;
inline constexpr int kDataTypeId = 1017;
inline constexpr int kStationId = 1018;
inline constexpr int kCardId = 1019;
inline constexpr int kAlarmGroupId = 1020;
inline constexpr int kAlarmLevelId = 1021;
inline constexpr int kHighLimitId = 1022;
inline constexpr int kHighHighLimitId = 1023;
inline constexpr int kLowLimitId = 1024;
inline constexpr int kLowLowLimitId = 1025;
inline constexpr int kAlarmValueId = 1026;

// What tells the stations' point information dialogs apart: the caption, the identifier of the
// point name field (the other eleven fields follow it in the order above), and whether the group
// selector enables only the alarm box of its group (otherwise both stay enabled).
struct PointInfoForm {
    const char* caption;
    int firstFieldId;
    bool groupSelects;
};
inline constexpr PointInfoForm kStationPointInfoForm{"点信息：", kPointNameId, true};

class CPointInfoDlg : public QDialog {
public:
    explicit CPointInfoDlg(QWidget* parent = nullptr) : CPointInfoDlg(kStationPointInfoForm, parent) {}
    explicit CPointInfoDlg(const PointInfoForm& form, QWidget* parent = nullptr);

    // Shows the members in the controls and runs the dialog; IDOK or IDCANCEL.
    int DoModal();
    void OnInitDialog();
    // The text a control shows.
    QString ControlText(int id) const;

    PointInfo info;

private:
    // This form's identifier of a field given by its identifier on the station form.
    int FieldId(int field) const;

    PointInfoForm m_form;
    QGroupBox* m_analog;
    QGroupBox* m_digital;
};

// The point window of a data object (type code 15) or a switch (26): the dialog with the object's
// point looked up in `db` (null: an empty dialog), run modally. False when the operator cancelled
// it; true when it was closed with OK or the object is of another kind (no dialog).
bool ShowPointWindow(const graphics::CDraw& object, const PointDatabase* db, QWidget* parent = nullptr);

} // namespace dcs::station::ui
