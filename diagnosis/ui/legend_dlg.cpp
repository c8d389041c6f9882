// The legend dialog.
#include "diagnosis/ui/legend_dlg.h"

#include "diagnosis/model/probex_drawing.h"
#include "diagnosis/ui/dialog_canvas.h"
#include "diagnosis/ui/probex_texts.h"
#include "platform/draw/qt/painter_context.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace dcs::diagnosis {

namespace {

// Paints a fixed legend from two constant tables, one for the state squares and one for the sample
// lines. The constructor builds the group boxes, the canvas and the buttons and sets the squares'
// rectangles; the canvas calls OnPaint, which draws both tables over the boxes. Box positions and
// drawing coordinates are separate numbers, so moving a box means moving its lines and labels too.
constexpr LogPen solid3(Color c) { return LogPen{PS_SOLID, {3, 3}, c}; }
constexpr LogPen kFaultDotted{PS_DOT, {1, 1}, Rgb(255, 0, 0)};

// The look of one state. Its rectangle is kept in m_stateRects under the same index, so both
// arrays must keep one order.
struct StateSquare {
    Color fill;
    const char* label;
    CPoint labelAt;
};
constexpr std::array<StateSquare, 4> kStates = {{
    {Rgb(0, 128, 0), "正常", {35, 85}},
    {Rgb(255, 0, 0), "离线", {95, 85}},
    {Rgb(128, 128, 0), "初始", {155, 85}},
    {Rgb(0, 0, 255), "跟踪", {215, 85}},
}};

QGroupBox* groupBox(QWidget* parent, std::string_view title, const char* name, QRect at)
{
    auto* box = new QGroupBox(QText(title), parent);
    box->setObjectName(name);
    box->setGeometry(at);
    return box;
}

QPushButton* button(QWidget* parent, const char* text, const char* name, QRect at)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(name);
    b->setGeometry(at);
    return b;
}

} // namespace

// The table is built at the first call and lives until the program ends, so the returned reference
// stays valid.
const std::array<LegendLine, 8>& CLegendDlg::Lines()
{
    // The VORNE fault label stands under its line, as the CAN fault label does (to its right it
    // would cross the group's frame).
    static const std::array<LegendLine, 8> lines = {{
        {{30, 120}, {120, 120}, solid3(Rgb(0, 128, 0)), "网卡正常", {40, 130}},
        {{160, 120}, {240, 120}, kFaultDotted, "网卡故障", {170, 130}},
        {{35, 210}, {110, 210}, solid3(Rgb(0, 128, 0)), "正常", {115, 205}},
        {{35, 240}, {110, 240}, solid3(Rgb(0, 0, 255)), "未用", {115, 235}},
        {{170, 220}, {235, 220}, kFaultDotted, "故障", {180, 230}},
        {{35, 290}, {110, 290}, solid3(Rgb(0, 128, 0)), "正常", {120, 285}},
        {{170, 290}, {235, 290}, solid3(Rgb(255, 0, 0)), "故障", {185, 298}},
        {{35, 320}, {110, 320}, solid3(Rgb(255, 255, 0)), "文件不同", {120, 315}},
    }};
    return lines;
}

CLegendDlg::CLegendDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("CLegendDlg");
    setWindowTitle(QText(kLegendCaption));
    setFixedSize(370, 360);
    groupBox(this, kStationLegend, "stationLegend", QRect(12, 6, 256, 150));
    QGroupBox* cards = groupBox(this, kCardLegend, "cardLegend", QRect(12, 162, 256, 190));
    // Placed relative to the card box, not the dialog: (10, 18) inside a box at (12, 162) is (22,
    // 180), reaching down to 262, which encloses the lines at 210, 220 and 240.
    groupBox(cards, kCanNet, "canNet", QRect(10, 18, 236, 82));
    groupBox(cards, kVorneNet, "vorneNet", QRect(10, 104, 236, 80));
    // Needs the size set above, and its place between boxes and buttons decides what it covers.
    new DialogCanvas(*this, "legendCanvas", [this](QPainter& painter) { OnPaint(painter); });
    QPushButton* ok = button(this, "确定", "IDOK", QRect(284, 12, 75, 26));
    QPushButton* cancel = button(this, "取消", "IDCANCEL", QRect(284, 46, 75, 26));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    OnInitDialog();
}

void CLegendDlg::OnInitDialog()
{
    // Squares 40 wide and 50 high, 60 apart; each label starts 5 right of its square's left edge
    // and 5 below its bottom.
    m_stateRects = {CRect{30, 30, 70, 80}, CRect{90, 30, 130, 80}, CRect{150, 30, 190, 80}, CRect{210, 30, 250, 80}};
}

void CLegendDlg::OnPaint(QPainter& painter) const
{
    PainterContext dc(painter, Mapping{0, 0, 1, 1});
    dc.SetFont("宋体", 16);
    dc.SetBackground(true, kTextBackground);
    // Outlines the squares. It has to be set before them, because the loop over the lines changes
    // the pen each time.
    dc.SetPen(LogPen{});
    for (std::size_t i = 0; i < kStates.size(); ++i) {
        dc.SetBrush(LogBrush{BS_SOLID, kStates[i].fill, 0});
        dc.Rectangle(m_stateRects[i]);
        dc.Text(kStates[i].labelAt.x, kStates[i].labelAt.y, kStates[i].label);
    }
    for (const LegendLine& line : Lines()) {
        dc.SetPen(line.pen);
        dc.Line(line.from, line.to);
        dc.Text(line.labelAt.x, line.labelAt.y, line.label);
    }
}

// Accepting ends the press here, whichever button it was; QWidget's own handler would ignore it.
// The canvas lets the mouse through, so presses on the drawing can arrive here.
void CLegendDlg::mousePressEvent(QMouseEvent* event) { event->accept(); }

} // namespace dcs::diagnosis
