// The analog processing block classes of this library, for the diagram's class list and the
// archive registry.
#pragma once

#include "diagram/model/diagram_classes.h"

#include <span>

namespace dcs::diagram {

// CChoiceInsel, CChoiceOpsel, CConst, CControl2Senint, CControl3Senint, CControlMABalance,
// CControlLeadlag, CControlPid, CControlPidEx, CControlSnc, CCtf1, CCtf2, then the selection
// blocks without own fields (CChoiceDg2of3, CChoiceDisel, CChoiceDosel, CChoiceHi, CChoiceLow,
// CChoiceMax, CChoiceMed, CChoiceMin) and the two-input balance CControl2IB, with their
// constructors from a rectangle.
std::span<const DiagramClass> AnalogBlockClasses();

// Registers those classes by their stored names.
void registerAnalogBlockClasses(ClassRegistry& registry);

} // namespace dcs::diagram
