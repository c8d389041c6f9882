// The drawing steps of PelmonB's value displays.
#include "station/pelmonb/objects/value_object.h"

namespace dcs::station::pelmonb {

CPoint DrawMeasuredText(DrawContext& dc, CPoint origin, const std::string& text, CRect& own, CRect& position,
                        PaintedText& painted, const TextLook& look, const std::optional<CRect>& measured)
{
    own = painted.Draw(dc, origin, text, look, measured);
    position = own;
    return BoxSize(own);
}

} // namespace dcs::station::pelmonb
