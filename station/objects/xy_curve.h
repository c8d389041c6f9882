// The station's X-Y curve (type code 19): the X point's value across, the Y point's up, with the
// last 500 distinct pixel positions as its trace. Every tick it samples; a new position erases the
// oldest segment, draws the newest and rewrites the two read-outs; the same position draws
// nothing. Its full repaint draws the chart with its scales, the read-outs and the trace (segments
// that start at an empty point of the reset left out). The trace keeps inside the plot frame at the
// scale the curve is drawn at: a range spans the columns (rows) from the first inside the frame
// (the low end; the last row for Y) to the last (the first row), and nothing of it reaches the
// frame's pixels. Where a drawing lays the plot out elsewhere than the record (or a kept trace) had
// it, or at another scale, the points move with it, each to its values' place. A range of no width
// puts every value on its low end.
#pragma once

#include "graphics/model/xy_curve.h"
#include "station/objects/station_inputs.h"
#include "station/objects/station_object.h"
#include "station/objects/trace_area.h"

#include <array>
#include <memory>

namespace dcs::station {

inline constexpr int kXYTracePoints = 500;

// The clamped values a trace point was sampled from; an empty point (of the reset) has none.
struct XYSample {
    float x = 0.0f;
    float y = 0.0f;
    bool sampled = false;
    friend bool operator==(const XYSample&, const XYSample&) = default;
};

class CXYCurve : public graphics::CXYCurve, public StationObject {
    DCS_DECLARE_SERIAL(CXYCurve)
public:
    using Trace = std::array<CPoint, kXYTracePoints>;
    using TraceSamples = std::array<XYSample, kXYTracePoints>;

    CXYCurve();

    // The record; reading resets the trace.
    void Serialize(CArchive& ar) override;
    void Draw(DrawContext& dc) override;
    void DrawDynamic(DrawContext& dc);
    // One sample; true when it added a new position.
    bool AddSample();
    // The object update: the values of analog points (other kinds keep theirs).
    void UpdateValues(const StationInputs& inputs);

    // Every trace point empty, at the bottom-left of the area inside the plot frame (where both
    // low ends lie).
    void ResetTrace();
    // History identity: the X and Y points' numbers and kinds.
    bool SameHistoryIdentity(const CXYCurve& other) const;
    std::shared_ptr<CXYCurve> CopyForHistory() const;
    // The trace of another curve, laid out in this curve's plot rectangle and insets.
    void TakeTrace(const CXYCurve& from);
    // This curve's trace and `other`'s change places, each laid out in its new curve's plot.
    void ExchangeTrace(CXYCurve& other);

    float currentX = 0.0f;
    float currentY = 0.0f;
    Trace trace{};
    // What each trace point was sampled from, so that the points follow the plot rectangle and the
    // drawing's scale, and the full repaint knows the empty points.
    TraceSamples traceSamples{};
    // The insets of the drawing that last laid the plot out (the full repaint, or a tick at another
    // scale).
    TraceInsets traceInsets;

private:
    // The rows and columns inside the frame that the trace uses (right and bottom included).
    CRect TraceArea() const;
    // Where a sample lies in the trace area; an empty point at its bottom-left.
    CPoint SamplePoint(const XYSample& s, const CRect& area) const;
    // The plot rectangle and insets of a drawing; where they differ from those in force, every
    // trace point moves to them.
    void MoveTrace(const CRect& plot, const TraceInsets& insets);
    // Every trace point worked out again in the trace area from its sample.
    void PlaceTrace();
    // The two read-outs; `boxed` (the tick) fills a box under each first, as wide as its text and
    // as the one drawn there last, so that a shorter text leaves nothing of a longer one.
    void DrawReadouts(DrawContext& dc, Color colour, bool boxed);

    // The widths of the X and Y read-outs drawn last.
    std::array<int, 2> m_readoutWidths{};
};

} // namespace dcs::station
