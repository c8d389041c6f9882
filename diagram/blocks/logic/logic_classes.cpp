// The class list of the logic and dynamic blocks.
#include "diagram/blocks/logic/logic_classes.h"

#include "diagram/blocks/logic/cyc_timer.h"
#include "diagram/blocks/logic/delay.h"
#include "diagram/blocks/logic/diff.h"
#include "diagram/blocks/logic/dtf.h"
#include "diagram/blocks/logic/integ.h"
#include "diagram/blocks/logic/linearity_dgsum.h"
#include "diagram/blocks/logic/logic_alm.h"
#include "diagram/blocks/logic/logic_and.h"
#include "diagram/blocks/logic/logic_comp.h"
#include "diagram/blocks/logic/logic_count.h"
#include "diagram/blocks/logic/logic_dpqc.h"
#include "diagram/blocks/logic/logic_dtrig.h"
#include "diagram/blocks/logic/logic_not.h"
#include "diagram/blocks/logic/logic_or.h"
#include "diagram/blocks/logic/logic_rstrig.h"
#include "diagram/blocks/logic/logic_sign.h"
#include "diagram/blocks/logic/logic_xor.h"

namespace dcs::diagram {

// Adding a class takes an include above and an entry below; the list is not gathered
// automatically, so a block left out is absent from what callers receive.
std::span<const DiagramClass> LogicBlockClasses()
{
    // Static storage keeps the entries alive after the return, because the span handed out owns
    // nothing. The array is filled once, on the first call, and later calls share it.
    static const DiagramClass classes[] = {
        DiagramClassEntry<CCycTimer>(),
        DiagramClassEntry<CDelay>(),
        DiagramClassEntry<CDiff>(),
        DiagramClassEntry<CDtf>(),
        DiagramClassEntry<CInteg>(),
        DiagramClassEntry<CLinearityDgsum>(),
        DiagramClassEntry<CLogicAlm>(),
        DiagramClassEntry<CLogicAnd>(),
        DiagramClassEntry<CLogicComp>(),
        DiagramClassEntry<CLogicCount>(),
        DiagramClassEntry<CLogicDpqc>(),
        DiagramClassEntry<CLogicDtrig>(),
        DiagramClassEntry<CLogicNot>(),
        DiagramClassEntry<CLogicOr>(),
        DiagramClassEntry<CLogicRstrig>(),
        DiagramClassEntry<CLogicSign>(),
        DiagramClassEntry<CLogicXor>(),
    };
    // The span takes its length from the array type, so no separate count has to follow when
    // entries change.
    return classes;
}

} // namespace dcs::diagram
