// Dialog 157 "棒图对话框：" (CBarDlg) of the bar object: the bound point ("连接数据点名：" with "?",
// analog kinds), the direction ("显示方向："), the bar and background colours ("前景色：",
// "背景色："), the fill range 0..100 and the value range, and "改变棒图填充色", which opens the band
// dialog 161 as soon as it is checked. A refused number keeps the dialog open.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "graphics/ui/choice_row.h"
#include "graphics/ui/color_combo_box.h"
#include "graphics/ui/dialog_services.h"
#include "pointdb/point_database.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

namespace dcs::graphics::ui {

class CBarDlg : public QDialog {
public:
    CBarDlg(BarDialogData& data, const DialogServices& services, const PointDatabase& db, QWidget* parent = nullptr);
    void accept() override;

private:
    BarDialogData& m_data;
    DialogServices m_services;
    ChoiceRow* m_direction;
    CColorComboBox* m_barColour;
    CColorComboBox* m_backgroundColour;
    QLineEdit* m_minFill;
    QLineEdit* m_maxFill;
    QLineEdit* m_minValue;
    QLineEdit* m_maxValue;
    QCheckBox* m_bands;
};

} // namespace dcs::graphics::ui
