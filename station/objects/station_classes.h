// The picture object classes an operator station creates when it reads a picture: the drawing
// model's classes, each replaced by the station's class of the same name where the station has
// one, so that every object read (group members too) is the station's kind.
#pragma once

#include "platform/archive/archive.h"

#include <span>

namespace dcs::station {

// The station's own classes.
std::span<const CRuntimeClass* const> StationClasses();
// Adds them to a registry, replacing the classes of the same names.
void RegisterStationClasses(ClassRegistry& registry);
// The drawing model's classes with the station's in their place.
const ClassRegistry& StationClassRegistry();

} // namespace dcs::station
