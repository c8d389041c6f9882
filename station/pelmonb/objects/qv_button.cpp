// PelmonB's push button: its face.
#include "station/pelmonb/objects/qv_button.h"

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CQVButton, &station::CQVButton::classCRuntime, 1)

void CQVButton::Draw(DrawContext& dc)
{
    DrawButtonFace(dc, faceColourStored ? faceColour : graphics::kButtonGrey, textColour, raised == 1);
}

} // namespace dcs::station::pelmonb
