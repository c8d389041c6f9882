// The picture object classes PelmonB creates when it reads a picture or pop-up window: the drawing
// model's classes, each replaced by PelmonB's class of the same name where PelmonB has one (and by
// the station's plain object for "CDraw").
#pragma once

#include "platform/archive/archive.h"

#include <span>

namespace dcs::station::pelmonb {

// PelmonB's own classes.
std::span<const CRuntimeClass* const> PelmonClasses();
// The drawing model's classes with PelmonB's in their place.
const ClassRegistry& PelmonClassRegistry();

} // namespace dcs::station::pelmonb
