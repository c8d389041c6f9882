// The station's live trend: record, samples, redraws and history copies.
#include "station/objects/trend_curve.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/record_io.h"
#include "station/objects/station_classes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace dcs::station {

// Keeps a rolling record of sampled point values for a set of pens and draws it as curves with a
// legend. Each history point is held twice, as a pixel and as the value behind it, and when the
// plot moves or its scale changes the pixels are worked out again from the values. UpdateValues
// fills currentValues, CountTick tells when a sample is due, and DrawDynamic erases, samples and
// redraws in the plot that Draw last laid out. Curves follow the flags and colours copied by
// ResetHistories, whereas the legend follows the pens themselves.
DCS_IMPLEMENT_SERIAL(CNewRtCurve, &graphics::CNewRtCurve::classCRuntime, 1)

namespace {

constexpr std::array<Color, 4> kFirstPenColours{0x0000FF, 0x008000, 0xFF0000, 0xFFFF00};

// Marks a history point that has no sample. NaN cannot be mistaken for a plotted value, because
// SampleRow refuses it.
constexpr double kNoSample = std::numeric_limits<double>::quiet_NaN();

// The x position of history point i: the trace area's columns in 300 steps from its left one.
int HistoryX(const CRect& area, int i)
{
    const double c = 1.0 / kTrendSamples;
    // Both end columns count, hence the + 1. With left 0 and 450 columns a step is 1.5, so point 3
    // falls on column 4 (4.5 cut) and the last point, 299, on column 448, one short of the right
    // one.
    const double w = static_cast<double>(std::int64_t{area.right} - area.left + 1);
    return graphics::ClampCoordinate(static_cast<std::int64_t>(area.left + i * (w * c)));
}

std::string ValueText(double v)
{
    // The largest double prints 309 digits before the point, so the sign, two decimals and closing
    // null still fit.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%3.2f", v);
    return buf;
}

} // namespace

CNewRtCurve::CNewRtCurve()
{
    for (int p = 0; p < 4; ++p)
        trendPens[static_cast<std::size_t>(p)].colour = kFirstPenColours[static_cast<std::size_t>(p)];
    // Has to precede the reset, which copies the enabled flags into traceFlags; otherwise pen 1
    // would be listed in the legend without a curve.
    trendPens[0].enabled = 1;
    ResetHistories();
}

// Stores each pen attribute as a run over the pens, not pen by pen, so the order of these calls is
// the record format and moving one makes stored records unreadable. Reading and writing share the
// same calls, which keeps both directions in step.
void CNewRtCurve::Serialize(CArchive& ar)
{
    // The header, then the station's own record in place of the editor's four-pen one.
    graphics::CDraw::Serialize(ar); // NOLINT(bugprone-parent-virtual-call)
    graphics::ExchangeRect(ar, shapeRect);
    graphics::ExchangeRect(ar, plotRect);
    int pens = kTrendPens;
    if (ar.IsStoring()) {
        ar.WriteInt(kTrendMarker);
        ar.WriteInt(static_cast<std::int32_t>(labelColour));
    } else {
        const std::int32_t first = ar.ReadInt();
        if (first == kTrendMarker)
            labelColour = static_cast<Color>(ar.ReadInt());
        else {
            // A record without the marker starts with the label colour itself, so the integer just
            // read is used and not read again. Its runs hold four entries, and pens 5 to 8 keep
            // what the object had before.
            labelColour = static_cast<Color>(first);
            pens = 4;
        }
    }
    graphics::ExchangeColour(ar, pictureBackground);
    graphics::ExchangeColour(ar, chartBackground);
    graphics::ExchangeColour(ar, axisColour);
    for (int p = 0; p < pens; ++p)
        graphics::ExchangeColour(ar, trendPens[static_cast<std::size_t>(p)].colour);
    ar.ExchangeAll(xDivisions, yDivisions, highestPen, scaleHigh, scaleLow);
    for (int p = 0; p < pens; ++p)
        ar.Exchange(trendPens[static_cast<std::size_t>(p)].enabled);
    ar.ExchangeAll(reservedHigh, reservedLow);
    for (int p = 0; p < pens; ++p)
        ar.Exchange(trendPens[static_cast<std::size_t>(p)].point.station);
    for (int p = 0; p < pens; ++p)
        ar.Exchange(trendPens[static_cast<std::size_t>(p)].point.pointNumber);
    for (int p = 0; p < pens; ++p)
        ar.Exchange(trendPens[static_cast<std::size_t>(p)].point.pointKind);
    for (int p = 0; p < pens; ++p)
        ar.Exchange(trendPens[static_cast<std::size_t>(p)].point.pointName);
    ar.ExchangeAll(sampleDivider, spanIndex);
    for (int p = 0; p < pens; ++p)
        ar.Exchange(trendPens[static_cast<std::size_t>(p)].low);
    for (int p = 0; p < pens; ++p)
        ar.Exchange(trendPens[static_cast<std::size_t>(p)].high);
    ResetHistories();
}

