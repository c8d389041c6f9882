// The drawing steps of PelmonB's value displays.
#include "station/pelmonb/objects/value_object.h"

namespace dcs::station::pelmonb {

CPoint DrawMeasuredText(DrawContext& dc, CPoint origin, const std::string& text, CRect& own, CRect& position,
                        PaintedText& painted, const TextLook& look)
{
    dc.Text(origin.x, origin.y, text);
    const CPoint extent{dc.TextWidth(text), dc.TextHeight()};
    own = TextBox(origin, extent.x, extent.y);
    position = own;
    painted.Record(dc, origin, text, own, look);
    return extent;
}

} // namespace dcs::station::pelmonb
