// The station's fixed text: its full repaint.
#include "station/objects/text.h"

#include "graphics/model/picture_geometry.h"

namespace dcs::station {

DCS_IMPLEMENT_SERIAL(CText, &graphics::CText::classCRuntime, 1)

Color CText::AlarmColour() const
{
    switch (alarmFlag) {
    case 1: return reservedColours[0];
    case 2: return reservedColours[1];
    default: return textColour;
    }
}

void CText::Draw(DrawContext& dc)
{
    textOrigin = graphics::TopLeft(shapeRect);
    position = shapeRect;
    lastTextColour = AlarmColour();
    dc.Save();
    dc.SetTextColor(lastTextColour);
    dc.SetBackground(transparent != 1, backgroundColour);
    dc.SetFont(DrawingFont());
    const int x = WritesDownward() ? graphics::ClampCoordinate(std::int64_t{textOrigin.x} + dc.TextHeight()) : textOrigin.x;
    dc.Text(x, textOrigin.y, text);
    dc.Restore();
}

} // namespace dcs::station
