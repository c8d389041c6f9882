// Dialog 182 "开关量输出" (CSwitchDlg) of the switch: the connection kind "数据点连接" or
// "打包点连接" (a click on the latter opens dialog 211, whose result counts only when this dialog
// ends with OK), the digital point ("连接点名：" with "?"), the texts for 0 and 1, the font, the
// transparent flag and the four state colours.
#pragma once

#include "graphics/model/switch_curve_dialogs.h"
#include "graphics/ui/choice_row.h"
#include "graphics/ui/colour_swatch.h"
#include "graphics/ui/dialog_services.h"
#include "graphics/ui/font_picker.h"
#include "pointdb/point_database.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

#include <array>

namespace dcs::graphics::ui {

class CSwitchDlg : public QDialog {
public:
    CSwitchDlg(SwitchDialogData& data, const DialogServices& services, const PointDatabase& db,
               QWidget* parent = nullptr);
    void accept() override;

private:
    void openPackedDialog();

    SwitchDialogData& m_data;
    DialogServices m_services;
    const PointDatabase& m_db;
    PackedPointLinkData m_packed; // dialog 211's result in this opening
    ChoiceRow* m_kind;
    QLineEdit* m_text0;
    QLineEdit* m_text1;
    FontPicker* m_font;
    QCheckBox* m_transparent;
    std::array<ColourSwatch*, 4> m_colours{};
};

} // namespace dcs::graphics::ui
