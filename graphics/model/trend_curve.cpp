// CNewRtCurve: record and the empty chart.
#include "graphics/model/trend_curve.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/record_io.h"

namespace dcs::graphics {

// Stores a trend chart and draws its frame, grid, scale, time labels and pen names, without
// plotting samples. Draw works from shapeRect and recomputes plotRect and pictureBackground each
// time, so the stored values of these two are replaced at the next drawing. The font is selected
// before the layout because the plot's margins come from measured text.
DCS_IMPLEMENT_SERIAL(CNewRtCurve, &CDraw::classCRuntime, 1)

std::string TrendSpanText(int spanIndex)
{
    // An index outside the table gives an empty text, so the chart is drawn without that label.
    return spanIndex >= 0 && spanIndex < kTrendSpanCount ? kTrendSpans[static_cast<std::size_t>(spanIndex)].text
                                                         : std::string();
}

CNewRtCurve::CNewRtCurve() : RectShape(0, true) {}

CNewRtCurve::CNewRtCurve(const CRect& rect) : RectShape(0, true)
{
    shapeRect = rect;
    position = rect;
}

void CNewRtCurve::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ExchangeRect(ar, plotRect);
    ExchangeColour(ar, labelColour);
    ExchangeColour(ar, pictureBackground);
    ExchangeColour(ar, chartBackground);
    ExchangeColour(ar, axisColour);
    for (Color& c : penColours)
        ExchangeColour(ar, c);
    ar.ExchangeAll(xDivisions, yDivisions, highestPen, scaleHigh, scaleLow);
    for (int& e : penEnabled)
        ar.Exchange(e);
    ar.ExchangeAll(reservedHigh, reservedLow);
    ExchangePenPoints(ar, pens);
    ar.ExchangeAll(sampleDivider, spanIndex);
    for (double& v : penLows)
        ar.Exchange(v);
    for (double& v : penHighs)
        ar.Exchange(v);
}

void CNewRtCurve::Draw(DrawContext& dc)
{
    pictureBackground = backColour;
    const CRect& r = shapeRect;
    // The bottom sixth is kept for the pen names: a height of 300 leaves 250 for the chart and 50
    // for the strip.
    const int split = r.bottom - RectHeight(r) / 6;
    const CRect chart{r.left, r.top, r.right, split};
    const CRect strip{r.left, split, r.right, r.bottom};
    dc.Save();
    dc.SetFont(ChartFont());
    const std::string highText = ScaleText(scaleHigh);
    const int w = dc.TextWidth(highText), h = dc.TextHeight();
    // The left margin fits the label of the high value: 30 pixels of text put the plot 40 from the
    // edge.
    plotRect = {ClampCoordinate(std::int64_t{chart.left} + w + 10), chart.top + 5, chart.right - 5,
                ClampCoordinate(std::int64_t{chart.bottom} - h - 5)};
    dc.SetPen(LogPen{PS_SOLID, {2, 2}, axisColour});
    dc.SetBrush(LogBrush{BS_SOLID, chartBackground, 0});
    dc.Rectangle(plotRect);
    DrawChartGrid(dc, plotRect, xDivisions, yDivisions, axisColour);
    dc.SetBackground(true, pictureBackground);
    dc.SetTextColor(labelColour);
    // One fifth of the range, matching the 5 passed below: a scale of 0 to 100 gives steps of 20.
    const float step = static_cast<float>((scaleHigh - scaleLow) * 0.2);
    DrawValueScale(dc, chart.left + 1, plotRect, 5, step, scaleLow);
    dc.Text(plotRect.right - 5, plotRect.bottom, "0");
    dc.Text(plotRect.left, plotRect.bottom, TrendSpanText(spanIndex));
    DrawPenNames(dc, strip, pens, penColours);
    dc.Restore();
    if (selected == 1)
        InvertHandles(dc);
}

} // namespace dcs::graphics
