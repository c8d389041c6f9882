// What the curve objects share: the point a pen or an axis is bound to, the 15-pixel "Arial" of
// their charts, and the drawing of grid, value labels and pen names. A division or label count
// of 0, a negative one or one beyond kMaxChartDivisions draws no lines or labels (the counts come
// from files and from dialogs that check no range); nothing divides by it.
#pragma once

#include "platform/archive/archive.h"
#include "platform/draw/draw_context.h"
#include "platform/draw/geometry.h"

#include <array>
#include <string>

namespace dcs::graphics {

// A bound database point: station, point number, point kind and name.
struct CurvePoint {
    int station = 0;
    int pointNumber = 0;
    int pointKind = 0;
    std::string pointName;
    friend bool operator==(const CurvePoint&, const CurvePoint&) = default;
};

// The four pens' points as the records store them: stations, numbers and kinds grouped by field,
// then the names.
void ExchangePenPoints(CArchive& ar, std::array<CurvePoint, 4>& pens);

// The largest count of grid fields or labels a chart draws.
inline constexpr int kMaxChartDivisions = 1000;
// True for a count that the chart draws: 1 to kMaxChartDivisions.
bool DrawnDivisions(int count);

// The chart texts' font: "Arial", height 15, normal weight.
LogFont ChartFont();
// A value as the scales write it ("%2.1f").
std::string ScaleText(double value);

// count - 1 vertical or horizontal dotted lines in `colour` at integer multiples of the plot's
// width or height divided by the count.
void DrawChartGrid(DrawContext& dc, const CRect& plot, int columns, int rows, Color colour);
// Labels k = 0 .. count: (count - k) x step + low at (x, plotTop + k x (plotHeight / count) - 5).
void DrawValueScale(DrawContext& dc, int x, const CRect& plot, int count, float step, double low);
// The X-Y curve's plot and read-out strip within its rectangle `r`, at the chart font in force: the
// strip is the lower seventh of `r`, and at least as tall as the X labels under the plot (2 below
// it) and the read-outs (10 above the bottom, 2 around them cleared at each new value) need not to
// run into each other, as long as the plot keeps its top; the plot runs from (left + the width of
// Y high's label + 10, top + 5) to (right - 5, the strip's top).
struct XYCurveParts {
    CRect plot;
    CRect strip;
};
XYCurveParts LayOutXYCurve(DrawContext& dc, const CRect& r, float yHigh);
// Labels i = 0 .. count: i x step + low at (plotLeft + i x (plotWidth / count) - 10, plotBottom + 2).
// Where labels would run into each other, only every s-th shows (the first always), s the
// smallest step that leaves them apart, or a step up to twice that which ends on the last label.
void DrawXValueScale(DrawContext& dc, const CRect& plot, int count, float step, double low);
// The four names in their colours: two columns (left + 4, left + half the width) and two rows
// (top + 4, top + half the height + 4) of the strip.
void DrawPenNames(DrawContext& dc, const CRect& strip, const std::array<CurvePoint, 4>& pens,
                  const std::array<Color, 4>& colours);

} // namespace dcs::graphics
