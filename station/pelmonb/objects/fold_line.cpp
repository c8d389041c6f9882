// PelmonB's polyline: its per-tick redraw.
#include "station/pelmonb/objects/fold_line.h"

#include "station/objects/display_rules.h"
#include "station/objects/filled_animation.h"

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CFoldLine, &station::CFoldLine::classCRuntime, 1)

void CFoldLine::Tick(DrawContext& dc)
{
    FlipPhase(BlinkPhase(*this));
    if (Animated())
        DrawDynamic(dc);
}

void CFoldLine::DrawDynamic(DrawContext& dc)
{
    if (linkKind == 0 && moveOn != 0) {
        // An empty move range shifts by nothing; a direction outside 0 to 3 keeps the own rectangle.
        const int offset = MoveOffset(value, moveHigh, moveLow, moveDistance);
        DrawAt(dc, HeldRect(moveOrigin), backColour);
        moveOrigin = station::MovedRect(shapeRect, offset, moveDirection).value_or(shapeRect);
        DrawAt(dc, moveOrigin, lineColour);
        return;
    }
    DrawAt(dc, shapeRect, DynamicColour());
}

} // namespace dcs::station::pelmonb
