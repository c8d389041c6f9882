// Dialog 168 "实时曲线对话框：" (CRtCurveDlg) of the older real-time curve: border, axis and
// background colours, division and label counts, four pens (checked only in order: "曲线二" needs
// "曲线一" and so on, else "必须按顺序选择曲线"), the parts of the time labels, the update period
// and the time length. The group "Y坐标属性：" stays hidden.
#pragma once

#include "graphics/model/switch_curve_dialogs.h"
#include "graphics/ui/choice_row.h"
#include "graphics/ui/color_combo_box.h"
#include "graphics/ui/dialog_services.h"
#include "pointdb/point_database.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

#include <array>

namespace dcs::graphics::ui {

class CRtCurveDlg : public QDialog {
public:
    CRtCurveDlg(RtCurveDialogData& data, const DialogServices& services, const PointDatabase& db,
                QWidget* parent = nullptr);
    void accept() override;

private:
    void penClicked(int pen);

    RtCurveDialogData& m_data;
    DialogServices m_services;
    // pens 1 to 4, border, axis, background
    std::array<CColorComboBox*, 7> m_colours{};
    QLineEdit* m_timeDivisions;
    QLineEdit* m_valueDivisions;
    QLineEdit* m_timeLabels;
    QLineEdit* m_valueLabels;
    std::array<QCheckBox*, 4> m_enabled{};
    std::array<QLineEdit*, 4> m_lows{};
    std::array<QLineEdit*, 4> m_highs{};
    std::array<QCheckBox*, 3> m_parts{};
    QLineEdit* m_period;
    ChoiceRow* m_periodUnit;
    QLineEdit* m_length;
    ChoiceRow* m_lengthUnit;
    ChoiceRow* m_scaleMode;
};

} // namespace dcs::graphics::ui
