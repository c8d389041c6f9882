// The signal source, time and text blocks of this library, for the diagram's class set and the archive registry.
#pragma once

#include "diagram/model/diagram_classes.h"

#include <span>

namespace dcs::diagram {

// CSourceHackle, CSourceRamp, CSourceRandom, CSourceRect, CSourceRefract, CSourceSin,
// CSourceSqueware, CSourceStep, CText, CTimeCond, CTimeDelayOff, CTimeDelayOn, CTimeMath, CTimePcm,
// CTimePulse, CTimeSysCur, CTimeSysCurSec, CTimeTotal, CTimer, CTimerEx
// with their constructors from a rectangle.
std::span<const DiagramClass> SourceBlockClasses();

} // namespace dcs::diagram
