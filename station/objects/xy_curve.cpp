// The station's X-Y curve: samples, redraws and history copies.
#include "station/objects/xy_curve.h"

#include "graphics/model/picture_geometry.h"
#include "station/objects/station_classes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace dcs::station {

DCS_IMPLEMENT_SERIAL(CXYCurve, &graphics::CXYCurve::classCRuntime, 1)

namespace {

std::string Readout(const char* axis, float v)
{
    char buf[400];
    std::snprintf(buf, sizeof buf, "%s: %4.3f", axis, static_cast<double>(v));
    return buf;
}

void Clamp(float& v, float low, float high)
{
    if (v > high)
        v = high;
    if (v < low)
        v = low;
}

// The pixel of v on an axis from `from` (at low) spanning `length` pixels toward high; `from` for
// a range of no width or a value that is not a number.
int AxisPixel(int from, std::int64_t length, float v, float low, float high)
{
    const double range = double{high} - low;
    const double part = (double{v} - low) / range;
    if (!std::isfinite(range) || range == 0 || !std::isfinite(part))
        return from;
    const double at = from + static_cast<double>(length) * part;
    return graphics::ClampCoordinate(static_cast<std::int64_t>(std::clamp(at, -1e12, 1e12)));
}

bool IsAnalog(int kind) { return kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 6; }

} // namespace

CXYCurve::CXYCurve() { ResetTrace(); }

void CXYCurve::Serialize(CArchive& ar)
{
    graphics::CXYCurve::Serialize(ar);
    if (ar.IsLoading())
        ResetTrace();
}

void CXYCurve::ResetTrace() { trace.fill(CPoint{plotRect.left, plotRect.bottom}); }

void CXYCurve::UpdateValues(const StationInputs& inputs)
{
    if (IsAnalog(xPoint.pointKind))
        currentX = static_cast<float>(inputs.Value(xPoint.pointKind, xPoint.pointNumber));
    if (IsAnalog(yPoint.pointKind))
        currentY = static_cast<float>(inputs.Value(yPoint.pointKind, yPoint.pointNumber));
}

bool CXYCurve::AddSample()
{
    Clamp(currentX, xLow, xHigh);
    Clamp(currentY, yLow, yHigh);
    const int px = AxisPixel(plotRect.left, std::int64_t{plotRect.right} - plotRect.left, currentX, xLow, xHigh);
    const int py = AxisPixel(plotRect.bottom, std::int64_t{plotRect.top} - plotRect.bottom, currentY, yLow, yHigh);
    if (trace.back() == CPoint{px, py})
        return false;
    std::move(trace.begin() + 1, trace.end(), trace.begin());
    trace.back() = {px, py};
    return true;
}

void CXYCurve::DrawReadouts(DrawContext& dc, Color colour, bool boxed)
{
    dc.SetTextColor(colour);
    dc.SetBackground(true, backColour);
    const int y = readoutStrip.bottom - 10;
    const std::array<std::pair<int, std::string>, 2> texts{{
        {readoutStrip.left + 30, Readout("X", currentX)},
        {readoutStrip.left + graphics::RectWidth(readoutStrip) / 2 + 30, Readout("Y", currentY)},
    }};
    for (const auto& [x, text] : texts) {
        if (boxed) {
            const int cx = dc.TextWidth(text), cy = dc.TextHeight();
            dc.SetPen(LogPen{PS_SOLID, {1, 1}, backColour});
            dc.SetBrush(LogBrush{BS_SOLID, backColour, 0});
            dc.Rectangle({x - 2, y - 2, x + cx + 2, y + cy + 2});
        }
        dc.Text(x, y, text);
    }
}

void CXYCurve::DrawDynamic(DrawContext& dc)
{
    if (!AddSample())
        return;
    dc.Save();
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, backgroundColour});
    dc.Line(trace[0], trace[1]);
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, curveColour});
    dc.Line(trace[kXYTracePoints - 2], trace[kXYTracePoints - 1]);
    dc.SetFont(graphics::ChartFont());
    DrawReadouts(dc, curveColour, true);
    dc.Restore();
}

void CXYCurve::Draw(DrawContext& dc)
{
    const CRect& r = shapeRect;
    dc.Save();
    dc.SetFont(graphics::ChartFont());
    const int w = dc.TextWidth(graphics::ScaleText(yHigh));
    const int split = r.bottom - graphics::RectHeight(r) / 7;
    readoutStrip = {r.left, split, r.right, r.bottom};
    plotRect = {graphics::ClampCoordinate(std::int64_t{r.left} + w + 10), r.top + 5, r.right - 5, split};
    dc.SetPen(LogPen{PS_SOLID, {2, 2}, borderColour});
    dc.SetBrush(LogBrush{BS_SOLID, backgroundColour, 0});
    dc.Rectangle(plotRect);
    graphics::DrawChartGrid(dc, plotRect, xDivisions, yDivisions, axisColour);
    dc.SetBackground(true, backColour);
    dc.SetTextColor(labelColour);
    if (graphics::DrawnDivisions(yDivisions)) {
        const float step = static_cast<float>((double{yHigh} - yLow) / yDivisions);
        graphics::DrawValueScale(dc, r.left + 1, plotRect, yDivisions, step, yLow);
    }
    if (graphics::DrawnDivisions(xDivisions)) {
        const float step = static_cast<float>((double{xHigh} - xLow) / xDivisions);
        const int dx = graphics::RectWidth(plotRect) / xDivisions;
        for (int i = 0; i <= xDivisions; ++i) {
            const float part = static_cast<float>(i) * step;
            dc.Text(graphics::ClampCoordinate(std::int64_t{plotRect.left} + std::int64_t{i} * dx - 10),
                    plotRect.bottom + 2, graphics::ScaleText(static_cast<double>(part) + xLow));
        }
    }
    DrawReadouts(dc, labelColour, false);
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, curveColour});
    for (std::size_t k = 0; k + 1 < trace.size(); ++k) {
        const CPoint& a = trace[k];
        if (a.x != plotRect.left && a.y != plotRect.bottom)
            dc.Line(a, trace[k + 1]);
    }
    dc.Restore();
}

bool CXYCurve::SameHistoryIdentity(const CXYCurve& other) const
{
    return xPoint.pointNumber == other.xPoint.pointNumber && xPoint.pointKind == other.xPoint.pointKind &&
           yPoint.pointNumber == other.yPoint.pointNumber && yPoint.pointKind == other.yPoint.pointKind;
}

std::shared_ptr<CXYCurve> CXYCurve::CopyForHistory() const
{
    CArchive out;
    out.WriteObject(this);
    const Bytes bytes = out.takeBuffer();
    CArchive in(bytes, &StationClassRegistry(), "x-y copy");
    auto copy = std::dynamic_pointer_cast<CXYCurve>(in.ReadObject());
    if (!copy)
        return nullptr;
    copy->trace = trace;
    copy->currentX = currentX;
    copy->currentY = currentY;
    return copy;
}

} // namespace dcs::station
