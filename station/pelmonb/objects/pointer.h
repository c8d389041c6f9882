// PelmonB's pointer (type code 27): the station's needle at rest (its static triangle, which also
// gives the needle's width and height), moved by PelmonB's own redraw in slot 24 along its
// direction as the station's needle moves (right, down, left or up by the travel over the range).
// The redraw erases the last needle and the own rectangle, each with its outline's right and bottom
// edges, in the picture background; off line it shows the minimum; a value outside the range, or a
// range without span, draws nothing; the filled rectangles in its path are not drawn again.
#pragma once

#include "station/objects/pointer.h"
#include "station/pelmonb/objects/value_object.h"

namespace dcs::station::pelmonb {

class CPointer : public PelmonValueObject<station::CPointer> {
    DCS_DECLARE_SERIAL(CPointer)
public:
    void DrawDynamic(DrawContext& dc) override;
};

} // namespace dcs::station::pelmonb
