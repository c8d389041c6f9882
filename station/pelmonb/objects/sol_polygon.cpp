// PelmonB's filled polygon.
#include "station/pelmonb/objects/sol_polygon.h"

namespace dcs::station::pelmonb {

// Sets the polygon's redraw rules: no shared skip rule, so only the countdown rests an unchanged
// digital shape.
DCS_IMPLEMENT_SERIAL(CSolPolygon, &station::CSolPolygon::classCRuntime, 1)

const PelmonShapeRules CSolPolygon::kRules =
    ShapeRules(SkipRule::None, graphics::BandRule::OpenFiveLimits, false, IdleSkip::AfterCountdown);

} // namespace dcs::station::pelmonb
