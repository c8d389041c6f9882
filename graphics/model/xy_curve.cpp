// CXYCurve: record and the empty chart.
#include "graphics/model/xy_curve.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/record_io.h"

namespace dcs::graphics {

// Stores the settings of an XY chart and draws its empty frame, grid, scales and sample read-outs.
// Draw lays the parts out anew from shapeRect and yHigh and writes plotRect, readoutStrip and
// plotOrigin back into the object; Serialize stores the first two as they then stand.
// EditProperties works on separate dialog data and applies it to the object only after the dialog
// is accepted.
DCS_IMPLEMENT_SERIAL(CXYCurve, &CDraw::classCRuntime, 1)

CXYCurve::CXYCurve() : RectShape(0, true) {}

// The colour entries given here replace the 15 that the default constructor leaves in three of
// them; the colours themselves keep the header's values.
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
    // The call names CDraw, not the direct base RectShape, and shapeRect follows as the first
    // field of this class. The order of the exchanges is the record layout, so moving one would
    // misread stored pictures.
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
    // These two are not in the record; the origin is derived again from the loaded plotRect.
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
    const XYCurveParts parts = LayOutXYCurve(dc, r, yHigh);
    readoutStrip = parts.strip;
    plotRect = parts.plot;
    plotOrigin = {plotRect.left, plotRect.bottom};
    dc.SetPen(LogPen{PS_SOLID, {2, 2}, borderColour});
    dc.SetBrush(LogBrush{BS_SOLID, backgroundColour, 0});
    dc.Rectangle(plotRect);
    DrawChartGrid(dc, plotRect, xDivisions, yDivisions, axisColour);
    dc.SetBackground(true, backColour);
    dc.SetTextColor(labelColour);
    if (DrawnDivisions(yDivisions)) {
        // The difference is taken in double and narrowed last: 0 to 1 over 5 divisions gives a
        // step of 0.2.
        const float step = static_cast<float>((double{yHigh} - yLow) / yDivisions);
        DrawValueScale(dc, r.left + 1, plotRect, yDivisions, step, yLow);
    }
    if (DrawnDivisions(xDivisions))
        DrawXValueScale(dc, plotRect, xDivisions, static_cast<float>((double{xHigh} - xLow) / xDivisions), xLow);
    const int y = readoutStrip.bottom - 10;
    dc.Text(readoutStrip.left + 30, y, kXYSampleX);
    dc.Text(readoutStrip.left + RectWidth(readoutStrip) / 2 + 30, y, kXYSampleY);
    dc.Restore();
    // The handles come after Restore, so the chart's font, pen and brush are no longer set.
    if (selected == 1)
        InvertHandles(dc);
}

bool CXYCurve::EditProperties(PropertyDialogs& dialogs)
{
    XYCurveDialogData d;
    PresetXYCurveDialog(*this, d);
    if (!dialogs.RunXYCurveDialog(d))
        return false;
    ApplyXYCurveDialog(d, *this);
    return true;
}

} // namespace dcs::graphics
