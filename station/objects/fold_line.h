// The station's polyline (type code 12): drawn as stored by its full repaint, and on every tick in
// the colour its link decides (analog bands with five open limits, digital colours, hiding and
// blinking in the picture background colour) or, while it moves with the value, erased at its last
// place and drawn in its line colour shifted right, left, up or down by the value's share of the
// move distance (an empty move range keeps it where it is). A moving polyline's full repaint draws
// it where its tick does, so that no copy stays at its own rectangle.
#pragma once

#include "graphics/model/fold_line.h"
#include "station/objects/station_inputs.h"
#include "station/objects/station_object.h"

#include <optional>

namespace dcs::station {

class CFoldLine : public graphics::CFoldLine, public StationObject {
    DCS_DECLARE_SERIAL(CFoldLine)
public:
    CFoldLine() = default;

    // Selected: inside the rectangle grown by 5; otherwise less than 4 from a segment.
    bool HitTest(int x, int y) override;
    void Draw(DrawContext& dc) override;

    void UpdateInputs(const StationInputs& inputs);
    void Tick(DrawContext& dc);
    bool Animated() const;
    void DrawDynamic(DrawContext& dc);

    Color DynamicColour() const;
    // The rectangle the value moves the polyline to; nothing for an empty move range or a direction
    // outside 0 to 3.
    std::optional<CRect> MovedRect() const;
    // Where the tick draws a moving polyline (an analog link with move on): MovedRect; none for a
    // polyline that does not move, or where the tick draws nothing.
    virtual std::optional<CRect> MovingPlace() const;

protected:
    // The polyline over `at` in a solid pen of its width.
    void DrawAt(DrawContext& dc, const CRect& at, Color colour);
};

} // namespace dcs::station
