// The class list of the signal source, time and text blocks.
#include "diagram/blocks/sources/source_classes.h"

#include "diagram/blocks/sources/source_hackle.h"
#include "diagram/blocks/sources/source_ramp.h"
#include "diagram/blocks/sources/source_random.h"
#include "diagram/blocks/sources/source_rect.h"
#include "diagram/blocks/sources/source_refract.h"
#include "diagram/blocks/sources/source_sin.h"
#include "diagram/blocks/sources/source_squeware.h"
#include "diagram/blocks/sources/source_step.h"
#include "diagram/blocks/sources/text.h"
#include "diagram/blocks/sources/time_cond.h"
#include "diagram/blocks/sources/time_delay_off.h"
#include "diagram/blocks/sources/time_delay_on.h"
#include "diagram/blocks/sources/time_math.h"
#include "diagram/blocks/sources/time_pcm.h"
#include "diagram/blocks/sources/time_pulse.h"
#include "diagram/blocks/sources/time_sys_cur.h"
#include "diagram/blocks/sources/time_sys_cur_sec.h"
#include "diagram/blocks/sources/time_total.h"
#include "diagram/blocks/sources/timer.h"
#include "diagram/blocks/sources/timer_ex.h"

namespace dcs::diagram {

// Hands out a view and no copy: the span points into the static array below, so callers may keep
// it but do not own the entries. BlockClasses copies them into the list of every family.
std::span<const DiagramClass> SourceBlockClasses()
{
    // Built on the first call, so a caller that runs during static initialisation, as a
    // registration in a namespace-scope constant does, still finds the array complete. A new block
    // class needs its header included above and an entry here; without the entry it is absent from
    // BlockClasses and from what RegisterBlockClasses adds.
    static const DiagramClass classes[] = {
        DiagramClassEntry<CSourceHackle>(),
        DiagramClassEntry<CSourceRamp>(),
        DiagramClassEntry<CSourceRandom>(),
        DiagramClassEntry<CSourceRect>(),
        DiagramClassEntry<CSourceRefract>(),
        DiagramClassEntry<CSourceSin>(),
        DiagramClassEntry<CSourceSqueware>(),
        DiagramClassEntry<CSourceStep>(),
        DiagramClassEntry<CText>(),
        DiagramClassEntry<CTimeCond>(),
        DiagramClassEntry<CTimeDelayOff>(),
        DiagramClassEntry<CTimeDelayOn>(),
        DiagramClassEntry<CTimeMath>(),
        DiagramClassEntry<CTimePcm>(),
        DiagramClassEntry<CTimePulse>(),
        DiagramClassEntry<CTimeSysCur>(),
        DiagramClassEntry<CTimeSysCurSec>(),
        DiagramClassEntry<CTimeTotal>(),
        DiagramClassEntry<CTimer>(),
        DiagramClassEntry<CTimerEx>(),
    };
    // The span takes its length from the array type, so no count has to follow a changed list.
    return classes;
}

} // namespace dcs::diagram