void CNewRtCurve::ResetHistories()
{
    const CRect area = TraceArea();
    for (std::size_t p = 0; p < histories.size(); ++p)
        for (int i = 0; i < kTrendSamples; ++i) {
            // The x positions are fixed here for each slot; AddSample later moves rows from slot
            // to slot but leaves the columns alone.
            histories[p][static_cast<std::size_t>(i)] = {HistoryX(area, i), area.bottom};
            historyValues[p][static_cast<std::size_t>(i)] = kNoSample;
        }
    for (int p = 0; p < kTrendPens; ++p) {
        // A copy, so a pen switched or recoloured afterwards does not change its curve until the
        // next reset.
        traceFlags[static_cast<std::size_t>(p)] = trendPens[static_cast<std::size_t>(p)].enabled;
        traceColours[static_cast<std::size_t>(p)] = trendPens[static_cast<std::size_t>(p)].colour;
    }
}

CRect CNewRtCurve::TraceArea() const { return TraceAreaOf(plotRect, traceInsets); }

void CNewRtCurve::MoveHistories(const CRect& plot, const TraceInsets& insets)
{
    // A tick at an unchanged scale leaves here and is spared working out 8 x 300 points again.
    if (plot == plotRect && insets == traceInsets)
        return;
    plotRect = plot;
    traceInsets = insets;
    PlaceHistories();
}

void CNewRtCurve::PlaceHistories()
{
    const CRect area = TraceArea();
    for (int p = 0; p < kTrendPens; ++p) {
        History& h = histories[static_cast<std::size_t>(p)];
        const auto& values = historyValues[static_cast<std::size_t>(p)];
        for (int i = 0; i < kTrendSamples; ++i) {
            const double v = values[static_cast<std::size_t>(i)];
            // Rows come from the kept values and not from the old rows, so repeated moves add up
            // no rounding error. A point without a sample, or of a pen without a usable range,
            // lies on the last row.
            const int y = std::isnan(v) ? area.bottom : SampleRow(p, v, area).value_or(area.bottom);
            h[static_cast<std::size_t>(i)] = {HistoryX(area, i), y};
        }
    }
}

void CNewRtCurve::TakeHistories(const CNewRtCurve& from)
{
    histories = from.histories;
    historyValues = from.historyValues;
    // The copied pixels hold only for the layout they were made in; under another plot or other
    // insets they are worked out again from the copied values.
    if (from.plotRect != plotRect || from.traceInsets != traceInsets)
        PlaceHistories();
}

bool CNewRtCurve::CountTick()
{
    redrawDue = 0;
    ++tickCounter;
    // With a divider of 3 the calls give false, false, true; a divider of 1 or less is due on each
    // call.
    if (tickCounter >= sampleDivider) {
        tickCounter = 0;
        redrawDue = 1;
    }
    return redrawDue == 1;
}

