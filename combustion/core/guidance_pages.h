// The two pages of the guidance display, drawn on any drawing context (window, printer, print
// preview): the bar chart "实时风粉图" of velocity, concentration and mixture temperature, and the
// table "参 数 显 示" of the readings and results. All sizes follow from the page's width W and
// height H in whole units, products formed before divisions and divisions truncating.
#pragma once

#include "combustion/core/guidance_computation.h"
#include "platform/draw/draw_context.h"

namespace dcs::combustion {

enum class GuidancePage : int { Chart = 0, Parameters = 1 };

// Printers and print preview draw on this surface whatever the paper.
inline constexpr int kPrintWidth = 4500;
inline constexpr int kPrintHeight = 3500;

struct PageExtent {
    int W = 0;
    int H = 0;
};

// The client area on a raster display; the print surface on a printer or in print preview.
PageExtent DrawingExtent(bool rasterDisplay, int clientWidth, int clientHeight);
// W / 20, at least 35.
int ColumnWidth(int W);
// H / 15; on the parameter page at least 30.
int RowHeight(int H);
int ParameterRowHeight(int H);

// The drawing tools of the pages, made once for the whole program.
namespace tools {
inline constexpr Color kGreen = Rgb(20, 150, 80);
inline constexpr Color kGrey = Rgb(120, 150, 150);
inline constexpr Color kWhite = Rgb(255, 255, 255);
inline constexpr Color kBlack = Rgb(0, 0, 0);
inline constexpr LogPen kBlackPen{PS_SOLID, {1, 1}, kBlack};
inline constexpr LogPen kGreyPen{PS_SOLID, {1, 1}, kGrey};
inline constexpr LogPen kGreenPen{PS_SOLID, {1, 1}, kGreen};
inline constexpr LogPen kWhitePen{PS_SOLID, {1, 1}, kWhite};
inline constexpr LogBrush kGreenBrush{BS_SOLID, kGreen, 0};
inline constexpr LogBrush kGreyBrush{BS_SOLID, kGrey, 0};
inline constexpr LogBrush kWhiteBrush{BS_SOLID, kWhite, 0};
} // namespace tools

// The top edge of a bar: `bottom` less the truncated H x value x factor, not above `upper`. A
// value that is not a number draws no bar.
int BarTop(int H, double value, double factor, int bottom, int upper);

// Paints the page on a context in its fresh state (black pen, white brush, black text on an opaque
// white text background, the font the caller chose): the frame around the page, then the page.
void DrawGuidancePage(DrawContext& dc, GuidancePage page, PageExtent extent, const GuidanceInputs& in,
                      const GuidanceOutputs& out);

} // namespace dcs::combustion
