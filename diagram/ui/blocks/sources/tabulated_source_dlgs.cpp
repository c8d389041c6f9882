// The tabulated sources' dialogs.
#include "diagram/ui/blocks/sources/tabulated_source_dlgs.h"

#include "diagram/blocks/sources/source_rules.h"

namespace dcs::diagram {

namespace {

using P = QPointF;

// Builds the dialogs of the two sources defined by a table of times and values. This helper frames
// a fixed sample curve, with Y from -0.5 to 3, and CTabulatedSourceDlg puts it above the pin
// group. That class also hands CheckBreakpointSourceDialog to CBreakpointTableDlg, so both dialogs
// share one table check.
Chart Table(std::vector<QPointF> points)
{
    return Chart{QRectF(0, -0.5, 10, 3.5), "t", "Y", {{std::move(points), false, false}}, {}};
}

} // namespace

CTabulatedSourceDlg::CTabulatedSourceDlg(const char* className, const char* caption, const CQvRect& block,
                                         const BlockDialogContext& context, QWidget* parent, Chart chart)
    : CBreakpointTableDlg(className, caption, block, context, parent, &CheckBreakpointSourceDialog),
      m_lists(&PictureAndPins({166, 101}, ChartPaint({166, 101}, std::move(chart)), Pin::Digital, "数字量输入：", 1243,
                              "模拟量输出", 1))
{
}

CSourceRefractDlg::CSourceRefractDlg(const CSourceRefract& block, const BlockDialogContext& context,
                                     QWidget* parent)
    : CTabulatedSourceDlg("CSourceRefractDlg", "折线信号源功能块", block, context, parent,
                          Table({P(0, 0.5), P(2, 2), P(4, 1.2), P(6, 2.6), P(8, 0.8), P(10, 0.8)}))
{
    TableLists(Lists(), &CSourceRefract::m_table, "折点时间序列：", 1071, "折点输出序列：", 1072);
    // Bound to a member of the dialog and not of the block, so the field starts at 0 in each new
    // dialog.
    RealEdit(Lists(), Label("最右侧斜率："), 1073, m_rightSlope);
}

// Each jump of the sample takes two points with the same t, as at t = 2 from 0.6 to 2.2.
CSourceRectDlg::CSourceRectDlg(const CSourceRect& block, const BlockDialogContext& context, QWidget* parent)
    : CTabulatedSourceDlg("CSourceRectDlg", "多段方波信号源功能块", block, context, parent,
                          Table({P(0, 0.6), P(2, 0.6), P(2, 2.2), P(4, 2.2), P(4, 1.2), P(7, 1.2), P(7, 2.6),
                                 P(8.5, 2.6), P(8.5, 0.6), P(10, 0.6)}))
{
    TableLists(Lists(), &CSourceRect::m_table, "折点时间序列：", 1075, "折点输出序列：", 1076);
}

} // namespace dcs::diagram