void CNewRtCurve::UpdateValues(const StationInputs& inputs)
{
    for (int p = 0; p < kTrendPens; ++p) {
        const TrendPen& pen = trendPens[static_cast<std::size_t>(p)];
        // Stands before the enabled test, so the on-line state is refreshed for disabled pens too.
        penOnline[static_cast<std::size_t>(p)] = StationOnline(inputs.tables(), pen.point.station) ? 1 : 0;
        if (pen.enabled != 1)
            continue;
        double& v = currentValues[static_cast<std::size_t>(p)];
        switch (pen.point.pointKind) {
        case 0: case 1: case 2: case 3: case 6: v = inputs.Value(pen.point.pointKind, pen.point.pointNumber); break;
        case 4: case 5: case 7: v = inputs.Digital(pen.point.pointKind, pen.point.pointNumber); break;
        default: break; // a text point keeps its value
        }
    }
}

// Scales linearly and does not confine the result to the area, so callers pass values already held
// to the limits. With limits 0 and 100 and rows 10 to 210, the value 25 gives 210 - 200 x 25 / 100
// = 160.
std::optional<int> CNewRtCurve::SampleRow(int p, double v, const CRect& area) const
{
    const TrendPen& pen = trendPens[static_cast<std::size_t>(p)];
    const double range = pen.high - pen.low;
    // The finite test on the range also catches limits so far apart that their difference
    // overflows to infinity.
    if (!std::isfinite(range) || range == 0 || !std::isfinite(v))
        return std::nullopt;
    // From the area's last row at the low limit to its first at the high limit.
    const double height = static_cast<double>(std::int64_t{area.bottom} - area.top);
    const double y = area.bottom - height * (v - pen.low) / range;
    if (!std::isfinite(y))
        return std::nullopt;
    // Converting a double beyond the 64-bit range is undefined, so the value is bounded before the
    // cast and brought to a coordinate after it.
    return graphics::ClampCoordinate(static_cast<std::int64_t>(std::clamp(y, -1e12, 1e12)));
}

void CNewRtCurve::AddSample()
{
    for (int p = 0; p < kTrendPens; ++p) {
        const TrendPen& pen = trendPens[static_cast<std::size_t>(p)];
        // A reference: the clamped value stays in currentValues until the next update. A NaN
        // passes both comparisons unchanged and is turned down by SampleRow below, so that pen's
        // history does not move.
        double& v = currentValues[static_cast<std::size_t>(p)];
        if (v > pen.high)
            v = pen.high;
        if (v < pen.low)
            v = pen.low;
    }
    const CRect area = TraceArea();
    for (int p = 0; p < kTrendPens; ++p) {
        if (traceFlags[static_cast<std::size_t>(p)] != 1)
            continue;
        // A pen without a usable range (high equal to low) keeps its history and draws nothing new.
        const double v = currentValues[static_cast<std::size_t>(p)];
        const std::optional<int> y = SampleRow(p, v, area);
        if (!y)
            continue;
        History& h = histories[static_cast<std::size_t>(p)];
        auto& values = historyValues[static_cast<std::size_t>(p)];
        // Rows and values shift one slot to the left together, dropping the oldest; if only one
        // array moved, the next PlaceHistories would put points on other samples' rows.
        for (std::size_t i = 0; i + 1 < h.size(); ++i) {
            h[i].y = h[i + 1].y;
            values[i] = values[i + 1];
        }
        h.back().y = *y;
        values.back() = v;
    }
}

// Ends where LegendPart begins, so a class that overrides the legend part resizes the chart with
// it.
CRect CNewRtCurve::ChartPart() const { return {shapeRect.left, shapeRect.top, shapeRect.right, LegendPart().top}; }

CRect CNewRtCurve::LegendPart() const
{
    const std::int64_t h = std::int64_t{shapeRect.bottom} - shapeRect.top;
    // The legend takes the lower third: a height of 180 ending at 200 splits at 200 - 360 / 6 =
    // 140.
    const int split = graphics::ClampCoordinate(shapeRect.bottom - (2 * h) / 6);
    return {shapeRect.left, split, shapeRect.right, shapeRect.bottom};
}

