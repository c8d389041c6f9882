// Dialog 159 "XY关系曲线对话框：" (CXYCurveDlg) of the XY curve: border, axis, background and
// curve colours, the divisions (0 to 100), the X and Y points ("?" offers the analog kinds) and
// their ranges. A refused number keeps the dialog open.
#pragma once

#include "graphics/model/switch_curve_dialogs.h"
#include "graphics/ui/color_combo_box.h"
#include "graphics/ui/dialog_services.h"
#include "pointdb/point_database.h"

#include <QDialog>
#include <QLineEdit>

#include <array>

namespace dcs::graphics::ui {

class CXYCurveDlg : public QDialog {
public:
    CXYCurveDlg(XYCurveDialogData& data, const DialogServices& services, const PointDatabase& db,
                QWidget* parent = nullptr);
    void accept() override;

private:
    XYCurveDialogData& m_data;
    DialogServices m_services;
    // border, background, axis, curve
    std::array<CColorComboBox*, 4> m_colours{};
    QLineEdit* m_xDivisions;
    QLineEdit* m_yDivisions;
    // X low, X high, Y low, Y high
    std::array<QLineEdit*, 4> m_ranges{};
};

} // namespace dcs::graphics::ui
