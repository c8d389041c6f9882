#include "diagram/blocks/analog/analog_classes.h"

#include "diagram/blocks/analog/choice_insel.h"
#include "diagram/blocks/analog/choice_opsel.h"
#include "diagram/blocks/analog/const.h"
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


std::span<const DiagramClass> AnalogBlockClasses()
{
    static const DiagramClass classes[] = {
        DiagramClassEntry<CChoiceInsel>(),    DiagramClassEntry<CChoiceOpsel>(),      DiagramClassEntry<CConst>(),
        DiagramClassEntry<CControl2Senint>(), DiagramClassEntry<CControl3Senint>(),   DiagramClassEntry<CControlMABalance>(),
        DiagramClassEntry<CControlLeadlag>(), DiagramClassEntry<CControlPid>(),       DiagramClassEntry<CControlPidEx>(),
        DiagramClassEntry<CControlSnc>(),     DiagramClassEntry<CCtf1>(),             DiagramClassEntry<CCtf2>(),
    };
    return classes;
}

void registerAnalogBlockClasses(ClassRegistry& registry)
{
    for (const DiagramClass& c : AnalogBlockClasses())
        registry.add(c.cls);
}

} // namespace dcs::diagram