CPoint CNewRtCurve::LegendPlace(int p) const
{
    const CRect legend = LegendPart();
    const int x = p % 2 == 0 ? legend.left + 4 : legend.left + graphics::RectWidth(legend) / 2;
    // Two pens share a row, four rows in all. Multiplying before dividing spreads the remainder:
    // at a height of 62, row 3 starts at 186 / 4 = 46 and not at 3 x 15 = 45.
    const int y = legend.top + (p / 2) * graphics::RectHeight(legend) / 4 + 4;
    return {x, y};
}

void CNewRtCurve::Draw(DrawContext& dc)
{
    pictureBackground = backColour;
    const CRect chart = ChartPart();
    dc.Save();
    dc.SetFont(graphics::ChartFont());
    const std::string high = graphics::ScaleText(scaleHigh);
    const int cx = static_cast<std::int16_t>(dc.TextWidth(high)), cy = static_cast<std::int16_t>(dc.TextHeight());
    // The samples follow the plot as this paint lays it out (the stored rectangle is the editor's)
    // at this paint's scale.
    MoveHistories({graphics::ClampCoordinate(std::int64_t{chart.left} + cx + 10), chart.top + 5, chart.right - 5,
                   graphics::ClampCoordinate(std::int64_t{chart.bottom} - cy - 5)},
                  TraceInsetsFor(dc));
    // The fill wipes the plot, so the frame comes before the grid and texts, and after the move
    // that sets plotRect.
    DrawFrame(dc, true);
    graphics::DrawChartGrid(dc, plotRect, xDivisions, yDivisions, axisColour);
    dc.SetBackground(true, pictureBackground);
    dc.SetTextColor(labelColour);
    dc.Text(plotRect.right - 5, plotRect.bottom, "0");
    dc.Text(plotRect.left, plotRect.bottom, graphics::TrendSpanText(spanIndex));
    for (int p = 0; p < PenCount(); ++p) {
        const TrendPen& pen = trendPens[static_cast<std::size_t>(p)];
        if (!PaintsPenName(p))
            continue;
        dc.SetTextColor(pen.colour);
        const CPoint at = LegendPlace(p);
        dc.Text(at.x, at.y, pen.point.pointName);
    }
    dc.Restore();
}

void CNewRtCurve::DrawFrame(DrawContext& dc, bool filled)
{
    dc.SetPen(LogPen{PS_SOLID, {kPlotFrameWidth, kPlotFrameWidth}, axisColour});
    if (filled)
        dc.SetBrush(LogBrush{BS_SOLID, chartBackground, 0});
    else
        dc.SetNullBrush();
    dc.Rectangle(plotRect);
}

// Erasing is drawing the same polylines in the plot colour, which works only while the histories
// are still those last drawn.
void CNewRtCurve::DrawTraces(DrawContext& dc, bool erase)
{
    for (int p = 0; p < PenCount(); ++p) {
        if (!DrawsCurve(p))
            continue;
        const Color colour = erase ? chartBackground : traceColours[static_cast<std::size_t>(p)];
        dc.SetPen(LogPen{PS_SOLID, {kTraceWidth, kTraceWidth}, colour});
        const History& h = histories[static_cast<std::size_t>(p)];
        dc.Polyline(std::vector<CPoint>(h.begin(), h.end()));
    }
}

