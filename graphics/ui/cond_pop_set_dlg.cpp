// Dialog 212 "满足条件弹出对话框：".
#include "graphics/ui/cond_pop_set_dlg.h"

#include "graphics/ui/browse_row.h"
#include "graphics/ui/dialog_buttons.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

// Lets the user pick a digital point and the state, 0 or 1, that it is compared with. The point
// name and browse state are handed to a BrowseRow, while accept itself writes only the condition.
// The dialog refers to the caller's data, which must outlive it.
CCondPopSetDlg::CCondPopSetDlg(CondPopSetData& data, const PointDatabase& db, QWidget* parent)
    : QDialog(parent), m_data(data)
{
    setWindowTitle("满足条件弹出对话框：");
    auto* layout = new QVBoxLayout(this);
    auto* pointBox = new QGroupBox("连接点：", this);
    // Set before the browse state is handed to BrowseRow.
    data.browse.kindFilter = kind_filter::Digital;
    pointBox->setLayout(new BrowseRow("连接点名：", data.pointName, data.browse, db, this));
    layout->addWidget(pointBox);
    auto* conditionBox = new QGroupBox("满足条件：", this);
    auto* conditionLayout = new QVBoxLayout(conditionBox);
    m_condition = new ChoiceRow("condition", {"=0", "=1"}, Qt::Horizontal, conditionBox);
    m_condition->setValue(data.condition);
    conditionLayout->addWidget(m_condition);
    layout->addWidget(conditionBox);
    layout->addWidget(MakeOkCancel(this));
}

void CCondPopSetDlg::accept()
{
    // A loaded condition other than 0 or 1 checks no button, and valueOr then keeps it unchanged.
    m_data.condition = m_condition->valueOr(m_data.condition);
    QDialog::accept();
}

} // namespace dcs::graphics::ui
