// Dialog 199 "报警配置：".
#include "graphics/ui/alarm_config_dlg.h"

#include "graphics/model/point_browse.h"
#include "graphics/ui/dialog_buttons.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace dcs::graphics::ui {

// Builds the alarm window's settings dialog from the stored data and writes the choices back in
// accept. The data is held by reference, so it must outlive the dialog, and until accept runs it
// stays unchanged. Station and group entries carry their numbers as item data, which is what
// accept reads, so their texts and positions can change freely.
CAlarmConfigDlg::CAlarmConfigDlg(AlarmDialogData& data, const PointDatabase& db, QWidget* parent)
    : QDialog(parent), m_data(data)
{
    setWindowTitle("报警配置：");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("背景色：", this), 0, 0);
    m_background = new CColorComboBox(data.backgroundIndex, this);
    m_background->setObjectName("backgroundColour");
    grid->addWidget(m_background, 0, 1);
    grid->addWidget(new QLabel("报警色：", this), 1, 0);
    m_alarm = new CColorComboBox(data.alarmIndex, this);
    m_alarm->setObjectName("alarmColour");
    grid->addWidget(m_alarm, 1, 1);
    grid->addWidget(new QLabel("恢复色：", this), 2, 0);
    m_recovery = new CColorComboBox(data.recoveryIndex, this);
    m_recovery->setObjectName("recoveryColour");
    grid->addWidget(m_recovery, 2, 1);
    auto* priorityBox = new QGroupBox("优先级：", this);
    auto* priorityLayout = new QVBoxLayout(priorityBox);
    m_priority = new ChoiceRow("priority", {"普通", "次急", "紧急", "特急"}, Qt::Vertical, priorityBox);
    m_priority->setValue(data.priority);
    priorityLayout->addWidget(m_priority);
    grid->addWidget(priorityBox, 0, 2, 3, 1);
    grid->addWidget(new QLabel("站：", this), 3, 0);
    m_station = new QComboBox(this);
    m_station->setObjectName("station");
    // The number 0 stands for all stations, as it does for all groups below.
    m_station->addItem("所有站", 0);
    for (int station : StationNumbersOf(db))
        m_station->addItem(QString::asprintf("%3d", station), station);
    grid->addWidget(m_station, 3, 1);
    grid->addWidget(new QLabel(" 组：", this), 4, 0);
    m_group = new QComboBox(this);
    m_group->setObjectName("group");
    m_group->addItem("所有组", 0);
    // count() is taken before the entry is added, and the entry for all groups is already there.
    // The first name therefore gets 1 and the third gets 3, so a group number is its place in
    // headerStrings plus one.
    for (const std::string& name : db.headerStrings)
        m_group->addItem(QString::fromStdString(name), m_group->count());
    grid->addWidget(m_group, 4, 1);
    layout->addLayout(grid);
    auto* columnBox = new QGroupBox("显示条目", this);
    auto* columnLayout = new QGridLayout(columnBox);
    for (std::size_t k = 0; k < m_columns.size(); ++k) {
        m_columns[k] = new QCheckBox(kAlarmColumnChecks[k], columnBox);
        m_columns[k]->setObjectName(QString("column%1").arg(k));
        // Only the value 1 shows as a tick; accept then writes plain 1 or 0.
        m_columns[k]->setChecked(data.columns[k] == 1);
        // Three boxes go in a row: k = 4 lands in row 1, column 1.
        columnLayout->addWidget(m_columns[k], static_cast<int>(k / 3), static_cast<int>(k % 3));
    }
    layout->addWidget(columnBox);
    layout->addWidget(MakeOkCancel(this));

    // The stored filters stay chosen; a station or group no longer in the database is still offered.
    int stationEntry = m_station->findData(data.station);
    // findData gives -1 for a number that is not listed. The added entry carries the stored
    // number, so accept hands it back unchanged, and being the last one it sits at count() - 1.
    if (stationEntry < 0) {
        m_station->addItem(QString::asprintf("%3d", data.station), data.station);
        stationEntry = m_station->count() - 1;
    }
    m_station->setCurrentIndex(stationEntry);
    int groupEntry = m_group->findData(data.group);
    if (groupEntry < 0) {
        m_group->addItem(QString::number(data.group), data.group);
        groupEntry = m_group->count() - 1;
    }
    m_group->setCurrentIndex(groupEntry);
}

void CAlarmConfigDlg::accept()
{
    m_data.recovery = m_recovery->GetSelectedColor();
    m_data.recoveryIndex = m_recovery->GetSelectedIndex();
    m_data.background = m_background->GetSelectedColor();
    m_data.backgroundIndex = m_background->GetSelectedIndex();
    m_data.alarm = m_alarm->GetSelectedColor();
    m_data.alarmIndex = m_alarm->GetSelectedIndex();
    m_data.station = m_station->currentData().toInt();
    // With no entry selected the group falls back to 0, all groups.
    m_data.group = m_group->currentIndex() >= 0 ? m_group->currentData().toInt() : 0;
    // The stored priority is passed as the fallback value.
    m_data.priority = m_priority->valueOr(m_data.priority);
    for (std::size_t k = 0; k < m_columns.size(); ++k)
        m_data.columns[k] = m_columns[k]->isChecked() ? 1 : 0;
    // The base call ends the dialog with the accepted result, so it comes after the data has been
    // written.
    QDialog::accept();
}

} // namespace dcs::graphics::ui
