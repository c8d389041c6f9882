// Dialog 183 "指针对话框".
#include "graphics/ui/pointer_dlg.h"

#include "graphics/ui/browse_row.h"
#include "graphics/ui/dialog_buttons.h"
#include "graphics/ui/number_edits.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

// Edits a pointer's bound point, value range, travel and direction. The constructor shows the
// caller's data, held by reference and thus required to outlive the dialog, and accept writes the
// range, travel and direction back. The point name is not copied there; its row works on the
// browse state given to it.
CPointerDlg::CPointerDlg(PointerDialogData& data, const DialogServices& services, const PointDatabase& db,
                         QWidget* parent)
    : QDialog(parent), m_data(data), m_services(services)
{
    setWindowTitle("指针对话框");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(new BrowseRow("连接变量：", data.pointName, data.browse, db, this));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("最大值：", this), 0, 0);
    m_max = MakeEdit("maxValue", this);
    ShowNumber(m_max, data.maxValue);
    grid->addWidget(m_max, 0, 1);
    grid->addWidget(new QLabel("最小值：", this), 1, 0);
    m_min = MakeEdit("minValue", this);
    ShowNumber(m_min, data.minValue);
    grid->addWidget(m_min, 1, 1);
    grid->addWidget(new QLabel("最大移动距离：", this), 2, 0);
    m_travel = MakeEdit("travel", this);
    ShowInteger(m_travel, data.travel);
    grid->addWidget(m_travel, 2, 1);
    layout->addLayout(grid);
    m_direction = new ChoiceRow("direction", {"由左至右", "由上至下", "由右至左", "由下至上"}, Qt::Horizontal, this);
    m_direction->setValue(data.direction);
    layout->addWidget(m_direction);
    layout->addWidget(MakeOkCancel(this));
}

void CPointerDlg::accept()
{
    // All three numbers must pass before anything is stored, so a refused travel leaves the old
    // maximum and minimum in place.
    const auto range = ReadTravelRange(m_max, m_min, m_travel, kLargestPointerTravel, m_services);
    if (!range)
        return;
    m_data.maxValue = range->maximum;
    m_data.minValue = range->minimum;
    m_data.travel = range->travel;
    // The stored direction is passed as the fallback value for valueOr.
    m_data.direction = m_direction->valueOr(m_data.direction);
    QDialog::accept();
}

} // namespace dcs::graphics::ui
