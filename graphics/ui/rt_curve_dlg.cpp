// Dialog 168 "实时曲线对话框：".
#include "graphics/ui/rt_curve_dlg.h"

#include "graphics/ui/dialog_buttons.h"
#include "graphics/ui/pen_rows.h"
#include "graphics/ui/number_edits.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

namespace {

// The real-time curve dialog fills its widgets from the caller's curve data and writes them back
// on OK. The constructor copies each setting into an edit, tick box, colour list or choice row,
// with helpers that also give the widget its object name. While the dialog is open, penClicked()
// keeps the four pens ticked in order. accept() first reads and checks all the number edits into
// local arrays and writes to the shared m_data after the last one has passed, so a refused number
// or Cancel leaves the settings handled there as they were.
CColorComboBox* MakeColourCombo(const QString& name, int entry, QWidget* parent)
{
    auto* box = new CColorComboBox(entry, parent);
    box->setObjectName(name);
    return box;
}

// Shows the starting value through ShowInteger; accept() later parses the same edit with
// ReadInteger.
QLineEdit* IntegerEdit(const QString& name, int value, QWidget* parent)
{
    QLineEdit* e = MakeEdit(name, parent);
    ShowInteger(e, value);
    return e;
}

} // namespace

// Builds the dialog from top to bottom: frame colours and axis counts, the pen grid, the time
// settings, the hidden scale group and the buttons. m_data refers to the caller's object, which
// must outlive the dialog.
CRtCurveDlg::CRtCurveDlg(RtCurveDialogData& data, const DialogServices& services, const PointDatabase& db,
                         QWidget* parent)
    : QDialog(parent), m_data(data), m_services(services)
{
    setWindowTitle("实时曲线对话框：");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    static const char* const kFrameLabels[] = {"边框：", "轴线：", "背景："};
    static const char* const kFrameNames[] = {"border", "axis", "background"};
    for (std::size_t k = 0; k < 3; ++k) {
        top->addWidget(new QLabel(kFrameLabels[k], this), 0, 2 * static_cast<int>(k));
        // The frame colours follow the four pens in the seven-entry arrays. For k = 1 the axis
        // colour is entry 5, with its label in column 2 and its list in column 3.
        m_colours[4 + k] = MakeColourCombo(kFrameNames[k], data.colourIndices[4 + k], this);
        top->addWidget(m_colours[4 + k], 0, 2 * static_cast<int>(k) + 1);
    }
    top->addWidget(new QLabel("时间轴分割线：", this), 1, 0);
    m_timeDivisions = IntegerEdit("timeDivisions", data.timeDivisions, this);
    top->addWidget(m_timeDivisions, 1, 1);
    top->addWidget(new QLabel("数值轴分割线：", this), 1, 2);
    m_valueDivisions = IntegerEdit("valueDivisions", data.valueDivisions, this);
    top->addWidget(m_valueDivisions, 1, 3);
    top->addWidget(new QLabel("时间轴标度个数：", this), 2, 0);
    m_timeLabels = IntegerEdit("timeLabels", data.timeLabelCount, this);
    top->addWidget(m_timeLabels, 2, 1);
    top->addWidget(new QLabel("数值轴标度个数：", this), 2, 2);
    m_valueLabels = IntegerEdit("valueLabels", data.valueLabelCount, this);
    top->addWidget(m_valueLabels, 2, 3);
    layout->addLayout(top);

    auto* pens = new QGridLayout;
    AddPenHeader(pens, "连接点变量", this);
    for (std::size_t p = 0; p < 4; ++p) {
        const PenRow row = AddPenRow(pens, p, data.enabled[p], data.names[p], data.browse[p], db, data.lows[p],
                                     data.highs[p], this);
        m_enabled[p] = row.enabled;
        m_lows[p] = row.low;
        m_highs[p] = row.high;
        // clicked comes from the user and not from setChecked(), so penClicked() can take a tick
        // back without being called again. The lambda copies p because the loop variable is gone
        // by then.
        connect(m_enabled[p], &QCheckBox::clicked, this, [this, p] { penClicked(static_cast<int>(p)); });
        m_colours[p] = MakeColourCombo("penColour" + QString::number(p + 1), data.colourIndices[p], this);
        // Pen p takes grid row 1 + p, below the header: the fourth pen, p = 3, is in row 4. Its
        // colour list goes in column 2 of the row that AddPenRow filled.
        pens->addWidget(m_colours[p], 1 + static_cast<int>(p), 2);
    }
    layout->addLayout(pens);

    auto* times = new QGridLayout;
    times->addWidget(new QLabel("时间轴标识格式：", this), 0, 0);
    static const char* const kParts[] = {"时", "分", "秒"};
    static const char* const kPartNames[] = {"hour", "minute", "second"};
    const int shown[] = {data.hour, data.minute, data.second};
    auto* partsRow = new QHBoxLayout;
    for (std::size_t k = 0; k < 3; ++k) {
        m_parts[k] = new QCheckBox(kParts[k], this);
        m_parts[k]->setObjectName(kPartNames[k]);
        // Exactly 1 ticks a box; another value shows it clear, and OK then stores 0.
        m_parts[k]->setChecked(shown[k] == 1);
        partsRow->addWidget(m_parts[k]);
    }
    partsRow->addStretch();
    // The three boxes span two columns, over both the number and the unit columns of the rows
    // below.
    times->addLayout(partsRow, 0, 1, 1, 2);
    times->addWidget(new QLabel("更新频率：", this), 1, 0);
    m_period = IntegerEdit("period", data.periodValue, this);
    times->addWidget(m_period, 1, 1);
    m_periodUnit = new ChoiceRow("periodUnit", {"秒", "分"}, Qt::Horizontal, this);
    m_periodUnit->setValue(data.periodUnit);
    times->addWidget(m_periodUnit, 1, 2);
    times->addWidget(new QLabel("时间长度：", this), 2, 0);
    m_length = IntegerEdit("length", data.lengthValue, this);
    times->addWidget(m_length, 2, 1);
    m_lengthUnit = new ChoiceRow("lengthUnit", {"秒", "分", "时"}, Qt::Horizontal, this);
    m_lengthUnit->setValue(data.lengthUnit);
    times->addWidget(m_lengthUnit, 2, 2);
    layout->addLayout(times);

    auto* scale = new QGroupBox("Y坐标属性：", this);
    scale->setObjectName("scaleMode");
    auto* scaleLayout = new QVBoxLayout(scale);
    m_scaleMode = new ChoiceRow("scaleMode", {"固定", "自适应"}, Qt::Horizontal, scale);
    m_scaleMode->setValue(data.scaleMode);
    scaleLayout->addWidget(m_scaleMode);
    layout->addWidget(scale);
    // The group is hidden but its choice row is still filled and read, so accept() carries the
    // scale mode through.
    scale->hide();
    layout->addWidget(MakeOkCancel(this));
}

