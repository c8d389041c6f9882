// CSevernNumPipe: one seven-segment digit of a live value (type code 50), a record of the operator
// stations only (the editor has no tool for it): its cell, three colours and the digit position it
// shows of the value.
#pragma once

#include "graphics/model/rect_shape.h"

namespace dcs::graphics {

namespace type_code {
inline constexpr int CSevernNumPipe = 50;
}

class CSevernNumPipe : public RectShape {
    DCS_DECLARE_SERIAL(CSevernNumPipe)
public:
    // Bound to "AI-001"; white cell, red lit and grey unlit segments, position 0.
    CSevernNumPipe();

    void Serialize(CArchive& ar) override;
    // Kinds 0 and 1 turn the cell a quarter about its centre; the mirrors change nothing.
    void Flip(int kind) override;

    Color backgroundColour = 0xFFFFFF;
    Color litColour = 0x0000FF;
    Color unlitColour = 0xC0C0C0;
    int digitPosition = 0;
};

} // namespace dcs::graphics
