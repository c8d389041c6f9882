// Dialog 165 "动态数据点属性:" (CDataPropDlg) of the data object: the bound point ("连接数据点:"
// with "?"), the number format between "%" and "f" ("数据格式："), "显示单位", "文字透明", the
// font ("修改字体..."), and the text and background bands, whose dialogs 160 and 161 open as soon
// as their boxes are checked. OK refuses a format that is more than flags, width and precision.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "graphics/ui/dialog_services.h"
#include "graphics/ui/font_picker.h"
#include "pointdb/point_database.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

namespace dcs::graphics::ui {

class CDataPropDlg : public QDialog {
public:
    CDataPropDlg(DataDialogData& data, const DialogServices& services, const PointDatabase& db,
                 QWidget* parent = nullptr);
    void accept() override;

private:
    DataDialogData& m_data;
    DialogServices m_services;
    const PointDatabase& m_db;
    FontPicker* m_font;
    QLineEdit* m_format;
    QCheckBox* m_showUnit;
    QCheckBox* m_textBands;
    QCheckBox* m_backgroundBands;
    QCheckBox* m_transparent;
};

} // namespace dcs::graphics::ui
