// The station's straight line (type code 1): drawn as stored by its full repaint (dashed where
// set), and on every tick in the colour its link decides: analog bands (half-open, four limits),
// digital colours, the four colours of a two-point link, hiding and blinking in the picture
// background colour; a line with the rotation block turns about its second end point as a gauge
// needle (0 degrees left of the pivot, 90 up, 180 right) and draws nothing while the value lies
// outside the rotation range or the range is empty.
#pragma once

#include "graphics/model/line.h"
#include "station/objects/display_rules.h"
#include "station/objects/station_inputs.h"
#include "station/objects/station_object.h"

#include <optional>

namespace dcs::station {

class CLine : public graphics::CLine, public StationObject {
    DCS_DECLARE_SERIAL(CLine)
public:
    CLine() = default;

    // Reads either form; stores the newer one (marker and rotation block). After a record with
    // rotation the base end points are the end points read.
    void Serialize(CArchive& ar) override;
    // Near the line: a vertical one within 3 of it, any other inside its rectangle and less than 6
    // from it.
    bool HitTest(int x, int y) override;
    void Draw(DrawContext& dc) override;

    void UpdateInputs(const StationInputs& inputs);
    // The tick: the blink phase inverted, then the redraw when the line is animated.
    void Tick(DrawContext& dc);
    bool Animated() const;
    void DrawDynamic(DrawContext& dc);

    // The colour of this tick's redraw (before a rotation stops it).
    Color DynamicColour() const;
    // The moving end of a needle of length `length` turned by the value about the second end point;
    // nothing outside the rotation range or for an empty range.
    std::optional<CPoint> NeedleEnd(double v, int length) const;
    // The square the needle sweeps, from the base end points.
    CRect SweepSquare() const;

    CPoint baseStart;
    CPoint baseEnd;
    // The library picture the needle sweeps over (library_pictures.h).
    BackgroundPicture sweepBackground;
};

} // namespace dcs::station
