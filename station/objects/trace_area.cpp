// The traces' insets inside a plot frame and the area they leave.
#include "station/objects/trace_area.h"

#include "graphics/model/picture_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dcs::station {

namespace {

// The pixels a line of `pixels` width covers before and after its own row or column (a line of an
// even width has one more before it).
int PixelsBefore(int pixels) { return pixels / 2; }
int PixelsAfter(int pixels) { return (pixels - 1) / 2; }

// The fewest logical units that span `pixels` device pixels of `pixel` units each.
int UnitsFor(int pixels, double pixel)
{
    return static_cast<int>(std::clamp(std::ceil(pixels * pixel), 0.0, 1e6));
}

} // namespace

// The frame's outline runs on the plot's first column and row and on its last ones (right - 1,
// bottom - 1); each covers the pixels of the frame's pen about its own, a trace those of its pen
// about its row. A point n units inside an edge lies n / pixel device pixels from it; rounding both
// to whole pixels keeps at least the whole part of that, and exactly that when it is whole, so
// n >= d x pixel keeps d pixels between them whatever the origin. Where a unit is a pixel a 2-pixel
// frame takes the rows top - 1 and top, bottom - 2 and bottom - 1, the columns left - 1 and left,
// right - 2 and right - 1, and a 1-pixel trace keeps to the default insets.
TraceInsets TraceInsetsFor(const DrawContext& dc)
{
    const PixelExtent pixel = dc.LogicalPixel();
    const int frame = dc.PenPixels(kPlotFrameWidth), trace = dc.PenPixels(kTraceWidth);
    // From the left or top edge's pixel to the first free one, and the trace's pixels before its
    // row; from a trace's row and its pixels after it, past the frame, to the right or bottom edge.
    const int before = 1 + PixelsAfter(frame) + PixelsBefore(trace);
    const int after = 1 + PixelsAfter(trace) + PixelsBefore(frame) + 1;
    return {UnitsFor(before, pixel.x), UnitsFor(before, pixel.y), UnitsFor(after, pixel.x), UnitsFor(after, pixel.y)};
}

CRect TraceAreaOf(const CRect& plot, const TraceInsets& insets)
{
    const auto moved = [](int edge, std::int64_t by) { return graphics::ClampCoordinate(std::int64_t{edge} + by); };
    CRect area{moved(plot.left, insets.left), moved(plot.top, insets.top), moved(plot.right, -std::int64_t{insets.right}),
               moved(plot.bottom, -std::int64_t{insets.bottom})};
    area.right = std::max(area.right, area.left);
    area.bottom = std::max(area.bottom, area.top);
    return area;
}

} // namespace dcs::station
