// CRtCurve: record and the empty chart with its clock-time labels.
#include "graphics/model/rt_curve.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/record_io.h"

#include <ctime>

namespace dcs::graphics {

// Stores the curve object and paints its empty chart: frame, grid, value scale, clock-time labels
// and pen names, without curve lines. Drawing splits the object rectangle into a chart and a strip
// below it, then derives plotRect from the measured scale text, and the grid and labels are placed
// from that. Label times count up from startTime, which the record does not hold.
DCS_IMPLEMENT_SERIAL(CRtCurve, &CDraw::classCRuntime, 1)

CRtCurve::CRtCurve() : RectShape(0, true) {}

// The same sequence serves loading and storing, so the order of the calls is the record layout;
// moving one makes existing records unreadable.
void CRtCurve::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ExchangeRect(ar, plotRect);
    for (Color& c : penColours)
        ExchangeColour(ar, c);
    ExchangeColour(ar, axisColour);
    ExchangeColour(ar, backgroundColour);
    ExchangeColour(ar, borderColour);
    ar.ExchangeAll(timeLength, halfLength, labelInterval, updatePeriod);
    ar.ExchangeAll(timeDivisions, valueDivisions, valueLabelCount, timeLabelCount, sampleCount);
    for (std::string& s : spareTexts)
        ar.Exchange(s);
    ExchangeFloat(ar, scaleHigh);
    ExchangeFloat(ar, scaleLow);
    for (int& e : penEnabled)
        ar.Exchange(e);
    ar.ExchangeAll(highestPen, timeFormat, changed);
    ExchangePenPoints(ar, pens);
    ExchangeColour(ar, labelColour);
    ar.Exchange(scaleMode);
    for (int& i : penColourIndices)
        ar.Exchange(i);
    ar.ExchangeAll(borderIndex, axisIndex, backgroundIndex);
    ar.ExchangeAll(hourShown, minuteShown, secondShown);
    ar.ExchangeAll(periodValue, lengthValue, periodUnit, lengthUnit);
    for (float& v : penLows)
        ExchangeFloat(ar, v);
    for (float& v : penHighs)
        ExchangeFloat(ar, v);
    // The last points are not in the record, so a loaded object starts them at the lower left
    // corner of the plotRect just read.
    if (ar.IsLoading())
        lastPoints.fill(CPoint{plotRect.left, plotRect.bottom});
}

std::string FormatCurveTime(std::int64_t seconds, const std::string& format)
{
    static constexpr const char* kFormats[] = {"%H", "%M", "%S", "%H:%M", "%M:%S", "%H:%M:%S"};
    const char* chosen = "%M:%S";
    // A stored format merely selects an entry of the table; strftime receives the table's literal,
    // and the longest result, 8 characters, fits the buffer.
    for (const char* f : kFormats)
        if (format == f)
            chosen = f;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return {};
    char buf[32];
    const std::size_t n = std::strftime(buf, sizeof buf, chosen, &tm);
    return std::string(buf, n);
}

void CRtCurve::Draw(DrawContext& dc)
{
    pictureBackground = backColour;
    const CRect& r = shapeRect;
    // The strip takes the bottom fifth in whole pixels: a rectangle from 0 to 100 splits at 80.
    const int split = r.bottom - RectHeight(r) / 5;
    const CRect chart{r.left, r.top, r.right, split};
    const CRect strip{r.left, split, r.right, r.bottom};
    dc.Save();
    dc.SetFont(ChartFont());
    // The font must be set before this measurement, because the left and bottom margins of
    // plotRect follow from the text size.
    const int w = dc.TextWidth(ScaleText(scaleHigh)), h = dc.TextHeight();
    plotRect = {ClampCoordinate(std::int64_t{chart.left} + w + 10), chart.top + 5, chart.right - 5,
                ClampCoordinate(std::int64_t{chart.bottom} - h - 5)};
    dc.SetPen(LogPen{PS_SOLID, {2, 2}, borderColour});
    dc.SetBrush(LogBrush{BS_SOLID, backgroundColour, 0});
    dc.Rectangle(plotRect);
    DrawChartGrid(dc, plotRect, timeDivisions, valueDivisions, axisColour);
    dc.SetBackground(true, pictureBackground);
    dc.SetTextColor(labelColour);
    if (DrawnDivisions(valueLabelCount)) {
        const float step = static_cast<float>((double{scaleHigh} - scaleLow) / valueLabelCount);
        DrawValueScale(dc, chart.left + 1, plotRect, valueLabelCount, step, scaleLow);
    }
    if (DrawnDivisions(timeLabelCount)) {
        // The spacing is cut to whole pixels: a width of 203 with 5 divisions gives 40, so the
        // sixth label belongs to offset 200.
        const int dx = RectWidth(plotRect) / timeLabelCount;
        for (int i = 0; i <= timeLabelCount; ++i) {
            const std::int64_t t = startTime + std::int64_t{i} * labelInterval;
            dc.Text(ClampCoordinate(std::int64_t{plotRect.left} + std::int64_t{i} * dx - 15), plotRect.bottom + 2,
                    FormatCurveTime(t, timeFormat));
        }
    }
    DrawPenNames(dc, strip, pens, penColours);
    dc.Restore();
    if (selected == 1)
        InvertHandles(dc);
}

} // namespace dcs::graphics
