// The station choice dialog.
#include "diagram/ui/station_select_dlg.h"

#include "diagram/ui/dialog_buttons.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace dcs::diagram {

// Lists the stations in the order given and keeps m_station in step with the selected row. The
// caller sets m_station between construction and showing; showEvent then selects its row, and each
// later selection goes through OnSelChange, so the member can be read once the dialog closes.
CStationSelectDlg::CStationSelectDlg(const std::vector<int>& stations, QWidget* parent) : QDialog(parent)
{
    setObjectName("CStationSelectDlg");
    setWindowTitle(QString::fromUtf8("请选择站号"));
    auto* group = new QGroupBox(QString::fromUtf8("请选择站号"), this);
    m_list = new QListWidget(group);
    m_list->setObjectName("stationList");
    m_list->setMinimumSize(150, 180);
    for (int s : stations)
        m_list->addItem(QString::number(s));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_list);

    auto* buttons = new QVBoxLayout;
    AddDialogButtons(*this, *buttons);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);

    // The selection, not the current item (which a list gives itself when it takes the focus),
    // is the choice.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { OnSelChange(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        // Stores the row before closing, so the caller finds the choice in m_station.
        OnSelChange();
        accept();
    });
}

void CStationSelectDlg::showEvent(QShowEvent* event)
{
    // Whole texts are compared, so a preset of 1 does not select 10. A preset that is not listed
    // selects nothing and stays in m_station.
    const auto found = m_list->findItems(QString::number(m_station), Qt::MatchExactly);
    if (!found.isEmpty())
        m_list->setCurrentItem(found.front());
    QDialog::showEvent(event);
}

void CStationSelectDlg::OnSelChange()
{
    // A cleared selection keeps the last station.
    const auto selected = m_list->selectedItems();
    if (!selected.isEmpty())
        m_station = selected.front()->text().toInt();
}

} // namespace dcs::diagram
