// Dialog 159 "XY关系曲线对话框：".
#include "graphics/ui/xy_curve_dlg.h"

#include "graphics/ui/browse_row.h"
#include "graphics/ui/dialog_buttons.h"
#include "graphics/ui/number_edits.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

// Edits the colours, divisions, points and ranges of an XY curve. The constructor fills the
// controls from the caller's data, with the two points in BrowseRow rows and the rest in members
// that accept() reads back. The arrays tie the two together by position: m_colours follows the
// entries of data.colourIndices, and m_ranges runs X low, X high, Y low, Y high, so a change of
// order must be made in both methods.
CXYCurveDlg::CXYCurveDlg(XYCurveDialogData& data, const DialogServices& services, const PointDatabase& db,
                         QWidget* parent)
    : QDialog(parent), m_data(data), m_services(services)
{
    setWindowTitle("XY关系曲线对话框：");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    // label, object name and entry of data.colourIndices, in the dialog's order
    struct Combo {
        const char* label;
        const char* name;
        std::size_t entry;
    };
    // The dialog's order differs from the data's: the axis box comes second on screen but belongs
    // to entry 2, the background box third but to entry 1. Storing each box under its entry lets
    // accept() copy with one plain index.
    static const Combo kCombos[] = {
        {"边框:", "border", 0}, {"轴线:", "axis", 2}, {"背景:", "background", 1}, {"曲线颜色:", "curve", 3}};
    for (int k = 0; k < 4; ++k) {
        const Combo& c = kCombos[k];
        // Two pairs of label and box to a row: k = 3 gives row 1, with the label in column 2 and
        // the box in column 3.
        top->addWidget(new QLabel(c.label, this), k / 2, 2 * (k % 2));
        auto* box = new CColorComboBox(data.colourIndices[c.entry], this);
        box->setObjectName(c.name);
        m_colours[c.entry] = box;
        top->addWidget(box, k / 2, 2 * (k % 2) + 1);
    }
    top->addWidget(new QLabel("X轴分割线:", this), 2, 0);
    m_xDivisions = MakeEdit("xDivisions", this);
    ShowInteger(m_xDivisions, data.xDivisions);
    top->addWidget(m_xDivisions, 2, 1);
    top->addWidget(new QLabel("Y轴分割线:", this), 2, 2);
    m_yDivisions = MakeEdit("yDivisions", this);
    ShowInteger(m_yDivisions, data.yDivisions);
    top->addWidget(m_yDivisions, 2, 3);
    layout->addLayout(top);

    auto* points = new QGroupBox("连接点", this);
    auto* grid = new QGridLayout(points);
    grid->addWidget(new QLabel("下限", points), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel("上限", points), 0, 2, Qt::AlignCenter);
    const float values[] = {data.xLow, data.xHigh, data.yLow, data.yHigh};
    static const char* const kRangeNames[] = {"xLow", "xHigh", "yLow", "yHigh"};
    for (std::size_t k = 0; k < 4; ++k) {
        m_ranges[k] = MakeEdit(kRangeNames[k], points);
        ShowNumber(m_ranges[k], values[k]);
    }
    auto* x = new BrowseRow("X轴：", data.xName, data.xBrowse, db, points);
    x->edit()->setObjectName("xPointName");
    x->button()->setObjectName("xBrowse");
    grid->addLayout(x, 1, 0);
    grid->addWidget(m_ranges[0], 1, 1);
    grid->addWidget(m_ranges[1], 1, 2);
    auto* y = new BrowseRow("Y轴：", data.yName, data.yBrowse, db, points);
    y->edit()->setObjectName("yPointName");
    y->button()->setObjectName("yBrowse");
    grid->addLayout(y, 2, 0);
    grid->addWidget(m_ranges[2], 2, 1);
    grid->addWidget(m_ranges[3], 2, 2);
    layout->addWidget(points);
    QDialogButtonBox* buttons = MakeOkCancel(this);
    // Relies on MakeOkCancel naming its OK button "ok"; findChild returns null when no child has
    // that name.
    buttons->findChild<QPushButton*>("ok")->setText("确认");
    layout->addWidget(buttons);
}

void CXYCurveDlg::accept()
{
    // All six numbers are read into locals before the first write to m_data, so a refusal at the
    // last range leaves no half-taken set of colours and divisions behind.
    const auto x = ReadIntegerInRange(m_xDivisions, kXYDivisionsMin, kXYDivisionsMax, m_services);
    if (!x)
        return;
    const auto y = ReadIntegerInRange(m_yDivisions, kXYDivisionsMin, kXYDivisionsMax, m_services);
    if (!y)
        return;
    std::array<float, 4> ranges{};
    for (std::size_t k = 0; k < 4; ++k) {
        // The limits lie just inside the range of float, about 3.4028e38, so the narrowing cast
        // below cannot overflow.
        const auto v = ReadNumberInRange(m_ranges[k], -3.4e38, 3.4e38, m_services);
        if (!v)
            return;
        ranges[k] = static_cast<float>(*v);
    }
    for (std::size_t k = 0; k < m_colours.size(); ++k) {
        m_data.colours[k] = m_colours[k]->GetSelectedColor();
        m_data.colourIndices[k] = m_colours[k]->GetSelectedIndex();
    }
    m_data.xDivisions = *x;
    m_data.yDivisions = *y;
    m_data.xLow = ranges[0];
    m_data.xHigh = ranges[1];
    m_data.yLow = ranges[2];
    m_data.yHigh = ranges[3];
    QDialog::accept();
}

} // namespace dcs::graphics::ui
