// An X-Y curve drawn through a station window's paint and ticks, and what shows about its frame.
#include "station/objects/testing/xy_curve_window.h"

#include "graphics/model/type_codes.h"
#include "station/objects/display_tick.h"
#include "station/objects/station_canvas.h"
#include "station/objects/testing/station_fixture.h"

#include <QImage>
#include <QSize>

#include <array>
#include <cmath>
#include <utility>

namespace dcs::station::test {

namespace {

// The frame, the plot, the curve and the picture have different colours because Look and the paint
// scan tell them apart by exact pixel colour alone.
constexpr Color kFrame = 0xA0A000, kPlot = 0x000000, kCurve = 0x0000FF, kPicture = 0xFFFFFF;

// The painted plot's neighbourhood as the window shows it now, against the first paint.
XYCurveSight Look(const QImage& painted, const QImage& now, const QRect& frame, const QRect& plot)
{
    XYCurveSight s;
    const QRgb frameColour = ToQColor(kFrame).rgb(), curve = ToQColor(kCurve).rgb();
    // Three pixels around the frame are searched too, so that a stroke just outside it is counted.
    const QRect around = frame.adjusted(-3, -3, 3, 3);
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) {
            if (!now.valid(x, y))
                continue;
            // The count rises just when the two colour tests hold, and its old value 0 marks the
            // first hit in scan order, top row first and left to right. A curve pixel on the frame
            // counts here and again as off the plot.
            if (painted.pixel(x, y) == frameColour && now.pixel(x, y) != frameColour && s.frameBroken++ == 0)
                s.firstBroken = std::to_string(x) + "," + std::to_string(y);
            if (now.pixel(x, y) != curve)
                continue;
            // The rectangle is a bounding box, so the painted colour must be the plot's as well.
            if (plot.contains(x, y) && painted.pixel(x, y) == ToQColor(kPlot).rgb())
                s.trace |= QRect(x, y, 1, 1);
            else
                ++s.offPlot;
        }
    return s;
}

} // namespace

std::vector<std::string> XYCurveInWindow::Faults() const
{
    std::vector<std::string> faults;
    // Without a painted frame both rectangles are empty and the edge distances below would mean
    // nothing, so this one line is the whole answer.
    if (frame.width() < 300 || plot.height() < 100)
        return {"no plot painted"};
    const auto check = [&](const std::string& stage, const XYCurveSight& s, bool reachesTheEnds) {
        if (s.offPlot != 0)
            faults.push_back(stage + ": " + std::to_string(s.offPlot) + " pixels of the curve off the plot");
        if (s.frameBroken != 0)
            faults.push_back(stage + ": " + std::to_string(s.frameBroken) + " frame pixels lost their colour, the first at " +
                             s.firstBroken);
        if (!reachesTheEnds)
            return;
        // The edges of an empty rectangle are no positions to measure from.
        if (s.trace.isEmpty()) {
            faults.push_back(stage + ": no trace on the plot");
            return;
        }
        constexpr int kNear = 1;
        // QRect's right and bottom are the last pixels inside, so a trace that reaches an edge
        // gives 0. With the plot's right at 500 and the trace's at 498 the gap is 2, which is
        // reported; 499 passes.
        const std::array<std::pair<const char*, int>, 4> gaps{{{"the X minimum", s.trace.left() - plot.left()},
                                                               {"the Y maximum", s.trace.top() - plot.top()},
                                                               {"the X maximum", plot.right() - s.trace.right()},
                                                               {"the Y minimum", plot.bottom() - s.trace.bottom()}}};
        for (const auto& [end, gap] : gaps)
            if (gap > kNear)
                faults.push_back(stage + ": " + end + " " + std::to_string(gap) + " pixels inside the plot's edge");
    };
    check("round the corners", corners, true);
    // Here the trace's extent is left open, as old segments are gone; stray curve pixels and a
    // damaged frame still count.
    check("old segments erased", erased, false);
    check("painted again", repainted, true);
    return faults;
}

// Overwrites the settings of the curve it is given, then measures frame and plot from the first
// paint's pixels rather than from the curve's own geometry.
XYCurveInWindow DrawXYCurveInWindow(const std::shared_ptr<CXYCurve>& curve, const TickTable& table,
                                    const Mapping& mapping)
{
    XYCurveInWindow out;
    CXYCurve& c = *curve;
    c.typeCode = graphics::type_code::CXYCurve;
    c.shapeRect = {100, 50, 900, 550};
    c.xPoint = {1, 1, 0, "AI1"};
    c.yPoint = {1, 2, 0, "AI2"};
    // The corner values of the ticks below are exactly these limits.
    c.xLow = 0.0f, c.xHigh = 100.0f, c.yLow = -5.0f, c.yHigh = 5.0f;
    c.xDivisions = c.yDivisions = 0;
    c.borderColour = kFrame;
    c.backgroundColour = kPlot;
    c.curveColour = kCurve;
    // Labels in the picture's background colour leave no pixels there that could be taken for
    // frame, plot or curve.
    c.labelColour = kPicture;
    c.backColour = kPicture;
    const graphics::DrawObjectList objects{curve};
    PointFixture points;

    StationCanvas canvas;
    const auto pixels = [](double units) { return static_cast<int>(std::lround(units)); };
    canvas.Resize(QSize(pixels(1000 * mapping.scaleX), pixels(600 * mapping.scaleY)), kPicture);
    // The session ends with the lambda, before the canvas image is read.
    const auto paint = [&] {
        StationCanvas::Session session(canvas, mapping);
        c.Draw(session.dc());
    };
    paint();
    // A deep copy, because the canvas is drawn on again while this stays the reference.
    const QImage painted = canvas.Image().copy();
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            if (painted.pixel(x, y) == ToQColor(kFrame).rgb())
                out.frame |= QRect(x, y, 1, 1);
    // Searching inside the frame's box keeps plot-coloured pixels elsewhere out; with no frame
    // found the loops do not run.
    for (int y = out.frame.top(); y <= out.frame.bottom(); ++y)
        for (int x = out.frame.left(); x <= out.frame.right(); ++x)
            if (painted.pixel(x, y) == ToQColor(kPlot).rgb())
                out.plot |= QRect(x, y, 1, 1);

    // Round the corners from the reset's (X minimum, Y minimum): along the Y minimum, the X maximum,
    // the Y maximum and the X minimum.
    constexpr std::array<std::pair<double, double>, 4> kCorners{{{100, -5}, {100, 5}, {0, 5}, {0, -5}}};
    // 520 ticks are 130 whole rounds, so the last one (519 % 4 = 3) ends at both minimums like the
    // first round.
    for (int tick = 0; tick < 520; ++tick) {
        const auto [x, y] = kCorners[static_cast<std::size_t>(tick % 4)];
        points.SetValue(0, 1, x);
        points.SetValue(0, 2, y);
        // The values must be updated before the redraw, or each tick would draw the corner before.
        UpdateObjectValues(objects, points.Inputs(), table);
        {
            StationCanvas::Session session(canvas, mapping);
            RedrawObjects(objects, session.dc(), table);
        }
        // Ticks 0 to 3 make the first full round.
        if (tick == 3)
            out.corners = Look(painted, canvas.Image(), out.frame, out.plot);
    }
    out.erased = Look(painted, canvas.Image(), out.frame, out.plot);
    // Painted over the ticked canvas without clearing it, so leftovers of the curve would show.
    paint();
    out.repainted = Look(painted, canvas.Image(), out.frame, out.plot);
    return out;
}

} // namespace dcs::station::test
