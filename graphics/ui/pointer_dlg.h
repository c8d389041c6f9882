// Dialog 183 "指针对话框" (CPointerDlg) of the pointer: the bound point ("连接变量：" with "?"), the
// value range ("最大值：", "最小值："), the travel ("最大移动距离：", 0 to 500) and the direction of
// travel. A refused number keeps the dialog open.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "graphics/ui/choice_row.h"
#include "graphics/ui/dialog_services.h"
#include "pointdb/point_database.h"

#include <QDialog>
#include <QLineEdit>

namespace dcs::graphics::ui {

class CPointerDlg : public QDialog {
public:
    CPointerDlg(PointerDialogData& data, const DialogServices& services, const PointDatabase& db,
                QWidget* parent = nullptr);
    void accept() override;

private:
    PointerDialogData& m_data;
    DialogServices m_services;
    QLineEdit* m_max;
    QLineEdit* m_min;
    QLineEdit* m_travel;
    ChoiceRow* m_direction;
};

} // namespace dcs::graphics::ui
