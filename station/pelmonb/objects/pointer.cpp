// PelmonB's pointer: the needle's redraw.
#include "station/pelmonb/objects/pointer.h"

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CPointer, &station::CPointer::classCRuntime, 1)

void CPointer::DrawDynamic(DrawContext& dc)
{
    eraseColour = backColour;
    if (!online)
        value = static_cast<float>(minValue);
    // The triangle moves along the direction chosen in the editor ("由左至右", "由上至下",
    // "由右至左", "由下至上"), as at the other station.
    const std::optional<Needle> needle = NeedleAt(value);
    if (!needle)
        return;
    EraseNeedle(dc);
    DrawNeedle(dc, *needle);
}

} // namespace dcs::station::pelmonb
