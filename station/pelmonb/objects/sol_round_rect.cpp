// PelmonB's filled rounded rectangle.
#include "station/pelmonb/objects/sol_round_rect.h"

namespace dcs::station::pelmonb {

// Sets the rounded rectangle's redraw rules, under which an unchanged, non-blinking digital shape
// rests whatever its countdown says.
DCS_IMPLEMENT_SERIAL(CSolRoundRect, &station::CSolRoundRect::classCRuntime, 1)

const PelmonShapeRules CSolRoundRect::kRules =
    ShapeRules(SkipRule::States, graphics::BandRule::OpenFiveLimits, true, IdleSkip::Always);

} // namespace dcs::station::pelmonb
