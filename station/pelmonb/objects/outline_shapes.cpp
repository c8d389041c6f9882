// PelmonB's outline shapes: their classes.
#include "station/pelmonb/objects/outline_shapes.h"

namespace dcs::station::pelmonb {

// Gives each outline class its run-time class, with the drawing model's shape as the base; the
// PelmonOutline template between them is left out because it declares none.
DCS_IMPLEMENT_SERIAL(CHollowRect, &graphics::CHollowRect::classCRuntime, 1)
DCS_IMPLEMENT_SERIAL(CHolRoundRect, &graphics::CHolRoundRect::classCRuntime, 1)
DCS_IMPLEMENT_SERIAL(CHolEllipse, &graphics::CHolEllipse::classCRuntime, 1)
DCS_IMPLEMENT_SERIAL(CHolSector, &graphics::CHolSector::classCRuntime, 1)
DCS_IMPLEMENT_SERIAL(CHolPolygon, &graphics::CHolPolygon::classCRuntime, 1)

} // namespace dcs::station::pelmonb
