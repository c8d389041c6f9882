// PelmonB's push button: its face and the tick's repaint.
#include "station/pelmonb/objects/qv_button.h"

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CQVButton, &station::CQVButton::classCRuntime, 1)

void CQVButton::Draw(DrawContext& dc)
{
    DrawFace(dc, faceColourStored ? faceColour : graphics::kButtonGrey);
}

void CQVButton::DrawDynamic(DrawContext& dc)
{
    if (lastDrawnState == digitalState)
        return;
    const Color stored = faceColourStored ? faceColour : graphics::kButtonGrey;
    DrawFace(dc, digitalState == 0 ? colour0 : digitalState == 1 ? colour1 : stored);
    lastDrawnState = digitalState;
}

void CQVButton::DrawFace(DrawContext& dc, Color face)
{
    if (extentHeight != 0)
        ApplyFontWidth(font, extentWidth, extentHeight);
    DrawButtonFace(dc, face, textColour, raised == 1);
}

} // namespace dcs::station::pelmonb
