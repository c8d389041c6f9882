// CTank: a placeholder object that only loaded pictures hold: a rectangle and one int. No tool makes
// it and it has no dialog; the editor can select, move, resize, store and delete it, and shows only
// its handles.
#pragma once

#include "graphics/model/rect_shape.h"

namespace dcs::graphics {

class CTank : public RectShape {
    DCS_DECLARE_SERIAL(CTank)
public:
    CTank();

    void Serialize(CArchive& ar) override;
    void OffsetForPaste() override {}
    bool EditProperties(PropertyDialogs&) override { return false; }
    // The handle squares in black while selected; nothing otherwise.
    void Draw(DrawContext& dc) override;
    void UpdateFromRect() override {}

    int reservedInt = 0;
};

} // namespace dcs::graphics
