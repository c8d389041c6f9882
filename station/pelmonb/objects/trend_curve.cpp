// PelmonB's real-time trend: its drawing.
#include "station/pelmonb/objects/trend_curve.h"

#include "graphics/model/curve_chart.h"
#include "graphics/model/picture_geometry.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CNewRtCurve, &station::CNewRtCurve::classCRuntime, 1)

namespace {

std::string ValueText(double v)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%3.2f", v);
    return buffer;
}

} // namespace

CRect CNewRtCurve::ChartArea() const { return {shapeRect.left, shapeRect.top, shapeRect.right, LegendStrip().top}; }

CRect CNewRtCurve::LegendStrip() const
{
    const std::int64_t h = std::int64_t{shapeRect.bottom} - shapeRect.top;
    return {shapeRect.left, graphics::ClampCoordinate(shapeRect.bottom - h / 6), shapeRect.right, shapeRect.bottom};
}

CPoint CNewRtCurve::PenPlace(int p) const
{
    const CRect strip = LegendStrip();
    const int x = p % 2 == 0 ? strip.left + 4 : strip.left + graphics::RectWidth(strip) / 2;
    const int y = p < 2 ? strip.top + 4 : strip.top + graphics::RectHeight(strip) / 2 + 4;
    return {x, y};
}

bool CNewRtCurve::PenDrawn(int p) const
{
    const TrendPen& pen = trendPens[static_cast<std::size_t>(p)];
    const double range = pen.high - pen.low;
    return traceFlags[static_cast<std::size_t>(p)] == 1 && std::isfinite(range) && range != 0;
}

void CNewRtCurve::Draw(DrawContext& dc)
{
    pictureBackground = backColour;
    const CRect chart = ChartArea();
    dc.Save();
    dc.SetFont(graphics::ChartFont());
    const std::string high = graphics::ScaleText(scaleHigh);
    const int w = dc.TextWidth(high), h = dc.TextHeight();
    plotRect = {graphics::ClampCoordinate(std::int64_t{chart.left} + w + 10), chart.top + 5, chart.right - 5,
                graphics::ClampCoordinate(std::int64_t{chart.bottom} - h - 5)};
    dc.SetPen(LogPen{PS_SOLID, {2, 2}, axisColour});
    dc.SetBrush(LogBrush{BS_SOLID, chartBackground, 0});
    dc.Rectangle(plotRect);
    graphics::DrawChartGrid(dc, plotRect, xDivisions, yDivisions, axisColour);
    dc.SetBackground(true, pictureBackground);
    dc.SetTextColor(labelColour);
    dc.Text(plotRect.right - 5, plotRect.bottom, "0");
    dc.Text(plotRect.left, plotRect.bottom, graphics::TrendSpanText(spanIndex));
    for (int p = 0; p < kPelmonTrendPens; ++p) {
        const TrendPen& pen = trendPens[static_cast<std::size_t>(p)];
        if (pen.enabled != 1)
            continue;
        dc.SetTextColor(pen.colour);
        const CPoint at = PenPlace(p);
        dc.Text(at.x, at.y, pen.point.pointName);
    }
    dc.Restore();
}

void CNewRtCurve::DrawCurves(DrawContext& dc, bool erase)
{
    for (int p = 0; p < kPelmonTrendPens; ++p) {
        if (!PenDrawn(p))
            continue;
        dc.SetPen(LogPen{PS_SOLID, {1, 1}, erase ? chartBackground : traceColours[static_cast<std::size_t>(p)]});
        const History& h = histories[static_cast<std::size_t>(p)];
        dc.Polyline(std::vector<CPoint>(h.begin(), h.end()));
    }
}

void CNewRtCurve::DrawDynamic(DrawContext& dc)
{
    pictureBackground = backColour;
    dc.Save();
    dc.SetFont(graphics::ChartFont());
    DrawCurves(dc, true);
    const auto shownValues = currentValues;
    AddSample();
    graphics::DrawChartGrid(dc, plotRect, xDivisions, yDivisions, axisColour);
    DrawCurves(dc, false);
    dc.SetPen(LogPen{PS_SOLID, {2, 2}, axisColour});
    dc.Line({plotRect.left, plotRect.bottom}, {plotRect.right, plotRect.bottom});

    const CRect strip = LegendStrip();
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, pictureBackground});
    dc.SetBrush(LogBrush{BS_SOLID, pictureBackground, 0});
    dc.Rectangle(strip);
    dc.SetBackground(true, pictureBackground);
    for (int p = 0; p < kPelmonTrendPens; ++p) {
        const TrendPen& pen = trendPens[static_cast<std::size_t>(p)];
        if (pen.enabled != 1)
            continue;
        const CPoint at = PenPlace(p);
        const std::string name = pen.point.pointName + ":";
        dc.SetTextColor(pen.colour);
        dc.Text(at.x, at.y, name);
        const std::string value = penOnline[static_cast<std::size_t>(p)] == 0
                                      ? pen.point.pointName
                                      : ValueText(shownValues[static_cast<std::size_t>(p)]);
        dc.Text(at.x + dc.TextWidth(name) + (p % 2 == 0 ? 3 : 4), at.y, value);
    }
    dc.Restore();
}

} // namespace dcs::station::pelmonb
