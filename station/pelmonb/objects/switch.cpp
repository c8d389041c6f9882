// PelmonB's switch text: binding, repaint and per-tick redraw.
#include "station/pelmonb/objects/switch.h"

#include "station/objects/picture_restore.h"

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

TextLook CSwitch::Look(Color text)
{
    ApplyFontWidth(font, designExtent.x, designExtent.y);
    return {DrawingFont(), text, transparent != 1, backgroundColour, std::nullopt, 0};
}

void CSwitch::DrawState(DrawContext& dc, const std::string& shown, const TextLook& look)
{
    dc.Save();
    dc.SetTextColor(look.text);
    dc.SetBackground(look.opaque, look.background);
    dc.SetFont(look.font);
    textExtent = DrawMeasuredText(dc, textOrigin, shown, shapeRect, position, painted, look);
    dc.Restore();
}

void CSwitch::Draw(DrawContext& dc) { DrawState(dc, text0, Look(textColour)); }

void CSwitch::DrawDynamic(DrawContext& dc)
{
    if (transparent != 1)
        backgroundColour = digitalState != 0 ? background1 : background0;
    const TextLook look = Look(StateColour());
    const std::string& shown = StateText();
    // The own rectangle and all the last text left are the picture's again but for what an opaque
    // text covers; an opaque text that repeats the last drawing covers what it covered, and the
    // rest holds the picture since.
    dc.Save();
    dc.SetFont(look.font);
    const bool draws = GiveBackBeforeDrawing(dc, *this, painted, painted.Covering(shapeRect),
                                             OpaqueTextCell(dc, textOrigin, shown, look),
                                             painted.Repeats(textOrigin, shown, look), backColour);
    dc.Restore();
    if (draws)
        DrawState(dc, shown, look);
}

} // namespace dcs::station::pelmonb
