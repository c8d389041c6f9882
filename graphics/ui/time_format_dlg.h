// Dialog 166 "时间格式:" (CTimeFormatDlg) of the clock: one of the seven formats ("选择时间格式:"),
// "修改字体..." with the font dialog, and "字体透明". OK gives the chosen entry (-1 with none), the
// font with the mark that one was picked in this opening, and the transparency.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "graphics/ui/dialog_services.h"
#include "graphics/ui/font_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>

namespace dcs::graphics::ui {

class CTimeFormatDlg : public QDialog {
public:
    CTimeFormatDlg(TimeFormatData& data, const DialogServices& services, QWidget* parent = nullptr);
    void accept() override;

private:
    TimeFormatData& m_data;
    DialogServices m_services;
    QComboBox* m_format;
    FontPicker* m_font;
    QCheckBox* m_transparent;
};

} // namespace dcs::graphics::ui
