// The station's switch: object update, full repaint and per-tick redraw.
#include "station/objects/switch.h"

#include "graphics/model/picture_geometry.h"
#include "station/objects/picture_restore.h"

#include <algorithm>

namespace dcs::station {

DCS_IMPLEMENT_SERIAL(CSwitch, &graphics::CSwitch::classCRuntime, 1)

namespace {

bool isDigitalKind(int kind) { return kind == 4 || kind == 5 || kind == 7; }

} // namespace

void CSwitch::UpdateInputs(const StationInputs& in)
{
    if (connectionKind == graphics::switch_link::PackedPoint) {
        digitalState = in.BlockBit(packedStation, packedType, packedBlock, packedBit);
        station = packedStation;
    } else {
        digitalState = isDigitalKind(pointKind) ? in.Digital(pointKind, pointNumber) : 0;
    }
    online = StationOnline(in.tables(), station);
}

const std::string& CSwitch::StateText() const
{
    if (!online)
        return pointName;
    return digitalState != 0 ? text1 : text0;
}

Color CSwitch::StateColour() const { return digitalState != 0 ? text1Colour : text0Colour; }

void CSwitch::DrawText(DrawContext& dc, const std::string& text, const TextLook& look)
{
    dc.SetTextColor(look.text);
    dc.SetBackground(look.opaque, look.background);
    dc.Text(textOrigin.x, textOrigin.y, text);
    textExtent = {dc.TextWidth(text), dc.TextHeight()};
    shapeRect = TextBox(textOrigin, textExtent.x, textExtent.y);
    position = shapeRect;
    painted.Record(dc, textOrigin, text, shapeRect, look);
}

void CSwitch::Draw(DrawContext& dc)
{
    const TextLook look{DrawingFont(), textColour, transparent != 1, backgroundColour, std::nullopt, 0};
    dc.Save();
    dc.SetFont(look.font);
    DrawText(dc, text0, look);
    dc.Restore();
}

void CSwitch::DrawDynamic(DrawContext& dc)
{
    DrawState(dc, underlay);
}

void CSwitch::DrawDynamicPopup(DrawContext& dc, const BackgroundPicture& under)
{
    DrawState(dc, under);
}

void CSwitch::DrawState(DrawContext& dc, const BackgroundPicture& under)
{
    if (transparent != 1)
        backgroundColour = digitalState != 0 ? background1 : background0;
    const TextLook look{DrawingFont(), StateColour(), transparent != 1, backgroundColour, std::nullopt, 0};
    dc.Save();
    dc.SetFont(look.font);
    const int width = std::max({dc.TextWidth(text0), dc.TextWidth(text1), dc.TextWidth(pointName)});
    const int height = dc.TextHeight();
    const CRect box = painted.Covering(TextBox(graphics::TopLeft(shapeRect), width + 5, height + 2));
    const std::string& text = StateText();
    // The box is the picture's again but for what an opaque text covers; an opaque text that
    // repeats the last drawing covers what it covered, and the rest of the box holds the picture
    // since.
    if (GiveBackBeforeDrawing(dc, *this, painted, box, OpaqueTextCell(dc, textOrigin, text, look),
                              painted.Repeats(textOrigin, text, look), backColour)) {
        if (transparent == 1)
            under.Repair(dc, box);
        DrawText(dc, text, look);
    }
    dc.Restore();
}

} // namespace dcs::station
