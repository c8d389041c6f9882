// PelmonB's switch text: binding, repaint and per-tick redraw.
#include "station/pelmonb/objects/switch.h"

#include "station/objects/picture_restore.h"

namespace dcs::station::pelmonb {

// Shows one digital state as text. The view's binding stores the state and the online flag through
// UpdateInputs; a redraw then turns them into a TextDrawing in NextDrawing, which DrawDynamic
// passes on to DrawState. PlanTickDrawing can work out that drawing ahead and leave it in painted,
// where DrawDynamic picks it up instead of computing a new one, so the inputs have to be updated
// before the plan is made.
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
    // Judged last, because a packed link has just changed the station of the binding that is
    // tested here.
    online = !BoundStationOffline(in.tables(), *this);
}

TextLook CSwitch::Look(Color text)
{
    ApplyFontWidth(font, designExtent.x, designExtent.y);
    return {DrawingFont(), text, transparent != 1, backgroundColour, std::nullopt, 0};
}

void CSwitch::DrawState(DrawContext& dc, const std::string& shown, const TextLook& look,
                        const std::optional<CRect>& measured)
{
    textExtent = DrawMeasuredText(dc, textOrigin, shown, shapeRect, position, painted, look, measured);
}

void CSwitch::Draw(DrawContext& dc) { DrawState(dc, text0, Look(textColour)); }

void CSwitch::DrawDynamic(DrawContext& dc)
{
    const TextDrawing next = painted.Planned() ? painted.TakePlan() : NextDrawing(dc);
    if (GiveBackBeforeDrawing(dc, *this, painted, next, backColour))
        DrawState(dc, next.text, next.look, next.cover);
}

PaintedText& CSwitch::PlanTickDrawing(DrawContext& dc)
{
    painted.Plan(NextDrawing(dc));
    return painted;
}

TextDrawing CSwitch::NextDrawing(DrawContext& dc)
{
    // Has to come before Look, which copies backgroundColour into the drawing. A state of -1 takes
    // background1.
    if (transparent != 1)
        backgroundColour = digitalState != 0 ? background1 : background0;
    // The own rectangle and all the last text left are the picture's again but for what an opaque
    // text covers.
    TextDrawing next{textOrigin, StateText(), Look(StateColour()), painted.Covering(shapeRect), std::nullopt};
    // The cell is measured in the font the text will be drawn in; Save and Restore keep that font
    // from staying selected.
    dc.Save();
    dc.SetFont(next.look.font);
    next.cover = OpaqueTextCell(dc, next.origin, next.text, next.look);
    dc.Restore();
    return next;
}

} // namespace dcs::station::pelmonb
