// PelmonB's switch text: binding, repaint and per-tick redraw.
#include "station/pelmonb/objects/switch.h"

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CSwitch, &station::CSwitch::classCRuntime, 1)

void CSwitch::UpdateInputs(const StationInputs& in)
{
    if (connectionKind == graphics::switch_link::PackedPoint) {
        previousDigitalValue = digitalState;
        digitalState = in.BlockBit(packedStation, packedType, packedBlock, packedBit);
        station = packedStation;
    } else if (const auto kind = StationPoints::KindOf(pointKind);
               kind == PointKind::DI || kind == PointKind::DO || kind == PointKind::DM) {
        previousDigitalValue = digitalState;
        digitalState = in.Digital(pointKind, pointNumber);
    }
    online = !BoundStationOffline(in.tables(), *this);
}

void CSwitch::DrawState(DrawContext& dc, Color text, const std::string& shown)
{
    ApplyFontWidth(font, designExtent.x, designExtent.y);
    dc.Save();
    dc.SetTextColor(text);
    dc.SetBackground(transparent != 1, backgroundColour);
    dc.SetFont(DrawingFont());
    textExtent = DrawMeasuredText(dc, textOrigin, shown, shapeRect, position, painted);
    dc.Restore();
}

void CSwitch::Draw(DrawContext& dc) { DrawState(dc, textColour, text0); }

void CSwitch::DrawDynamic(DrawContext& dc)
{
    if (transparent != 1)
        backgroundColour = digitalState != 0 ? background1 : background0;
    EraseRect(dc, painted.Covering(shapeRect), backColour);
    DrawState(dc, StateColour(), StateText());
}

} // namespace dcs::station::pelmonb
