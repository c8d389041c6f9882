// Dialog 199 "报警配置：" (CAlarmConfigDlg) of the alarm window: background, alarm and recovery
// colours, the priority, the station filter ("所有站" and the process stations) and the group
// filter ("所有组" and the point database's alarm groups), and the six columns of "显示条目". The
// stored filters are preselected, so an edit keeps them unless the engineer chooses others.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "graphics/ui/choice_row.h"
#include "graphics/ui/color_combo_box.h"
#include "pointdb/point_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>

#include <array>

namespace dcs::graphics::ui {

class CAlarmConfigDlg : public QDialog {
public:
    CAlarmConfigDlg(AlarmDialogData& data, const PointDatabase& db, QWidget* parent = nullptr);
    void accept() override;

    QComboBox* stationBox() const { return m_station; }
    QComboBox* groupBox() const { return m_group; }

private:
    AlarmDialogData& m_data;
    CColorComboBox* m_background;
    CColorComboBox* m_alarm;
    CColorComboBox* m_recovery;
    ChoiceRow* m_priority;
    QComboBox* m_station;
    QComboBox* m_group;
    std::array<QCheckBox*, 6> m_columns{};
};

// The texts of the columns' check boxes in the order of the object's column flags.
inline constexpr std::array<const char*, 6> kAlarmColumnChecks{"点名", "描述", "当前值", "报警状态", "报警值", "报警时间"};

} // namespace dcs::graphics::ui
