// PelmonB's real-time trend (type code 17): the station's trend record and samples, drawn with four
// pens: the chart above a legend strip of the bottom sixth, each enabled pen's name at its quarter
// of the strip and, on the tick, its value (or its name again while its station is off line). A
// pen whose maximum equals its minimum keeps no samples and is not drawn.
#pragma once

#include "station/objects/trend_curve.h"
#include "station/pelmonb/objects/pelmon_object.h"

namespace dcs::station::pelmonb {

inline constexpr int kPelmonTrendPens = 4;

class CNewRtCurve : public station::CNewRtCurve, public PelmonObject {
    DCS_DECLARE_SERIAL(CNewRtCurve)
public:
    void OffsetForPaste() override { deviceRect = shapeRect; }
    // Frame, grid, the "0" and time-span labels and the enabled pens' names (no curves); the plot
    // rectangle is recomputed from the width of the axis maximum's label.
    void Draw(DrawContext& dc) override;
    // The old curves erased, one sample, grid, curves, axis line and the legend with the values
    // from before the clamping.
    void DrawDynamic(DrawContext& dc);

    CRect ChartArea() const;
    CRect LegendStrip() const;
    // Where pen p (0..3) writes its name in the legend strip.
    CPoint PenPlace(int p) const;
    // Whether pen p has curves to draw: its trace is on and its range has a width.
    bool PenDrawn(int p) const;

private:
    void DrawCurves(DrawContext& dc, bool erase);
};

} // namespace dcs::station::pelmonb
