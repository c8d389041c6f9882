// The station's X-Y curve: samples, redraws and history copies.
#include "station/objects/xy_curve.h"

#include "graphics/model/picture_geometry.h"
#include "station/objects/station_classes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace dcs::station {

// Plots one point's value against another's as a trail of the latest samples, with a text readout
// of both. The trail is held as pixels in trace and as values in traceSamples, slot for slot, and
// PlaceTrace rebuilds the first from the second when the layout changes. UpdateValues brings in
// the readings; DrawDynamic then adds a sample and touches just the ends of the trail, whereas
// Draw lays out the plot and paints the whole of it. Ticks rely on the plot rectangle, readout
// strip and text widths left by the last Draw.
DCS_IMPLEMENT_SERIAL(CXYCurve, &graphics::CXYCurve::classCRuntime, 1)

namespace {

std::string Readout(const char* axis, float v)
{
    // The largest float has 39 digits before the point, so the label and three decimals fit
    // easily.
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
    // The difference is taken in double, where two floats cannot overflow. A zero range makes the
    // division below infinite or NaN, and the test after it discards that.
    const double range = double{high} - low;
    const double part = (double{v} - low) / range;
    if (!std::isfinite(range) || range == 0 || !std::isfinite(part))
        return from;
    // A negative length runs the axis upward: from 210 with length -200, the value 25 in 0 to 100
    // gives 210 - 50 = 160.
    const double at = from + static_cast<double>(length) * part;
    return graphics::ClampCoordinate(static_cast<std::int64_t>(std::clamp(at, -1e12, 1e12)));
}

bool IsAnalog(int kind) { return kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 6; }

} // namespace

CXYCurve::CXYCurve() { ResetTrace(); }

void CXYCurve::Serialize(CArchive& ar)
{
    graphics::CXYCurve::Serialize(ar);
    // Storing leaves the trace alone, which lets CopyForHistory be const.
    if (ar.IsLoading())
        ResetTrace();
}

void CXYCurve::ResetTrace()
{
    traceSamples.fill(XYSample{});
    PlaceTrace();
}

CRect CXYCurve::TraceArea() const { return TraceAreaOf(plotRect, traceInsets); }

CPoint CXYCurve::SamplePoint(const XYSample& s, const CRect& area) const
{
    // Points without a sample wait in the lower left corner of the area.
    if (!s.sampled)
        return {area.left, area.bottom};
    return {AxisPixel(area.left, std::int64_t{area.right} - area.left, s.x, xLow, xHigh),
            AxisPixel(area.bottom, std::int64_t{area.top} - area.bottom, s.y, yLow, yHigh)};
}

void CXYCurve::MoveTrace(const CRect& plot, const TraceInsets& insets)
{
    // Skips the work while the layout is unchanged, as on most ticks.
    if (plot == plotRect && insets == traceInsets)
        return;
    plotRect = plot;
    traceInsets = insets;
    PlaceTrace();
}

void CXYCurve::PlaceTrace()
{
    const CRect area = TraceArea();
    for (std::size_t i = 0; i < trace.size(); ++i)
        trace[i] = SamplePoint(traceSamples[i], area);
}

void CXYCurve::TakeTrace(const CXYCurve& from)
{
    trace = from.trace;
    traceSamples = from.traceSamples;
    // The copied pixels are kept when both curves have the same layout, and otherwise rebuilt from
    // the samples.
    if (from.plotRect != plotRect || from.traceInsets != traceInsets)
        PlaceTrace();
}

void CXYCurve::ExchangeTrace(CXYCurve& other)
{
    // Only the values change hands. Each curve then places them by its own plot, insets and axis
    // limits, so the two may differ in size.
    std::swap(traceSamples, other.traceSamples);
    PlaceTrace();
    other.PlaceTrace();
}

void CXYCurve::UpdateValues(const StationInputs& inputs)
{
    // A point of another kind leaves the last value standing.
    if (IsAnalog(xPoint.pointKind))
        currentX = static_cast<float>(inputs.Value(xPoint.pointKind, xPoint.pointNumber));
    if (IsAnalog(yPoint.pointKind))
        currentY = static_cast<float>(inputs.Value(yPoint.pointKind, yPoint.pointNumber));
}

