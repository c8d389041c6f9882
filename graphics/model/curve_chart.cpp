// The shared parts of the curve objects' charts.
#include "graphics/model/curve_chart.h"

#include "graphics/model/picture_geometry.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace dcs::graphics {

// Exchanges four pen points with an archive and lays out and draws the common parts of a curve
// chart. For an X-Y curve, LayOutXYCurve first splits the rectangle; grid and scales then take its
// plot, the pen names its strip. Grid and scales divide the plot by the same truncating integer
// division, so equal counts keep labels on their lines. Layout and X scale measure text in the
// context's current font, so the font must be selected before either is called.
void ExchangePenPoints(CArchive& ar, std::array<CurvePoint, 4>& pens)
{
    // One pass per field: merging the loops would reorder the stream and misread stored records.
    for (auto& p : pens)
        ar.Exchange(p.station);
    for (auto& p : pens)
        ar.Exchange(p.pointNumber);
    for (auto& p : pens)
        ar.Exchange(p.pointKind);
    for (auto& p : pens)
        ar.Exchange(p.pointName);
}

bool DrawnDivisions(int count) { return count >= 1 && count <= kMaxChartDivisions; }

LogFont ChartFont()
{
    LogFont f;
    f.height = 15;
    f.weight = 400;
    f.faceName = "Arial";
    return f;
}

std::string ScaleText(double value)
{
    char buf[400];
    std::snprintf(buf, sizeof buf, "%2.1f", value);
    return buf;
}

void DrawChartGrid(DrawContext& dc, const CRect& plot, int columns, int rows, Color colour)
{
    dc.Save();
    dc.SetPen(LogPen{PS_DOT, {1, 1}, colour});
    if (DrawnDivisions(columns)) {
        // The division drops the remainder, which widens the last field: a width of 100 in 3
        // columns gives lines at 33 and 66, leaving 34.
        const int dx = RectWidth(plot) / columns;
        for (int i = 1; i < columns; ++i) {
            const int x = ClampCoordinate(std::int64_t{plot.left} + std::int64_t{i} * dx);
            dc.Line({x, plot.top}, {x, plot.bottom});
        }
    }
    if (DrawnDivisions(rows)) {
        const int dy = RectHeight(plot) / rows;
        for (int j = 1; j < rows; ++j) {
            const int y = ClampCoordinate(std::int64_t{plot.top} + std::int64_t{j} * dy);
            dc.Line({plot.left, y}, {plot.right, y});
        }
    }
    dc.Restore();
}

void DrawValueScale(DrawContext& dc, int x, const CRect& plot, int count, float step, double low)
{
    if (!DrawnDivisions(count))
        return;
    const int dy = RectHeight(plot) / count;
    for (int k = 0; k <= count; ++k) {
        // Values fall as y grows: count 4, step 25 and low 0 put 100 at the top and 0 at the
        // bottom.
        const float part = static_cast<float>(count - k) * step;
        const int y = ClampCoordinate(std::int64_t{plot.top} + std::int64_t{k} * dy - 5);
        dc.Text(x, y, ScaleText(static_cast<double>(part) + low));
    }
}

XYCurveParts LayOutXYCurve(DrawContext& dc, const CRect& r, float yHigh)
{
    const int w = dc.TextWidth(ScaleText(yHigh));
    const int seventh = ClampCoordinate(std::int64_t{r.bottom} - RectHeight(r) / 7);
    // Labels from 2 below the plot, read-outs from 10 above the bottom, each a text high; a station
    // clears 2 around a read-out before it writes it anew.
    const int roomy = ClampCoordinate(std::int64_t{r.bottom} - 14 - dc.TextHeight());
    // The higher of the two candidates wins, but not above top + 5. With top 0 and text height 15,
    // bottom 140 gives min(120, 111) = 111, while bottom 20 gives min(18, 5) = 5.
    const int split = std::min(seventh, std::max(roomy, ClampCoordinate(std::int64_t{r.top} + 5)));
    return {CRect{ClampCoordinate(std::int64_t{r.left} + w + 10), r.top + 5, r.right - 5, split},
            CRect{r.left, split, r.right, r.bottom}};
}

void DrawXValueScale(DrawContext& dc, const CRect& plot, int count, float step, double low)
{
    if (!DrawnDivisions(count))
        return;
    const int dx = RectWidth(plot) / count;
    std::vector<std::string> labels;
    int widest = 0;
    for (int i = 0; i <= count; ++i) {
        const float part = static_cast<float>(i) * step;
        labels.push_back(ScaleText(static_cast<double>(part) + low));
        widest = std::max(widest, dc.TextWidth(labels.back()));
    }
    // A blank's width between neighbours.
    const std::int64_t needed = std::int64_t{widest} + std::max(1, dc.TextWidth(" "));
    // Rounds up to whole fields: 45 needed at dx 20 gives 3. The cap of count + 1, also used when
    // dx is 0, leaves just label 0.
    int every = dx > 0 ? static_cast<int>(std::min<std::int64_t>((needed + dx - 1) / dx, count + 1)) : count + 1;
    every = std::max(every, 1);
    // Count 10 with every 3 tries 3, 4, 5 and stops at 5, showing 0, 5, 10. Count 7 finds no
    // divisor up to 6 and keeps 3.
    for (int s = every; s <= 2 * every && s <= count; ++s)
        if (count % s == 0) {
            every = s;
            break;
        }
    for (int i = 0; i <= count; i += every)
        dc.Text(ClampCoordinate(std::int64_t{plot.left} + std::int64_t{i} * dx - 10), plot.bottom + 2,
                labels[static_cast<std::size_t>(i)]);
}

void DrawPenNames(DrawContext& dc, const CRect& strip, const std::array<CurvePoint, 4>& pens,
                  const std::array<Color, 4>& colours)
{
    const int halfWidth = RectWidth(strip) / 2, halfHeight = RectHeight(strip) / 2;
    for (std::size_t p = 0; p < pens.size(); ++p) {
        const int x = (p % 2 == 0) ? strip.left + 4 : strip.left + halfWidth;
        const int y = (p < 2) ? strip.top + 4 : strip.top + halfHeight + 4;
        // Nothing restores the text colour, so the context leaves here with the last pen's.
        dc.SetTextColor(colours[p]);
        dc.Text(x, y, pens[p].pointName);
    }
}

} // namespace dcs::graphics
