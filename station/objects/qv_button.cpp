// The station's push button: faces and the tick's redraw.
#include "station/objects/qv_button.h"

#include "station/objects/station_display.h"

namespace dcs::station {

// Keeps the button's face in step with its record, its point and the station's modes. A full paint
// settles the face colour by rising priority and writes it back into the object, while the tick
// paints the face of the current state without storing it. Both end in the same face routine.
DCS_IMPLEMENT_SERIAL(CQVButton, &graphics::CQVButton::classCRuntime, 1)

CQVButton::CQVButton() { faceColourStored = false; }

void CQVButton::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        later.has20050714 = later.has20050622 = true;
    graphics::CQVButton::Serialize(ar);
}

void CQVButton::Draw(DrawContext& dc)
{
    if (colourLink == 1) {
        if (digitalState == 0)
            faceColour = colour0;
        else if (digitalState == 1)
            faceColour = colour1;
    }
    // Comes after the link colours, so a button without a stored face colour is grey even when
    // linked; only a mode face below replaces the grey.
    if (!faceColourStored)
        faceColour = graphics::kButtonGrey;
    const OperationFlags flags = display ? display->operation : OperationFlags{};
    const auto modeFace = [this](int on) {
        faceColour = on ? kModeOnFace : kModeOffFace;
        textColour = kModeText;
    };
    if (actionKind == button_action::OperateMode)
        modeFace(flags.operateMode);
    else if (actionKind == button_action::PointWindowMode)
        modeFace(flags.pointWindowMode);
    else if (actionKind == button_action::OperationEnable && flags.operationEnable == 1)
        modeFace(0);
    DrawFace(dc, faceColour, textColour);
}

void CQVButton::DrawDynamic(DrawContext& dc)
{
    // lastDrawnState starts at -1, so the first tick with state 0 or 1 paints.
    if (lastDrawnState == digitalState)
        return;
    // A state other than 0 and 1 (a point that is not digital) keeps the stored face colour.
    const Color face = digitalState == 0 ? colour0 : digitalState == 1 ? colour1 : faceColour;
    DrawFace(dc, face, textColour);
    lastDrawnState = digitalState;
}

void CQVButton::DrawFace(DrawContext& dc, Color face, Color text)
{
    DrawButtonFace(dc, face, text, raised == 1);
}

} // namespace dcs::station
