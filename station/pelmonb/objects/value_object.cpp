// The drawing steps of PelmonB's value displays.
#include "station/pelmonb/objects/value_object.h"

#include "graphics/model/picture_geometry.h"

#include <cstdint>

namespace dcs::station::pelmonb {

void EraseRect(DrawContext& dc, const CRect& r, Color colour)
{
    dc.Save();
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, colour});
    dc.SetBrush(LogBrush{BS_SOLID, colour, 0});
    dc.Rectangle(r);
    dc.Restore();
}

CPoint DrawMeasuredText(DrawContext& dc, CPoint origin, const std::string& text, CRect& own, CRect& position)
{
    dc.Text(origin.x, origin.y, text);
    const CPoint extent{dc.TextWidth(text), dc.TextHeight()};
    own = {origin.x, origin.y, graphics::ClampCoordinate(std::int64_t{origin.x} + extent.x),
           graphics::ClampCoordinate(std::int64_t{origin.y} + extent.y)};
    position = own;
    return extent;
}

} // namespace dcs::station::pelmonb
