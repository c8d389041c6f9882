// An X-Y curve drawn as a station window draws it at a window scale: painted on the window's canvas,
// ticked through a tick table with its points at the ends of their ranges, painted again, and what
// the window shows about its plot frame at each stage.
#pragma once

#include "platform/draw/qt/painter_context.h"
#include "station/objects/tick_table.h"
#include "station/objects/xy_curve.h"

#include <QRect>

#include <memory>
#include <string>
#include <vector>

namespace dcs::station::test {

// What the window shows about the plot frame at one moment.
struct XYCurveSight {
    // Pixels in the curve colour off the painted plot (on the frame or outside it).
    int offPlot = 0;
    // The pixels in the curve colour on the plot.
    QRect trace;
    // Pixels of the painted frame that lost the frame colour, and the first of them ("x,y").
    int frameBroken = 0;
    std::string firstBroken;
};

struct XYCurveInWindow {
    // The painted frame's pixels and the plot's pixels inside it.
    QRect frame;
    QRect plot;
    // After four ticks that go round the corners of the ranges (X maximum and Y minimum first, back
    // to both minimums).
    XYCurveSight corners;
    // After 520 ticks round the corners: the oldest segments erased.
    XYCurveSight erased;
    // After a full repaint on top of it.
    XYCurveSight repainted;

    // What is wrong, one line each: a stage that draws the curve off the plot or breaks the frame,
    // and one where the trace round the corners does not come within a pixel of each of the plot's
    // edges (the ends of both ranges). Empty when the curve draws as it should.
    std::vector<std::string> Faults() const;
};

// The curve, X on AI 1 over 0 .. 100 and Y on AI 2 over -5 .. 5 without a grid, on a 1000 x 600
// picture's canvas shown through `mapping`: the full paint, then the ticks through `table` (the
// object update, then the redraw), then the full paint again. Its frame, plot, trace and picture
// background have colours of their own.
XYCurveInWindow DrawXYCurveInWindow(const std::shared_ptr<CXYCurve>& curve, const TickTable& table,
                                    const Mapping& mapping);

} // namespace dcs::station::test
