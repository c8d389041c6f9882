// CXYCurve: record and the empty chart.
#include "graphics/model/xy_curve.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/record_io.h"

namespace dcs::graphics {

DCS_IMPLEMENT_SERIAL(CXYCurve, &CDraw::classCRuntime, 1)

CXYCurve::CXYCurve() : RectShape(0, true) {}

CXYCurve::CXYCurve(const CRect& rect)
    : RectShape(0, true), borderIndex(0), backgroundIndex(15), axisIndex(7), curveIndex(12)
{
    shapeRect = rect;
    position = rect;
    xPoint.station = 1;
    yPoint.station = 1;
}

void CXYCurve::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ExchangeRect(ar, plotRect);
    ExchangeRect(ar, readoutStrip);
    ExchangeColour(ar, curveColour);
    ExchangeColour(ar, axisColour);
    ExchangeColour(ar, backgroundColour);
    ExchangeColour(ar, borderColour);
    ExchangeFloat(ar, xHigh);
    ExchangeFloat(ar, xLow);
    ExchangeFloat(ar, yHigh);
    ExchangeFloat(ar, yLow);
    ar.ExchangeAll(xDivisions, yDivisions, reserved[0], reserved[1], reserved50);
    ar.ExchangeAll(borderIndex, backgroundIndex, axisIndex, curveIndex);
    ar.ExchangeAll(reservedMarks[0], reservedMarks[1], reservedMarks[2], reservedFlag);
    ar.ExchangeAll(xPoint.station, yPoint.station, xPoint.pointNumber, yPoint.pointNumber, xPoint.pointKind,
                   yPoint.pointKind, xPoint.pointName, yPoint.pointName);
    if (ar.IsLoading()) {
        plotOrigin = {plotRect.left, plotRect.bottom};
        labelColour = 0;
    }
}

void CXYCurve::Draw(DrawContext& dc)
{
    const CRect& r = shapeRect;
    dc.Save();
    dc.SetFont(ChartFont());
    const int w = dc.TextWidth(ScaleText(yHigh));
    const int split = r.bottom - RectHeight(r) / 7;
    readoutStrip = {r.left, split, r.right, r.bottom};
    plotRect = {ClampCoordinate(std::int64_t{r.left} + w + 10), r.top + 5, r.right - 5, split};
    plotOrigin = {plotRect.left, plotRect.bottom};
    dc.SetPen(LogPen{PS_SOLID, {2, 2}, borderColour});
    dc.SetBrush(LogBrush{BS_SOLID, backgroundColour, 0});
    dc.Rectangle(plotRect);
    DrawChartGrid(dc, plotRect, xDivisions, yDivisions, axisColour);
    dc.SetBackground(true, backColour);
    dc.SetTextColor(labelColour);
    if (DrawnDivisions(yDivisions)) {
        const float step = static_cast<float>((double{yHigh} - yLow) / yDivisions);
        DrawValueScale(dc, r.left + 1, plotRect, yDivisions, step, yLow);
    }
    if (DrawnDivisions(xDivisions)) {
        const float step = static_cast<float>((double{xHigh} - xLow) / xDivisions);
        const int dx = RectWidth(plotRect) / xDivisions;
        for (int i = 0; i <= xDivisions; ++i) {
            const float part = static_cast<float>(i) * step;
            dc.Text(ClampCoordinate(std::int64_t{plotRect.left} + std::int64_t{i} * dx - 10), plotRect.bottom + 2,
                    ScaleText(static_cast<double>(part) + xLow));
        }
    }
    const int y = readoutStrip.bottom - 10;
    dc.Text(readoutStrip.left + 30, y, kXYSampleX);
    dc.Text(readoutStrip.left + RectWidth(readoutStrip) / 2 + 30, y, kXYSampleY);
    dc.Restore();
    if (selected == 1)
        InvertHandles(dc);
}

} // namespace dcs::graphics
