// PelmonB's polyline: where it moves.
#include "station/pelmonb/objects/fold_line.h"

#include "station/objects/filled_animation.h"

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CFoldLine, &station::CFoldLine::classCRuntime, 1)

std::optional<CRect> CFoldLine::MovingPlace() const
{
    if (linkKind != 0 || moveOn == 0)
        return std::nullopt;
    // An empty move range shifts by nothing; a direction outside 0 to 3 keeps the own rectangle.
    const int offset = MoveOffset(value, moveHigh, moveLow, moveDistance);
    return station::MovedRect(shapeRect, offset, moveDirection).value_or(shapeRect);
}

} // namespace dcs::station::pelmonb