// Checks the pen order after a click, when the box already has its new state. The first pen has no
// pen before it and needs no check.
void CRtCurveDlg::penClicked(int pen)
{
    if (pen == 0)
        return;
    std::array<int, 4> enabled{};
    for (std::size_t p = 0; p < 4; ++p)
        enabled[p] = m_enabled[p]->isChecked() ? 1 : 0;
    if (PenInOrder(enabled, pen))
        return;
    // The handler may be unset, and calling an empty one would throw. The tick is taken back
    // either way.
    if (m_services.refuse)
        m_services.refuse(this, kPenOrderMessage);
    m_enabled[static_cast<std::size_t>(pen)]->setChecked(false);
}

// Stores the settings in two passes: read everything, then write everything. An early return keeps
// the dialog open, since QDialog::accept() is not reached.
void CRtCurveDlg::accept()
{
    // This order fixes the meaning of values[]: values[4] is the period and values[5] the length.
    // A new edit needs a matching change in the assignments below.
    QLineEdit* const counts[] = {m_timeDivisions, m_valueDivisions, m_timeLabels, m_valueLabels, m_period, m_length};
    std::array<int, 6> values{};
    for (std::size_t k = 0; k < 6; ++k) {
        const auto v = ReadInteger(counts[k], m_services);
        if (!v)
            return;
        values[k] = *v;
    }
    std::array<float, 4> lows{}, highs{};
    for (std::size_t p = 0; p < 4; ++p) {
        // The bounds lie just inside the range of float (about 3.4028e38), so the narrowing casts
        // below cannot overflow.
        const auto low = ReadNumberInRange(m_lows[p], -3.4e38, 3.4e38, m_services);
        if (!low)
            return;
        const auto high = ReadNumberInRange(m_highs[p], -3.4e38, 3.4e38, m_services);
        if (!high)
            return;
        lows[p] = static_cast<float>(*low);
        highs[p] = static_cast<float>(*high);
    }
    for (std::size_t k = 0; k < m_colours.size(); ++k) {
        // The colour and its list index are stored together, because the constructor selects by
        // index when the dialog is opened again.
        m_data.colours[k] = m_colours[k]->GetSelectedColor();
        m_data.colourIndices[k] = m_colours[k]->GetSelectedIndex();
    }
    m_data.timeDivisions = values[0];
    m_data.valueDivisions = values[1];
    m_data.timeLabelCount = values[2];
    m_data.valueLabelCount = values[3];
    m_data.periodValue = values[4];
    m_data.lengthValue = values[5];
    m_data.lows = lows;
    m_data.highs = highs;
    for (std::size_t p = 0; p < 4; ++p)
        m_data.enabled[p] = m_enabled[p]->isChecked() ? 1 : 0;
    m_data.hour = m_parts[0]->isChecked() ? 1 : 0;
    m_data.minute = m_parts[1]->isChecked() ? 1 : 0;
    m_data.second = m_parts[2]->isChecked() ? 1 : 0;
    // Each valueOr gets the stored setting as its fallback, so a row without a choice does not
    // replace it.
    m_data.periodUnit = m_periodUnit->valueOr(m_data.periodUnit);
    m_data.lengthUnit = m_lengthUnit->valueOr(m_data.lengthUnit);
    m_data.scaleMode = m_scaleMode->valueOr(m_data.scaleMode);
    QDialog::accept();
}

} // namespace dcs::graphics::ui
