// Every block class of every block family, and their registration with the diagram classes.
#pragma once

#include "diagram/model/diagram_classes.h"

#include <span>

namespace dcs::diagram {

// The block classes of every family with their constructors from a rectangle.
std::span<const DiagramClass> BlockClasses();

// Adds every block class to the classes that documents load with (AddDiagramClasses), once;
// further calls do nothing. Programs call it at start-up, before they load a diagram.
void RegisterBlockClasses();

} // namespace dcs::diagram
