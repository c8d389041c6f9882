// Where a chart's traces may draw inside its plot frame: the insets that keep a trace's pixels off
// the frame's at the scale the chart is drawn at, and the rows and columns inside the plot they
// leave. The trend and the X-Y curve frame their plots alike and keep their traces to that area, so
// that a value at either end of its range stays in sight and erasing it leaves the frame as it was.
#pragma once

#include "platform/draw/draw_context.h"

namespace dcs::station {

// The pens of the station's charts, in logical units: the plot frame's and the traces'.
inline constexpr int kPlotFrameWidth = 2;
inline constexpr int kTraceWidth = 1;

// How far the traces keep from the plot's edges, in logical units: the first column and row a
// trace uses lie `left` and `top` units inside the plot's left and top edges, the last ones
// `right` and `bottom` units inside its right and bottom edges. These are the insets where a unit
// is a pixel, a 2-unit frame and a 1-unit trace; a drawing at another scale has its own.
struct TraceInsets {
    int left = 1;
    int top = 1;
    int right = 3;
    int bottom = 3;
    friend bool operator==(const TraceInsets&, const TraceInsets&) = default;
};

// The insets that keep a trace's pixels off those of the plot frame (the plot's rectangle outlined
// with the frame's pen) as `dc` draws them.
TraceInsets TraceInsetsFor(const DrawContext& dc);

// The rows and columns inside `plot` that the traces use (right and bottom included); a plot too
// small for its insets keeps one column and one row.
CRect TraceAreaOf(const CRect& plot, const TraceInsets& insets);

} // namespace dcs::station
