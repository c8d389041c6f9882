// The math and nonlinear blocks of this library, for the diagram's class set and the archive registry.
#pragma once

#include "diagram/model/diagram_classes.h"

#include <span>

namespace dcs::diagram {

// CMathAbs, CMathAdd, CMathAsin, CMathDiv, CMathExp, CMathMaths, CMathMult, CMathNl, CMathPower,
// CMathSin, CMathSqrt, CMathSub, CNonLinearityDead, CNonLinearityGearbl, CNonLinearityHyloop,
// CNonLinearityLine, CNonLinearityMagamp, CNonLinearityRange, CNonLinearityRangeAlm,
// CNonLinearityRatio, CNonLinearityRatioAlm, CNonLinearitySwitch
// with their constructors from a rectangle.
std::span<const DiagramClass> MathBlockClasses();

} // namespace dcs::diagram
