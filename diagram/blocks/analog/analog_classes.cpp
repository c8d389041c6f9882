// The class list of the analog processing blocks.
#include "diagram/blocks/analog/analog_classes.h"

#include "diagram/blocks/analog/choice_dg2of3.h"
#include "diagram/blocks/analog/choice_disel.h"
#include "diagram/blocks/analog/choice_dosel.h"
#include "diagram/blocks/analog/choice_hi.h"
#include "diagram/blocks/analog/choice_insel.h"
#include "diagram/blocks/analog/choice_low.h"
#include "diagram/blocks/analog/choice_max.h"
#include "diagram/blocks/analog/choice_med.h"
#include "diagram/blocks/analog/choice_min.h"
#include "diagram/blocks/analog/choice_opsel.h"
#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/analog/control2_ib.h"
#include "diagram/blocks/analog/control2_senint.h"
#include "diagram/blocks/analog/control3_senint.h"
#include "diagram/blocks/analog/control_leadlag.h"
#include "diagram/blocks/analog/control_ma_balance.h"
#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/analog/control_pid_ex.h"
#include "diagram/blocks/analog/control_snc.h"
#include "diagram/blocks/analog/ctf1.h"
#include "diagram/blocks/analog/ctf2.h"

namespace dcs::diagram {

// The span views the function's static array, so it stays valid after the return and callers may
// keep it; a plain local array would leave it dangling.
std::span<const DiagramClass> AnalogBlockClasses()
{
    // Built on the first call and shared by later ones. The compiler counts the entries, so a new
    // block needs just its include and one entry here. The order follows the list in the header.
    static const DiagramClass classes[] = {
        DiagramClassEntry<CChoiceInsel>(),    DiagramClassEntry<CChoiceOpsel>(),      DiagramClassEntry<CConst>(),
        DiagramClassEntry<CControl2Senint>(), DiagramClassEntry<CControl3Senint>(),   DiagramClassEntry<CControlMABalance>(),
        DiagramClassEntry<CControlLeadlag>(), DiagramClassEntry<CControlPid>(),       DiagramClassEntry<CControlPidEx>(),
        DiagramClassEntry<CControlSnc>(),     DiagramClassEntry<CCtf1>(),             DiagramClassEntry<CCtf2>(),
        DiagramClassEntry<CChoiceDg2of3>(),   DiagramClassEntry<CChoiceDisel>(),      DiagramClassEntry<CChoiceDosel>(),
        DiagramClassEntry<CChoiceHi>(),       DiagramClassEntry<CChoiceLow>(),        DiagramClassEntry<CChoiceMax>(),
        DiagramClassEntry<CChoiceMed>(),      DiagramClassEntry<CChoiceMin>(),        DiagramClassEntry<CControl2IB>(),
    };
    // The conversion to a span takes the length from the array type, so no separate count has to
    // be kept in step.
    return classes;
}

// Reads the same table as the class list, so a class added there is registered too and the two
// cannot drift apart.
void registerAnalogBlockClasses(ClassRegistry& registry)
{
    // Just the class part of an entry goes to the registry; the rest of the entry is not used
    // here.
    for (const DiagramClass& c : AnalogBlockClasses())
        registry.add(c.cls);
}

} // namespace dcs::diagram
