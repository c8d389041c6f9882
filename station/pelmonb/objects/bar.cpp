// PelmonB's bar.
#include "station/pelmonb/objects/bar.h"

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CBar, &station::CBar::classCRuntime, 1)

void CBar::Draw(DrawContext& dc)
{
    if (direction == graphics::bar_direction::Down)
        Clamp();
    else
        station::CBar::Draw(dc);
}

void CBar::DrawDynamic(DrawContext& dc)
{
    if (direction == graphics::bar_direction::Down)
        Clamp();
    else
        station::CBar::DrawDynamic(dc);
}

} // namespace dcs::station::pelmonb
