// The shared parts of the curve objects' charts.
#include "graphics/model/curve_chart.h"

#include "graphics/model/picture_geometry.h"

#include <cstdint>
#include <cstdio>

namespace dcs::graphics {

void ExchangePenPoints(CArchive& ar, std::array<CurvePoint, 4>& pens)
{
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
        const float part = static_cast<float>(count - k) * step;
        const int y = ClampCoordinate(std::int64_t{plot.top} + std::int64_t{k} * dy - 5);
        dc.Text(x, y, ScaleText(static_cast<double>(part) + low));
    }
}

void DrawPenNames(DrawContext& dc, const CRect& strip, const std::array<CurvePoint, 4>& pens,
                  const std::array<Color, 4>& colours)
{
    const int halfWidth = RectWidth(strip) / 2, halfHeight = RectHeight(strip) / 2;
    for (std::size_t p = 0; p < pens.size(); ++p) {
        const int x = (p % 2 == 0) ? strip.left + 4 : strip.left + halfWidth;
        const int y = (p < 2) ? strip.top + 4 : strip.top + halfHeight + 4;
        dc.SetTextColor(colours[p]);
        dc.Text(x, y, pens[p].pointName);
    }
}

} // namespace dcs::graphics
