// PelmonB's push button: its face.
#include "station/pelmonb/objects/qv_button.h"

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CQVButton, &station::CQVButton::classCRuntime, 1)

void CQVButton::Draw(DrawContext& dc)
{
    Color face = faceColourStored ? faceColour : graphics::kButtonGrey;
    // What the tick shows stays: it repaints only when the state changes.
    if (colourLink == 1 && lastDrawnState == 0)
        face = colour0;
    else if (colourLink == 1 && lastDrawnState == 1)
        face = colour1;
    DrawButtonFace(dc, face, textColour, raised == 1);
}

} // namespace dcs::station::pelmonb