bool CXYCurve::AddSample()
{
    // The clamp changes the members themselves, so the readouts drawn after a sample show the
    // limited values.
    Clamp(currentX, xLow, xHigh);
    Clamp(currentY, yLow, yHigh);
    const XYSample sample{currentX, currentY, true};
    const CPoint at = SamplePoint(sample, TraceArea());
    // Compares pixels and not values, so a change too small to see takes no slot and the trail
    // lasts longer. A first sample in the lower left corner equals the reset's point and is not
    // added either.
    if (trace.back() == at)
        return false;
    // Both arrays shift by one slot together, since PlaceTrace pairs them by index.
    std::move(trace.begin() + 1, trace.end(), trace.begin());
    std::move(traceSamples.begin() + 1, traceSamples.end(), traceSamples.begin());
    trace.back() = at;
    traceSamples.back() = sample;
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
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& [x, text] = texts[i];
        const int cx = dc.TextWidth(text);
        if (boxed) {
            // Covers the wider of the old and new text: when "X: 9.500" follows "X: 100.000", the
            // box still reaches the end of the longer one.
            const int covered = std::max(cx, m_readoutWidths[i]), cy = dc.TextHeight();
            dc.SetPen(LogPen{PS_SOLID, {1, 1}, backColour});
            dc.SetBrush(LogBrush{BS_SOLID, backColour, 0});
            dc.Rectangle({x - 2, y - 2, x + covered + 2, y + cy + 2});
        }
        dc.Text(x, y, text);
        // Noted on unboxed drawing too, so that the first tick after a full paint knows how much
        // to cover.
        m_readoutWidths[i] = cx;
    }
}

void CXYCurve::DrawDynamic(DrawContext& dc)
{
    // The plot of the last full paint; a tick drawn at another scale (a window resized before its
    // repaint) keeps the trace inside the frame at its own.
    MoveTrace(plotRect, TraceInsetsFor(dc));
    // With no new point nothing is drawn, the readouts included. Leaving before Save keeps Save
    // and Restore paired.
    if (!AddSample())
        return;
    dc.Save();
    dc.SetPen(LogPen{PS_SOLID, {kTraceWidth, kTraceWidth}, backgroundColour});
    dc.Line(trace[0], trace[1]);
    dc.SetPen(LogPen{PS_SOLID, {kTraceWidth, kTraceWidth}, curveColour});
    // Joins the former newest point to the new one; the rest of the trail is already on the
    // screen.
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
    const graphics::XYCurveParts parts = graphics::LayOutXYCurve(dc, r, yHigh);
    // Kept for the ticks, which write their readouts in this strip without laying out the curve
    // again.
    readoutStrip = parts.strip;
    // The trace follows the plot as this paint lays it out, at this paint's scale.
    MoveTrace(parts.plot, TraceInsetsFor(dc));
    dc.SetPen(LogPen{PS_SOLID, {kPlotFrameWidth, kPlotFrameWidth}, borderColour});
    dc.SetBrush(LogBrush{BS_SOLID, backgroundColour, 0});
    dc.Rectangle(plotRect);
    graphics::DrawChartGrid(dc, plotRect, xDivisions, yDivisions, axisColour);
    dc.SetBackground(true, backColour);
    dc.SetTextColor(labelColour);
    if (graphics::DrawnDivisions(yDivisions)) {
        // For limits 0 to 100 and 5 divisions the step is 20; subtracting in double keeps a very
        // wide range from overflowing.
        const float step = static_cast<float>((double{yHigh} - yLow) / yDivisions);
        graphics::DrawValueScale(dc, r.left + 1, plotRect, yDivisions, step, yLow);
    }
    if (graphics::DrawnDivisions(xDivisions))
        graphics::DrawXValueScale(dc, plotRect, xDivisions, static_cast<float>((double{xHigh} - xLow) / xDivisions),
                                  xLow);
    DrawReadouts(dc, labelColour, false);
    dc.SetPen(LogPen{PS_SOLID, {kTraceWidth, kTraceWidth}, curveColour});
    for (std::size_t k = 0; k + 1 < trace.size(); ++k)
        if (traceSamples[k].sampled)
            dc.Line(trace[k], trace[k + 1]);
    dc.Restore();
}

// Axis limits are not compared, so curves of the same two points match whatever their scales.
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
    // The loaded copy starts with a reset trace, so the live state is added after reading; the
    // insets belong to the copied pixels.
    copy->trace = trace;
    copy->traceSamples = traceSamples;
    copy->traceInsets = traceInsets;
    copy->currentX = currentX;
    copy->currentY = currentY;
    return copy;
}

} // namespace dcs::station
