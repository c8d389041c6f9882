// What PelmonB's value displays (data, bar, pointer, clock, switch) share over the station's
// classes: slot 5 copies the own rectangle into the device rectangle, the object update with
// PelmonB's off-line test, and the text step of their redraws: a text drawn at its origin whose
// measured extent becomes the own and the header's position rectangle (the erasing, which gives the
// area back to the picture, is the station's, picture_restore.h).
#pragma once

#include "station/objects/painted_area.h"
#include "station/objects/station_inputs.h"
#include "station/pelmonb/objects/pelmon_object.h"

#include <string>

namespace dcs::station::pelmonb {

template <class StationClass>
class PelmonValueObject : public StationClass, public PelmonObject {
public:
    void OffsetForPaste() override { deviceRect = this->shapeRect; }

    // The station's object update (bar, pointer: the previous value keeps the value, the value
    // takes the bound point's) with PelmonB's off-line test.
    void UpdateInputs(const StationInputs& inputs)
    {
        StationClass::UpdateInputs(inputs);
        this->online = !BoundStationOffline(inputs.tables(), *this);
    }
};

// Draws `text` at `origin` in `look` through `painted` (PaintedText::Draw; `measured`, its box where
// it was measured already), sets `own` and `position` to (x, y, x + width, y + height) of its
// measured extent, which it returns.
CPoint DrawMeasuredText(DrawContext& dc, CPoint origin, const std::string& text, CRect& own, CRect& position,
                        PaintedText& painted, const TextLook& look, const std::optional<CRect>& measured = std::nullopt);

} // namespace dcs::station::pelmonb
