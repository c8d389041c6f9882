// The piecewise-linear block's dialog.
#include "diagram/ui/blocks/math/line_dlg.h"

#include "diagram/blocks/math/math_rules.h"
#include "diagram/ui/blocks/block_pictures.h"

namespace dcs::diagram {

namespace {

// Shows the piecewise-linear block's dialog: a sample characteristic as picture, the input's
// value, and the breakpoints as two number lists. The picture is a fixed example and does not
// follow the typed points.
Chart LineChart()
{
    // Rising, flat and falling pieces that end in a flat piece.
    using P = QPointF;
    return Chart{QRectF(0, 0, 10, 6), "x", "y",
                 {{{P(0, 1), P(2, 3), P(4, 3), P(6, 5), P(8, 2), P(10, 2)}, false, false}},
                 {}};
}

} // namespace

// CheckLineDialog is handed to the base as the check on the lists, so this class needs no override
// for it.
CNonLinearityLineDlg::CNonLinearityLineDlg(const CNonLinearityLine& block, const BlockDialogContext& context,
                                           QWidget* parent)
    : CBreakpointTableDlg("CNonLinearityLineDlg", "分段线性功能块", block, context, parent, &CheckLineDialog)
{
    FieldGrid& table =
        PictureAndPins({152, 94}, ChartPaint({152, 94}, LineChart()), Pin::Analog, "模拟量输入AI:", 1070, "模拟量输出:AO", 1);
    // The lists pair up by position: inputs 1, 5, 3 with outputs 2, 4, 8 mean the points (1, 2),
    // (5, 4) and (3, 8).
    TableLists(table, &CNonLinearityLine::m_table, "折点输入序列：", 1114, "折点输出序列：", 1115);
}

} // namespace dcs::diagram
