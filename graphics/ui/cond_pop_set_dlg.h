// Dialog 212 "满足条件弹出对话框：" (CCondPopSetDlg), the first step of the conditional pop-up's
// edit: the digital point ("连接点名：" with "?", digital kinds) and the condition "=0" or "=1".
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "graphics/ui/choice_row.h"
#include "pointdb/point_database.h"

#include <QDialog>

namespace dcs::graphics::ui {

class CCondPopSetDlg : public QDialog {
public:
    CCondPopSetDlg(CondPopSetData& data, const PointDatabase& db, QWidget* parent = nullptr);
    void accept() override;

private:
    CondPopSetData& m_data;
    ChoiceRow* m_condition;
};

} // namespace dcs::graphics::ui
