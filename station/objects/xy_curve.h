// The station's X-Y curve (type code 19): the X point's value across, the Y point's up, with the
// last 500 distinct pixel positions as its trace. Every tick it samples; a new position erases the
// oldest segment, draws the newest and rewrites the two read-outs; the same position draws
// nothing. Its full repaint draws the chart with its scales, the read-outs and the trace (segments
// that start on the plot's left or bottom edge left out). A range of no width puts every value on
// the plot's left or bottom edge.
#pragma once

#include "graphics/model/xy_curve.h"
#include "station/objects/station_inputs.h"
#include "station/objects/station_object.h"

#include <array>
#include <memory>

namespace dcs::station {

inline constexpr int kXYTracePoints = 500;

class CXYCurve : public graphics::CXYCurve, public StationObject {
    DCS_DECLARE_SERIAL(CXYCurve)
public:
    using Trace = std::array<CPoint, kXYTracePoints>;

    CXYCurve();

    // The record; reading resets the trace.
    void Serialize(CArchive& ar) override;
    void Draw(DrawContext& dc) override;
    void DrawDynamic(DrawContext& dc);
    // One sample; true when it added a new position.
    bool AddSample();
    // The object update: the values of analog points (other kinds keep theirs).
    void UpdateValues(const StationInputs& inputs);

    // Every trace point at the plot's bottom-left corner.
    void ResetTrace();
    // History identity: the X and Y points' numbers and kinds.
    bool SameHistoryIdentity(const CXYCurve& other) const;
    std::shared_ptr<CXYCurve> CopyForHistory() const;
    void TakeTrace(const CXYCurve& from) { trace = from.trace; }

    float currentX = 0.0f;
    float currentY = 0.0f;
    Trace trace{};

private:
    void DrawReadouts(DrawContext& dc, Color colour, bool boxed);
};

} // namespace dcs::station
