// Dialog 200 "实时曲线：" (CNewRtCurveDlg) of the trend: chart background and axis colours, the
// divisions (1 to 10), per pen "曲线一" to "曲线四" its point ("?" offers every kind), colour, low
// and high, and the span "显示时间长度：". A refused number keeps the dialog open.
#pragma once

#include "graphics/model/switch_curve_dialogs.h"
#include "graphics/ui/colour_swatch.h"
#include "graphics/ui/dialog_services.h"
#include "pointdb/point_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <array>

namespace dcs::graphics::ui {

class CNewRtCurveDlg : public QDialog {
public:
    CNewRtCurveDlg(TrendDialogData& data, const DialogServices& services, const PointDatabase& db,
                   QWidget* parent = nullptr);
    void accept() override;

private:
    TrendDialogData& m_data;
    DialogServices m_services;
    ColourSwatch* m_background;
    ColourSwatch* m_axis;
    QLineEdit* m_xDivisions;
    QLineEdit* m_yDivisions;
    std::array<QCheckBox*, 4> m_enabled{};
    std::array<ColourSwatch*, 4> m_colours{};
    std::array<QLineEdit*, 4> m_lows{};
    std::array<QLineEdit*, 4> m_highs{};
    QComboBox* m_span;
};

} // namespace dcs::graphics::ui
