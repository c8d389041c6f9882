// Dialog 157 "棒图对话框：".
#include "graphics/ui/bar_dlg.h"

#include "graphics/ui/analog_colour_band_dlg.h"
#include "graphics/ui/browse_row.h"
#include "graphics/ui/dialog_buttons.h"
#include "graphics/ui/number_edits.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

namespace {
// Builds the bar dialog from the owner's BarDialogData and, on OK, writes the values back into it.
// The constructor fills the controls from the data and keeps a reference to it, so the data must
// outlive the dialog. accept() reads the four numbers first and stores nothing until they have all
// been read, so a refused one leaves those members as they were. Two parts go round accept(): the
// bands are edited in place by their own dialog, and a browsed point is taken over by the
// BrowseRow when QDialog::accept() signals acceptance.
constexpr int kLargestFill = 100;
}

CBarDlg::CBarDlg(BarDialogData& data, const DialogServices& services, const PointDatabase& db, QWidget* parent)
    : QDialog(parent), m_data(data), m_services(services)
{
    setWindowTitle("棒图对话框：");
    auto* layout = new QVBoxLayout(this);
    // The filter is set in the owner's browse state before any browse, because the row copies it
    // from there each time its button is clicked.
    data.browse.kindFilter = kind_filter::Analog;
    layout->addLayout(new BrowseRow("连接数据点名：", data.pointName, data.browse, db, this));
    auto* directionBox = new QGroupBox("显示方向：", this);
    auto* directionLayout = new QVBoxLayout(directionBox);
    m_direction = new ChoiceRow("direction", {"垂直向上", "水平向右", "垂直向下", "水平向左"}, Qt::Horizontal, directionBox);
    m_direction->setValue(data.direction);
    directionLayout->addWidget(m_direction);
    layout->addWidget(directionBox);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("前景色：", this), 0, 0);
    m_barColour = new CColorComboBox(data.barIndex, this);
    m_barColour->setObjectName("barColour");
    grid->addWidget(m_barColour, 0, 1);
    grid->addWidget(new QLabel("背景色：", this), 0, 2);
    m_backgroundColour = new CColorComboBox(data.backgroundIndex, this);
    m_backgroundColour->setObjectName("backgroundColour");
    grid->addWidget(m_backgroundColour, 0, 3);
    grid->addWidget(new QLabel("最小填充值：", this), 1, 0);
    m_minFill = MakeEdit("minFill", this);
    ShowInteger(m_minFill, data.minFill);
    grid->addWidget(m_minFill, 1, 1);
    grid->addWidget(new QLabel("最大填充值：", this), 1, 2);
    m_maxFill = MakeEdit("maxFill", this);
    ShowInteger(m_maxFill, data.maxFill);
    grid->addWidget(m_maxFill, 1, 3);
    grid->addWidget(new QLabel("最小值：", this), 2, 0);
    m_minValue = MakeEdit("minValue", this);
    ShowNumber(m_minValue, data.minValue);
    grid->addWidget(m_minValue, 2, 1);
    grid->addWidget(new QLabel("最大值：", this), 2, 2);
    m_maxValue = MakeEdit("maxValue", this);
    ShowNumber(m_maxValue, data.maxValue);
    grid->addWidget(m_maxValue, 2, 3);
    layout->addLayout(grid);
    auto* bandBox = new QGroupBox("改变棒图颜色：", this);
    auto* bandLayout = new QVBoxLayout(bandBox);
    m_bands = new QCheckBox("改变棒图填充色", bandBox);
    m_bands->setObjectName("bands");
    // Only 1 counts as on; another value shows an empty tick and is stored as 0 by OK.
    m_bands->setChecked(data.bandsOn == 1);
    bandLayout->addWidget(m_bands);
    layout->addWidget(bandBox);
    layout->addWidget(MakeOkCancel(this));
    // clicked comes from the user and not from setChecked, so opening with the bands already on
    // does not bring up the band dialog. To edit the bands again the user clears the tick and sets
    // it once more.
    connect(m_bands, &QCheckBox::clicked, this, [this, &db](bool on) {
        if (!on)
            return;
        CAnalogFillColorDlg dialog(m_data.bands, m_services, db, this);
        dialog.exec();
    });
}

void CBarDlg::accept()
{
    // Each read returns early on failure, so the later fields are not examined until the earlier
    // one is accepted.
    const auto minFill = ReadIntegerInRange(m_minFill, 0, kLargestFill, m_services);
    if (!minFill)
        return;
    const auto maxFill = ReadIntegerInRange(m_maxFill, 0, kLargestFill, m_services);
    if (!maxFill)
        return;
    const auto minValue = ReadNumber(m_minValue, m_services);
    if (!minValue)
        return;
    const auto maxValue = ReadNumber(m_maxValue, m_services);
    if (!maxValue)
        return;
    m_data.minFill = *minFill;
    m_data.maxFill = *maxFill;
    m_data.minValue = *minValue;
    m_data.maxValue = *maxValue;
    m_data.background = m_backgroundColour->GetSelectedColor();
    m_data.backgroundIndex = m_backgroundColour->GetSelectedIndex();
    m_data.bar = m_barColour->GetSelectedColor();
    m_data.barIndex = m_barColour->GetSelectedIndex();
    // The present direction is handed over as the fallback value.
    m_data.direction = m_direction->valueOr(m_data.direction);
    m_data.bandsOn = m_bands->isChecked() ? 1 : 0;
    // This must come last: it emits accepted, on which the BrowseRow copies the browsed point into
    // data.browse, and it closes the dialog.
    QDialog::accept();
}

} // namespace dcs::graphics::ui
