// The logic and dynamic blocks of this library, for the diagram's class set and the archive registry.
#pragma once

#include "diagram/model/diagram_classes.h"

#include <span>

namespace dcs::diagram {

// CCycTimer, CDelay, CDiff, CDtf, CInteg, CLinearityDgsum, CLogicAlm, CLogicAnd, CLogicComp,
// CLogicCount, CLogicDpqc, CLogicDtrig, CLogicNot, CLogicOr, CLogicRstrig, CLogicSign, CLogicXor
// with their constructors from a rectangle.
std::span<const DiagramClass> LogicBlockClasses();

} // namespace dcs::diagram
