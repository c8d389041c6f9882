// PelmonB's real-time trend (type code 17): the station's trend record, samples and drawings with
// four pens: the chart above a legend strip of the bottom sixth, each enabled pen's name at its
// quarter of the strip (the full repaint names the enabled pens only) and, on the tick, its value
// (or its name again while its station is off line). A pen whose maximum equals its minimum keeps
// no samples and is not drawn.
#pragma once

#include "station/objects/trend_curve.h"
#include "station/pelmonb/objects/pelmon_object.h"

namespace dcs::station::pelmonb {

inline constexpr int kPelmonTrendPens = 4;

class CNewRtCurve : public station::CNewRtCurve, public PelmonObject {
    DCS_DECLARE_SERIAL(CNewRtCurve)
public:
    void OffsetForPaste() override { deviceRect = shapeRect; }

    // The bottom sixth of the drawing rectangle.
    CRect LegendPart() const override;
    // Pens 1 and 2 on the strip's upper half, 3 and 4 on its lower half, the even ones from the
    // middle.
    CPoint LegendPlace(int p) const override;
    int PenCount() const override { return kPelmonTrendPens; }
    bool PaintsPenName(int p) const override { return trendPens[static_cast<std::size_t>(p)].enabled == 1; }
    // Its trace flag is on and its range has a width.
    bool DrawsCurve(int p) const override;
};

} // namespace dcs::station::pelmonb