void CNewRtCurve::DrawLegend(DrawContext& dc, const std::array<double, kTrendPens>& values)
{
    const CRect legend = LegendPart();
    dc.SetBackground(true, pictureBackground);
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, pictureBackground});
    dc.SetBrush(LogBrush{BS_SOLID, pictureBackground, 0});
    // Wipes the former texts, since a shorter value would leave the tail of a longer one.
    dc.Rectangle(legend);
    for (int p = 0; p < PenCount(); ++p) {
        const TrendPen& pen = trendPens[static_cast<std::size_t>(p)];
        if (pen.enabled != 1)
            continue;
        const CPoint at = LegendPlace(p);
        const std::string name = pen.point.pointName + ":";
        dc.SetTextColor(pen.colour);
        dc.Text(at.x, at.y, name);
        const int w = dc.TextWidth(name);
        // An off-line pen shows its name twice, as in "P1:P1", so that an old value is not taken
        // for a live one.
        const std::string value = penOnline[static_cast<std::size_t>(p)] == 0
                                      ? pen.point.pointName
                                      : ValueText(values[static_cast<std::size_t>(p)]);
        dc.Text(at.x + w + (p % 2 == 0 ? 3 : 4), at.y, value);
    }
}

void CNewRtCurve::DrawDynamic(DrawContext& dc)
{
    pictureBackground = backColour;
    dc.Save();
    dc.SetFont(graphics::ChartFont());
    // Comes before the move and the new sample, because both change the points needed to cover the
    // old curves.
    DrawTraces(dc, true);
    // The plot of the last full paint; a tick drawn at another scale (a window resized before its
    // repaint) keeps the samples inside the frame at its own.
    MoveHistories(plotRect, TraceInsetsFor(dc));
    // AddSample clamps currentValues to the pen limits; the legend shows the reading as it was
    // before that.
    const std::array<double, kTrendPens> kept = currentValues;
    AddSample();
    // The erasing lines cut through the grid, so it is drawn again beneath the new curves.
    graphics::DrawChartGrid(dc, plotRect, xDivisions, yDivisions, axisColour);
    DrawTraces(dc, false);
    // The frame again, then the bottom axis line: on a window that shows the picture smaller, a row
    // inside the frame may share its pixels with the frame's line.
    DrawFrame(dc, false);
    // Uses the pen DrawFrame has just set, so it must follow that call directly.
    dc.Line({plotRect.left, plotRect.bottom}, {plotRect.right, plotRect.bottom});
    DrawLegend(dc, kept);
    dc.Restore();
}

// Station, name, limits and pens 5 to 8 are not compared, so trends differing only in those count
// as the same.
bool CNewRtCurve::SameHistoryIdentity(const CNewRtCurve& other) const
{
    for (int p = 0; p < 4; ++p) {
        const auto& a = trendPens[static_cast<std::size_t>(p)].point;
        const auto& b = other.trendPens[static_cast<std::size_t>(p)].point;
        if (a.pointNumber != b.pointNumber || a.pointKind != b.pointKind)
            return false;
    }
    return true;
}

// Copies by writing the object to an archive and reading it back, then adds the live state the
// record does not hold. Returns null when the object read back is not of this class.
std::shared_ptr<CNewRtCurve> CNewRtCurve::CopyForHistory()
{
    // Storing resets the histories: this trend keeps its own.
    const auto histories0 = histories;
    const auto values0 = historyValues;
    const auto flags0 = traceFlags;
    const auto colours0 = traceColours;
    CArchive out;
    out.WriteObject(this);
    histories = histories0;
    historyValues = values0;
    traceFlags = flags0;
    traceColours = colours0;
    const Bytes bytes = out.takeBuffer();
    CArchive in(bytes, &StationClassRegistry(), "trend copy");
    auto copy = std::dynamic_pointer_cast<CNewRtCurve>(in.ReadObject());
    if (!copy)
        return nullptr;
    // Reading has reset the copy's histories, so they are filled in afterwards. The insets go with
    // them, as the pixel rows are valid only for the plot and insets they were placed in.
    copy->histories = histories;
    copy->historyValues = historyValues;
    copy->traceInsets = traceInsets;
    copy->traceFlags = traceFlags;
    copy->traceColours = traceColours;
    copy->currentValues = currentValues;
    copy->penOnline = penOnline;
    copy->tickCounter = tickCounter;
    copy->redrawDue = redrawDue;
    return copy;
}

} // namespace dcs::station
