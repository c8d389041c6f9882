// The static nonlinear blocks' dialogs and the pictures of their characteristics.
#include "diagram/ui/blocks/math/nonlinear_dlgs.h"

namespace dcs::diagram {

namespace {

using P = QPointF;

Chart::Line Curve(std::vector<QPointF> points) { return Chart::Line{std::move(points), false, false}; }
Chart::Line Guide(std::vector<QPointF> points) { return Chart::Line{std::move(points), true, false}; }
Chart::Line Way(std::vector<QPointF> points) { return Chart::Line{std::move(points), false, true}; }

Chart DeadChart()
{
    // Zero between D1 and D2, slope k outside.
    return Chart{QRectF(-3, -2, 6, 4), "x", "y",
                 {Curve({P(-3, -2), P(-1, 0), P(1, 0), P(3, 2)})},
                 {{P(-1, 0.35), "D1"}, {P(1, -0.35), "D2"}, {P(2.45, 0.9), "k"}}};
}

Chart SwitchChart()
{
    // -Y left of the step at -D, 0 in the dead zone, Y right of D.
    return Chart{QRectF(-3, -2, 6, 4), "x", "y",
                 {Curve({P(-3, -1.3), P(-1, -1.3), P(-1, 0), P(1, 0), P(1, 1.3), P(3, 1.3)}),
                  Guide({P(0, 1.3), P(1, 1.3)}), Guide({P(0, -1.3), P(-1, -1.3)})},
                 {{P(1, -0.35), "D"}, {P(-0.35, 1.3), "Y"}, {P(0.4, -1.3), "-Y"}}};
}

Chart GearblChart()
{
    // A backlash parallelogram of width G between -Y and Y.
    return Chart{QRectF(-3, -2, 6, 4), "x", "y",
                 {Curve({P(-3, -1.3), P(-1.8, -1.3), P(0.2, 1.3), P(3, 1.3)}),
                  Curve({P(-3, -1.3), P(-0.2, -1.3), P(1.8, 1.3), P(3, 1.3)}), Guide({P(-0.3, 0.65), P(1.3, 0.65)})},
                 {{P(0.75, 0.95), "G"}, {P(-0.35, 1.55), "Y"}, {P(-2.4, -1.65), "-Y"}}};
}

Chart HyloopChart()
{
    // Y2 from the left to the right edge at D (up), Y1 from the right to the left edge at -D (down).
    return Chart{QRectF(-3, -2, 6, 4), "x", "y",
                 {Curve({P(-3, -1.2), P(1.2, -1.2)}), Way({P(1.2, -1.2), P(1.2, 0.6)}), Curve({P(1.2, 0.6), P(1.2, 1.2)}),
                  Curve({P(3, 1.2), P(-1.2, 1.2)}), Way({P(-1.2, 1.2), P(-1.2, -0.6)}),
                  Curve({P(-1.2, -0.6), P(-1.2, -1.2)})},
                 {{P(1.55, -0.4), "D"}, {P(2.4, 1.55), "Y1"}, {P(-2.4, -1.55), "Y2"}}};
}

Chart MagampChart()
{
    // Three levels with a hysteresis on each step: 0 is left at the outer edge, met again at the inner.
    return Chart{QRectF(-3, -2, 6, 4), "x", "y",
                 {Curve({P(0.8, 0), P(1.8, 0)}), Way({P(1.8, 0), P(1.8, 1.2)}), Curve({P(1.8, 1.2), P(3, 1.2)}),
                  Curve({P(1.8, 1.2), P(0.8, 1.2)}), Way({P(0.8, 1.2), P(0.8, 0)}),
                  Curve({P(-0.8, 0), P(-1.8, 0)}), Way({P(-1.8, 0), P(-1.8, -1.2)}), Curve({P(-1.8, -1.2), P(-3, -1.2)}),
                  Curve({P(-1.8, -1.2), P(-0.8, -1.2)}), Way({P(-0.8, -1.2), P(-0.8, 0)}),
                  Curve({P(-0.8, 0), P(0.8, 0)})},
                 {{P(-0.8, 0.4), "D"}, {P(1.8, -0.4), "M"}, {P(2.5, 1.55), "Y"}}};
}

// The characteristics drawn a little larger than their nominal size, so that the letters and the
// arrows of the small loops stay legible.
QSize Readable(QSize nominal) { return nominal * 1.4; }

} // namespace

CNonLinearityDlg::CNonLinearityDlg(const char* className, const char* caption, const CQvRect& block,
                                   const BlockDialogContext& context, QWidget* parent, QSize pictureSize, Chart chart)
    : CTemplateBlockDlg(className, caption, block, context, parent),
      m_params(&PictureAndPins(Readable(pictureSize), ChartPaint(Readable(pictureSize), std::move(chart)), Pin::Analog,
                               "模拟量输入AI:", 1070, "模拟量输出:AO"))
{
}

CNonLinearityDeadDlg::CNonLinearityDeadDlg(const CNonLinearityDead& block, const BlockDialogContext& context,
                                           QWidget* parent)
    : CNonLinearityDlg("CNonLinearityDeadDlg", "死区功能块", block, context, parent, {136, 99}, DeadChart())
{
    RealParam(Params(), "斜率k：", 1015, &CNonLinearityDead::m_k);
    Params().NextRow();
    RealParam(Params(), "死区低值D1：", 1100, &CNonLinearityDead::m_d1);
    RealParam(Params(), "死区高值D2：", 1101, &CNonLinearityDead::m_d2);
}

CNonLinearitySwitchDlg::CNonLinearitySwitchDlg(const CNonLinearitySwitch& block, const BlockDialogContext& context,
                                               QWidget* parent)
    : CNonLinearityDlg("CNonLinearitySwitchDlg", "开关功能块", block, context, parent, {133, 84}, SwitchChart())
{
    // Bias stands first although it is the third value the block keeps.
    RealParam(Params(), "输入偏置Bias：", 1084, &CNonLinearitySwitch::m_bias);
    Params().NextRow();
    RealParam(Params(), "死区宽度D：", 1104, &CNonLinearitySwitch::m_d);
    RealParam(Params(), "输出Y：", 1109, &CNonLinearitySwitch::m_y);
}

CNonLinearityGearblDlg::CNonLinearityGearblDlg(const CNonLinearityGearbl& block, const BlockDialogContext& context,
                                               QWidget* parent)
    : CNonLinearityDlg("CNonLinearityGearblDlg", "齿轮间隙功能块", block, context, parent, {118, 88}, GearblChart())
{
    RealParam(Params(), "间隙G：", 1108, &CNonLinearityGearbl::m_g);
    RealParam(Params(), "输出Y：", 1109, &CNonLinearityGearbl::m_y);
}

CNonLinearityHyloopDlg::CNonLinearityHyloopDlg(const CNonLinearityHyloop& block, const BlockDialogContext& context,
                                               QWidget* parent)
    : CNonLinearityDlg("CNonLinearityHyloopDlg", "滞环开关功能块", block, context, parent, {118, 83}, HyloopChart())
{
    RealParam(Params(), "死区值D：", 1104, &CNonLinearityHyloop::m_d);
    Params().NextRow();
    RealParam(Params(), "输出Y1：", 1105, &CNonLinearityHyloop::m_y1);
    RealParam(Params(), "输出Y2：", 1103, &CNonLinearityHyloop::m_y2);
}

CNonLinearityMagampDlg::CNonLinearityMagampDlg(const CNonLinearityMagamp& block, const BlockDialogContext& context,
                                               QWidget* parent)
    : CNonLinearityDlg("CNonLinearityMagampDlg", "磁放功能块", block, context, parent, {124, 84}, MagampChart())
{
    RealParam(Params(), "死区值D：", 1104, &CNonLinearityMagamp::m_d);
    RealParam(Params(), "磁放区M：", 1112, &CNonLinearityMagamp::m_m);
    RealParam(Params(), "输出Y：", 1109, &CNonLinearityMagamp::m_y);
}

} // namespace dcs::diagram
