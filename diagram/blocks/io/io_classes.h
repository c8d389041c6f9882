// The I/O and connector blocks of this library, for the diagram's class set and the archive registry.
#pragma once

#include "diagram/model/diagram_classes.h"

#include <span>

namespace dcs::diagram {

// CIoAi, CIoAm, CIoAo, CIoDi, CIoDm, CIoDo, CIoInput, CIoNetAi, CIoNetAo, CIoNetDi, CIoNetDo,
// CIoOutput, CIoPageDi, CIoPageDo, CIoReturnAI, CIoReturnAO, CIoReturnInput, CIoReturnOutput, CIoTm
// with their constructors from a rectangle.
std::span<const DiagramClass> IoBlockClasses();

} // namespace dcs::diagram
