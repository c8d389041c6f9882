// What the point information shows of the point under a data object (type code 15) or a switch
// object (type code 26): the record of the bound kind's list with the binding's station and point
// number, filled as each kind gives it. A data object shows its own point name even without a
// record; a switch shows only what its record gives.
#pragma once

#include "graphics/model/draw_object.h"
#include "pointdb/point_database.h"
#include "station/ui/point_info.h"

#include <optional>

namespace dcs::station::pelmonb {

// A data object: AI, TC, RT (limits, level, alarm value -1), AO ("--", group and limits 0, alarm
// value -1) and AM (no card); any other kind leaves the object's point name alone.
ui::PointInfo DataObjectPointInfo(const PointDatabase& db, const graphics::CDraw& data);
// A switch object: DI (alarm value of the record), DO ("--", alarm value 0) and DM (no card, alarm
// value of the record), the limits 0; any other kind leaves everything empty.
ui::PointInfo SwitchObjectPointInfo(const PointDatabase& db, const graphics::CDraw& sw);
// By the object's type code; nothing for an object that is neither.
std::optional<ui::PointInfo> ObjectPointInfo(const PointDatabase& db, const graphics::CDraw& object);

} // namespace dcs::station::pelmonb
