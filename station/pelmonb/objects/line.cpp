// PelmonB's straight line: object update and per-tick redraw.
#include "station/pelmonb/objects/line.h"

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CLine, &station::CLine::classCRuntime, 1)

void CLine::UpdateInputs(const StationInputs& in)
{
    if (linkKind == 0 && (colourLinkOn != 0 || hideOn != 0 || blink != 0))
        value = static_cast<float>(in.Value(pointKind, pointNumber));
    else if (linkKind == 1 && (stateColourOn != 0 || hideOn != 0 || blink != 0))
        digitalState = in.Digital(pointKind, pointNumber);
    if ((linkKind == 0 || linkKind == 1) && (hideOn != 0 || blink != 0))
        alarmAcknowledged = in.ChangeFlag(pointKind, pointNumber);
}

void CLine::Tick(DrawContext& dc)
{
    FlipPhase(BlinkPhase(*this));
    if (Animated())
        DrawDynamic(dc);
}

Color CLine::DynamicColour() const
{
    // The station's colour rules, of which PelmonB knows the analog and digital bindings only.
    return linkKind == 0 || linkKind == 1 ? station::CLine::DynamicColour() : lineColours[0];
}

void CLine::DrawDynamic(DrawContext& dc)
{
    UpdateEndPoints();
    dc.Save();
    dc.SetPen(LogPen{PS_SOLID, {lineWidth, lineWidth}, DynamicColour()});
    dc.Line(start, end);
    dc.Restore();
}

} // namespace dcs::station::pelmonb
