// The station's pointer gauge (type code 27): a filled triangle whose tip slides from its start by
// the travel length times the value's share of the pointer's range, along its travel axis. Each
// tick erases the old triangle and the place at rest (with their outlines), repaints the filled
// rectangles of the main picture that stand in the travel area, and draws the triangle at its new
// place; a value outside the range (or an empty
// range) leaves it where it was. Off line the value is -1.
#pragma once

#include "graphics/model/pointer_object.h"
#include "station/objects/station_inputs.h"
#include "station/objects/station_object.h"

#include <array>
#include <optional>

namespace dcs::station {

class CPointer : public graphics::CPointer, public StationObject {
    DCS_DECLARE_SERIAL(CPointer)
public:
    // Stores the newer record (with the travel axis).
    CPointer() { axisStored = true; }

    // The triangle at rest over its rectangle; sets its width and height.
    void Draw(DrawContext& dc) override;
    // The pointer's own slot after the station's last: the tick's redraw.
    virtual void DrawDynamic(DrawContext& dc);
    void UpdateInputs(const StationInputs& inputs);

    // The drawing rectangle extended by the travel along the axis; none for another axis.
    std::optional<CRect> TravelArea() const;

    // The triangle where the value puts it: its tip moved from the start of its direction along
    // the axis, its rectangle and corners. None outside the range, for a range without span or a
    // direction outside 0 to 3.
    struct Needle {
        CPoint tip;
        CRect rect;
        std::array<CPoint, 3> corners;
    };
    std::optional<Needle> NeedleAt(double v) const;
    // Erases the last triangle (grown) and the place at rest in the erase colour.
    void EraseNeedle(DrawContext& dc);
    // Draws the triangle and keeps its tip and rectangle.
    void DrawNeedle(DrawContext& dc, const Needle& needle);

    int triangleWidth = 10;
    int triangleHeight = 10;
    Color eraseColour = 0xFFFFFF;
    CPoint tip;
    CRect lastTriangle;
    bool online = true;
};

// Whether a filled rectangle `r` stands in the travel area `a` so that the pointer's path crosses
// it (the eleven strict configurations); a rectangle equal to the area does not.
bool InTravelArea(const CRect& a, const CRect& r);

} // namespace dcs::station
