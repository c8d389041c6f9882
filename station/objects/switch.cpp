// The station's switch: object update, full repaint and per-tick redraw.
#include "station/objects/switch.h"

#include "graphics/model/picture_geometry.h"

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

void CSwitch::DrawText(DrawContext& dc, const std::string& text)
{
    dc.Text(textOrigin.x, textOrigin.y, text);
    textExtent = {dc.TextWidth(text), dc.TextHeight()};
    shapeRect = TextBox(textOrigin, textExtent.x, textExtent.y);
    position = shapeRect;
    painted.Record(dc, textOrigin, text, shapeRect);
}

void CSwitch::Draw(DrawContext& dc)
{
    dc.Save();
    dc.SetTextColor(textColour);
    dc.SetBackground(transparent != 1, backgroundColour);
    dc.SetFont(DrawingFont());
    DrawText(dc, text0);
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
    dc.Save();
    dc.SetFont(DrawingFont());
    const int width = std::max({dc.TextWidth(text0), dc.TextWidth(text1), dc.TextWidth(pointName)});
    const int height = dc.TextHeight();
    const CRect box = painted.Covering(TextBox(graphics::TopLeft(shapeRect), width + 5, height + 2));
    EraseRect(dc, box, backColour);
    if (transparent == 1)
        under.Repair(dc, box);
    dc.SetBackground(transparent != 1, backgroundColour);
    dc.SetTextColor(StateColour());
    DrawText(dc, StateText());
    dc.Restore();
}

} // namespace dcs::station
