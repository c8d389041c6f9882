// The station's switch: object update, full repaint and per-tick redraw.
#include "station/objects/switch.h"

#include "graphics/model/picture_geometry.h"
#include "station/objects/picture_restore.h"

#include <algorithm>

namespace dcs::station {

DCS_IMPLEMENT_SERIAL(CSwitch, &graphics::CSwitch::classCRuntime, 1)

namespace {

// Any other kind makes a switch bound to a point read state 0 without a look-up.
bool isDigitalKind(int kind) { return kind == 4 || kind == 5 || kind == 7; }

} // namespace

void CSwitch::UpdateInputs(const StationInputs& in)
{
    if (connectionKind == graphics::switch_link::PackedPoint) {
        digitalState = in.BlockBit(packedStation, packedType, packedBlock, packedBit);
        // The header's station must be replaced before the on-line test below, so that a packed
        // switch is judged by the station its bit comes from.
        station = packedStation;
    } else {
        digitalState = isDigitalKind(pointKind) ? in.Digital(pointKind, pointNumber) : 0;
    }
    online = StationOnline(in.tables(), station);
}

const std::string& CSwitch::StateText() const
{
    // Being off line takes precedence over the state. StateColour makes no such test, so the point
    // name appears in the colour of the last state read.
    if (!online)
        return pointName;
    return digitalState != 0 ? text1 : text0;
}

Color CSwitch::StateColour() const { return digitalState != 0 ? text1Colour : text0Colour; }

void CSwitch::DrawText(DrawContext& dc, const std::string& text, const TextLook& look, const std::optional<CRect>& measured)
{
    // The three box members are kept equal to what was really drawn. NextDrawing starts its next
    // box from the top-left corner of shapeRect.
    shapeRect = painted.Draw(dc, textOrigin, text, look, measured);
    textExtent = BoxSize(shapeRect);
    position = shapeRect;
}

void CSwitch::Draw(DrawContext& dc)
{
    DrawText(dc, text0, {DrawingFont(), textColour, transparent != 1, backgroundColour, std::nullopt, 0});
}

void CSwitch::DrawDynamic(DrawContext& dc)
{
    // A plan left by PlanTickDrawing is used up here, otherwise the drawing is worked out now. The
    // pop-up redraw below always works out its own.
    DrawState(dc, painted.Planned() ? painted.TakePlan() : NextDrawing(dc), underlay);
}

void CSwitch::DrawDynamicPopup(DrawContext& dc, const BackgroundPicture& under)
{
    DrawState(dc, NextDrawing(dc), under);
}

PaintedText& CSwitch::PlanTickDrawing(DrawContext& dc)
{
    painted.Plan(NextDrawing(dc));
    return painted;
}

TextDrawing CSwitch::NextDrawing(DrawContext& dc)
{
    // An opaque switch takes the background of its state before the look is built from it. A
    // transparent one leaves the member alone.
    if (transparent != 1)
        backgroundColour = digitalState != 0 ? background1 : background0;
    TextDrawing next{textOrigin, StateText(), {DrawingFont(), StateColour(), transparent != 1, backgroundColour, std::nullopt, 0},
                     {}, std::nullopt};
    // The widths depend on the selected font, so it is set before measuring, and the context's
    // state is put back afterwards.
    dc.Save();
    dc.SetFont(next.look.font);
    // Measuring all three texts keeps the box the same size whichever one is shown, so a short
    // text leaves no tail of a longer one. Widths 30, 48 and 40 with a height of 16 give a box of
    // 53 by 18.
    const int width = std::max({dc.TextWidth(text0), dc.TextWidth(text1), dc.TextWidth(pointName)});
    // The box as large as the longest text is the picture's again but for what an opaque text
    // covers.
    next.last = painted.Covering(TextBox(graphics::TopLeft(shapeRect), width + 5, dc.TextHeight() + 2));
    next.cover = OpaqueTextCell(dc, next.origin, next.text, next.look);
    dc.Restore();
    return next;
}

void CSwitch::DrawState(DrawContext& dc, const TextDrawing& next, const BackgroundPicture& under)
{
    // A false result ends the redraw with the canvas as it stands, as when the same text is
    // already there.
    if (!GiveBackBeforeDrawing(dc, *this, painted, next, backColour))
        return;
    // The library picture is repaired after the old drawing is given back and before the text, so
    // that it lies between the two.
    if (transparent == 1)
        under.Repair(dc, next.last);
    DrawText(dc, next.text, next.look, next.cover);
}

} // namespace dcs::station
