// The signal sources' dialogs and the pictures of their waveforms.
#include "diagram/ui/blocks/sources/signal_source_dlgs.h"

#include "platform/ui/help.h"

#include <QPushButton>

#include <cmath>
#include <numbers>

namespace dcs::diagram {

namespace {

using P = QPointF;

// Builds the signal sources' dialogs together with the sample curves they show. Each chart
// function hands fixed points to this helper, and CSourceDlg turns the chart into the picture
// above the pin group. The derived constructors then fill the grid behind Params() with the
// block's own parameters. The curves are illustrations and do not follow the values typed.
Chart Waveform(std::vector<QPointF> points, std::vector<Chart::Label> labels = {})
{
    // The rectangle spans t from 0 to 10 and Y from -1.2 to 2.8; points of a new curve should stay
    // inside it.
    return Chart{QRectF(0, -1.2, 10, 4), "t", "Y", {{std::move(points), false, false}}, std::move(labels)};
}

// Two points at t = 3 draw the upright edge from 0.8 to 2.3; a single point there would give a
// slope.
Chart StepChart() { return Waveform({P(0, 0.8), P(3, 0.8), P(3, 2.3), P(10, 2.3)}); }
Chart RampChart() { return Waveform({P(0, 0.6), P(3, 0.6), P(9, 2.6)}); }
Chart SquarewaveChart()
{
    return Waveform({P(0, 2.2), P(2, 2.2), P(2, 0.6), P(4, 0.6), P(4, 2.2), P(6, 2.2), P(6, 0.6), P(8, 0.6),
                     P(8, 2.2), P(10, 2.2)});
}
// Each tooth is 3 wide: it rises from 0.6 to 2.4 and drops at the same t, at 3, 6 and 9.
Chart SawtoothChart()
{
    return Waveform({P(0, 0.6), P(3, 2.4), P(3, 0.6), P(6, 2.4), P(6, 0.6), P(9, 2.4), P(9, 0.6)});
}
// The points are constants, so the picture is the same at every opening.
Chart RandomChart()
{
    return Waveform({P(0, 1.2), P(0.7, 2.1), P(1.3, 0.4), P(2.1, 1.8), P(2.8, 0.9), P(3.6, 2.5), P(4.2, 0.2),
                     P(5.0, 1.6), P(5.7, 1.1), P(6.5, 2.3), P(7.2, 0.5), P(8.0, 1.9), P(8.8, 0.8), P(9.6, 1.4)});
}
// Samples 61 points, t = 0 to 10 in steps of 1/6. The factor 4π over the whole width gives two
// periods of 5 each, so i = 30 is t = 5 and ends the first. The label at Y = 2.35 stays clear of
// the crest at 1.
Chart SineChart()
{
    std::vector<QPointF> points;
    for (int i = 0; i <= 60; ++i) {
        const double t = i / 6.0;
        points.emplace_back(t, std::sin(t / 10.0 * 4 * std::numbers::pi));
    }
    return Waveform(std::move(points), {{P(5, 2.35), "y = A·sin(ωt + φ)"}});
}

} // namespace

// One size goes to both the picture and its painter, so the chart is drawn for the area it gets.
CSourceDlg::CSourceDlg(const char* className, const char* caption, const CQvRect& block,
                       const BlockDialogContext& context, QWidget* parent, QSize pictureSize, Chart chart)
    : CTemplateBlockDlg(className, caption, block, context, parent),
      m_params(&PictureAndPins(pictureSize, ChartPaint(pictureSize, std::move(chart)), Pin::Digital, "数字量输入：",
                               1243, "模拟量输出"))
{
}

CSourceStepDlg::CSourceStepDlg(const CSourceStep& block, const BlockDialogContext& context, QWidget* parent)
    : CSourceDlg("CSourceStepDlg", "阶跃信号源功能块", block, context, parent, {192, 117}, StepChart())
{
    RealParam(Params(), "初值：", 1006, &CSourceStep::m_initialValue);
    RealParam(Params(), "阶跃值：", 1046, &CSourceStep::m_stepValue);
    // RealParam runs first as an argument, so the field exists before its unit is attached.
    UnitAfter(Params(), RealParam(Params(), "发生时间：", 1047, &CSourceStep::m_startTime), "秒");
    // The button is looked up by object name, and without one nothing is connected. With the
    // dialog as the receiver, the connection ends with it and the lambda cannot run on a destroyed
    // dialog.
    if (auto* help = findChild<QPushButton*>("helpButton"))
        connect(help, &QPushButton::clicked, this,
                [this] { ui::showHelp(kStepSourceHelpTopic, Context().log); });
}

CSourceRampDlg::CSourceRampDlg(const CSourceRamp& block, const BlockDialogContext& context, QWidget* parent)
    : CSourceDlg("CSourceRampDlg", "斜坡信号源功能块", block, context, parent, {202, 93}, RampChart())
{
    RealParam(Params(), "初值：", 1006, &CSourceRamp::m_initialValue);
    RealParam(Params(), "斜率值：", 1051, &CSourceRamp::m_slope);
    UnitAfter(Params(), RealParam(Params(), "发生时间：", 1052, &CSourceRamp::m_startTime), "秒");
}

// The frequency is angular, as its unit shows: about 6.283 rads/s makes one cycle a second. The
// phase is in radians too, not degrees.
CSourceSinDlg::CSourceSinDlg(const CSourceSin& block, const BlockDialogContext& context, QWidget* parent)
    : CSourceDlg("CSourceSinDlg", "正弦信号源功能块", block, context, parent, {149, 106}, SineChart())
{
    RealParam(Params(), "幅值：", 1055, &CSourceSin::m_amplitude);
    UnitAfter(Params(), RealParam(Params(), "相角：", 1057, &CSourceSin::m_phase), "rads");
    UnitAfter(Params(), RealParam(Params(), "频率：", 1056, &CSourceSin::m_frequency), "rads/s");
    UnitAfter(Params(), RealParam(Params(), "发生时间：", 1052, &CSourceSin::m_startTime), "秒");
}

CSourceSquewareDlg::CSourceSquewareDlg(const CSourceSqueware& block, const BlockDialogContext& context,
                                       QWidget* parent)
    : CSourceDlg("CSourceSquewareDlg", "方波信号源功能块", block, context, parent, {165, 101}, SquarewaveChart())
{
    RealParam(Params(), "波峰：", 1061, &CSourceSqueware::m_peak);
    RealParam(Params(), "波谷：", 1062, &CSourceSqueware::m_trough);
    RealParam(Params(), "方波宽度：", 1063, &CSourceSqueware::m_width);
}

CSourceHackleDlg::CSourceHackleDlg(const CSourceHackle& block, const BlockDialogContext& context, QWidget* parent)
    : CSourceDlg("CSourceHackleDlg", "锯齿波信号源功能块", block, context, parent, {171, 101}, SawtoothChart())
{
    RealParam(Params(), "波峰：", 1061, &CSourceHackle::m_peak);
    RealParam(Params(), "波谷：", 1062, &CSourceHackle::m_trough);
    RealParam(Params(), "波宽：", 1063, &CSourceHackle::m_width);
}

CSourceRandomDlg::CSourceRandomDlg(const CSourceRandom& block, const BlockDialogContext& context, QWidget* parent)
    : CSourceDlg("CSourceRandomDlg", "随机信号源功能块", block, context, parent, {165, 89}, RandomChart())
{
    RealParam(Params(), "信号上限：", 1061, &CSourceRandom::m_upperLimit);
    RealParam(Params(), "信号下限：", 1062, &CSourceRandom::m_lowerLimit);
}

} // namespace dcs::diagram
