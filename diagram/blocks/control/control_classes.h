// The operator control blocks of this library, for the diagram's class set and the archive registry.
#pragma once

#include "diagram/model/diagram_classes.h"

#include <span>

namespace dcs::diagram {

// CControlAnms, CControlAnmsEx, CControlDSetpoint, CControlDevice, CControlDeviceEx, CControlDgms,
// CControlEdevice, CControlSetpoint, CControlStep
// with their constructors from a rectangle.
std::span<const DiagramClass> ControlBlockClasses();

} // namespace dcs::diagram
