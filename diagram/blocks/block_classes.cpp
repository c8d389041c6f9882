// Every class a diagram file may hold, with its constructor from a rectangle.
#include "diagram/blocks/block_classes.h"

#include "diagram/blocks/analog/analog_classes.h"

#include "diagram/blocks/choice_dg2of3.h"
#include "diagram/blocks/choice_disel.h"
#include "diagram/blocks/choice_dosel.h"
#include "diagram/blocks/choice_hi.h"
#include "diagram/blocks/choice_low.h"
#include "diagram/blocks/choice_max.h"
#include "diagram/blocks/choice_med.h"
#include "diagram/blocks/choice_min.h"
#include "diagram/blocks/control2_ib.h"
#include "diagram/blocks/control_anms.h"
#include "diagram/blocks/control_anms_ex.h"
#include "diagram/blocks/control_d_setpoint.h"
#include "diagram/blocks/control_device.h"
#include "diagram/blocks/control_device_ex.h"
#include "diagram/blocks/control_dgms.h"
#include "diagram/blocks/control_edevice.h"
#include "diagram/blocks/control_setpoint.h"
#include "diagram/blocks/control_step.h"
#include "diagram/blocks/cyc_timer.h"
#include "diagram/blocks/delay.h"
#include "diagram/blocks/diff.h"
#include "diagram/blocks/dtf.h"
#include "diagram/blocks/integ.h"
#include "diagram/blocks/io_ai.h"
#include "diagram/blocks/io_am.h"
#include "diagram/blocks/io_ao.h"
#include "diagram/blocks/io_di.h"
#include "diagram/blocks/io_dm.h"
#include "diagram/blocks/io_do.h"
#include "diagram/blocks/io_input.h"
#include "diagram/blocks/io_net_ai.h"
#include "diagram/blocks/io_net_ao.h"
#include "diagram/blocks/io_net_di.h"
#include "diagram/blocks/io_net_do.h"
#include "diagram/blocks/io_output.h"
#include "diagram/blocks/io_page_di.h"
#include "diagram/blocks/io_page_do.h"
#include "diagram/blocks/io_return_ai.h"
#include "diagram/blocks/io_return_ao.h"
#include "diagram/blocks/io_return_input.h"
#include "diagram/blocks/io_return_output.h"
#include "diagram/blocks/io_tm.h"
#include "diagram/blocks/linearity_dgsum.h"
#include "diagram/blocks/logic_alm.h"
#include "diagram/blocks/logic_and.h"
#include "diagram/blocks/logic_comp.h"
#include "diagram/blocks/logic_count.h"
#include "diagram/blocks/logic_dpqc.h"
#include "diagram/blocks/logic_dtrig.h"
#include "diagram/blocks/logic_not.h"
#include "diagram/blocks/logic_or.h"
#include "diagram/blocks/logic_rstrig.h"
#include "diagram/blocks/logic_sign.h"
#include "diagram/blocks/logic_xor.h"
#include "diagram/blocks/math_abs.h"
#include "diagram/blocks/math_add.h"
#include "diagram/blocks/math_asin.h"
#include "diagram/blocks/math_div.h"
#include "diagram/blocks/math_exp.h"
#include "diagram/blocks/math_maths.h"
#include "diagram/blocks/math_mult.h"
#include "diagram/blocks/math_nl.h"
#include "diagram/blocks/math_power.h"
#include "diagram/blocks/math_sin.h"
#include "diagram/blocks/math_sqrt.h"
#include "diagram/blocks/math_sub.h"
#include "diagram/blocks/non_linearity_dead.h"
#include "diagram/blocks/non_linearity_gearbl.h"
#include "diagram/blocks/non_linearity_hyloop.h"
#include "diagram/blocks/non_linearity_line.h"
#include "diagram/blocks/non_linearity_magamp.h"
#include "diagram/blocks/non_linearity_range.h"
#include "diagram/blocks/non_linearity_range_alm.h"
#include "diagram/blocks/non_linearity_ratio.h"
#include "diagram/blocks/non_linearity_ratio_alm.h"
#include "diagram/blocks/non_linearity_switch.h"
#include "diagram/blocks/source_hackle.h"
#include "diagram/blocks/source_ramp.h"
#include "diagram/blocks/source_random.h"
#include "diagram/blocks/source_rect.h"
#include "diagram/blocks/source_refract.h"
#include "diagram/blocks/source_sin.h"
#include "diagram/blocks/source_squeware.h"
#include "diagram/blocks/source_step.h"
#include "diagram/blocks/text.h"
#include "diagram/blocks/time_cond.h"
#include "diagram/blocks/time_delay_off.h"
#include "diagram/blocks/time_delay_on.h"
#include "diagram/blocks/time_math.h"
#include "diagram/blocks/time_pcm.h"
#include "diagram/blocks/time_pulse.h"
#include "diagram/blocks/time_sys_cur.h"
#include "diagram/blocks/time_sys_cur_sec.h"
#include "diagram/blocks/time_total.h"
#include "diagram/blocks/timer.h"
#include "diagram/blocks/timer_ex.h"

#include <mutex>
#include <vector>

namespace dcs::diagram {

namespace {
// The table of the block classes outside the analog family, which supplies its own through
// AnalogBlockClasses. The span returned views a static array, so it stays valid after the call and
// the caller has nothing to free. To add a class, include its header and give it an entry here: a
// class left out still compiles, but it is missing from BlockClasses and so from what
// RegisterBlockClasses hands on.
std::span<const DiagramClass> CoreClasses()
{
    // Being local to the function, the table is ready by the time the first call uses it, even if
    // that call comes from the initialiser of a static in another source file. The array length
    // follows from the entries, so there is no count to keep in step. An entry is made from the
    // class type alone, which is why a new line needs nothing but the template argument.
    static const DiagramClass classes[] = {
        DiagramClassEntry<CChoiceDg2of3>(),
        DiagramClassEntry<CChoiceDisel>(),
        DiagramClassEntry<CChoiceDosel>(),
        DiagramClassEntry<CChoiceHi>(),
        DiagramClassEntry<CChoiceLow>(),
        DiagramClassEntry<CChoiceMax>(),
        DiagramClassEntry<CChoiceMed>(),
        DiagramClassEntry<CChoiceMin>(),
        DiagramClassEntry<CControl2IB>(),
        DiagramClassEntry<CControlAnms>(),
        DiagramClassEntry<CControlAnmsEx>(),
        DiagramClassEntry<CControlDSetpoint>(),
        DiagramClassEntry<CControlDevice>(),
        DiagramClassEntry<CControlDeviceEx>(),
        DiagramClassEntry<CControlDgms>(),
        DiagramClassEntry<CControlEdevice>(),
        DiagramClassEntry<CControlSetpoint>(),
        DiagramClassEntry<CControlStep>(),
        DiagramClassEntry<CCycTimer>(),
        DiagramClassEntry<CDelay>(),
        DiagramClassEntry<CDiff>(),
        DiagramClassEntry<CDtf>(),
        DiagramClassEntry<CInteg>(),
        DiagramClassEntry<CIoAi>(),
        DiagramClassEntry<CIoAm>(),
        DiagramClassEntry<CIoAo>(),
        DiagramClassEntry<CIoDi>(),
        DiagramClassEntry<CIoDm>(),
        DiagramClassEntry<CIoDo>(),
        DiagramClassEntry<CIoInput>(),
        DiagramClassEntry<CIoNetAi>(),
        DiagramClassEntry<CIoNetAo>(),
        DiagramClassEntry<CIoNetDi>(),
        DiagramClassEntry<CIoNetDo>(),
        DiagramClassEntry<CIoOutput>(),
        DiagramClassEntry<CIoPageDi>(),
        DiagramClassEntry<CIoPageDo>(),
        DiagramClassEntry<CIoReturnAI>(),
        DiagramClassEntry<CIoReturnAO>(),
        DiagramClassEntry<CIoReturnInput>(),
        DiagramClassEntry<CIoReturnOutput>(),
        DiagramClassEntry<CIoTm>(),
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
        DiagramClassEntry<CMathAbs>(),
        DiagramClassEntry<CMathAdd>(),
        DiagramClassEntry<CMathAsin>(),
        DiagramClassEntry<CMathDiv>(),
        DiagramClassEntry<CMathExp>(),
        DiagramClassEntry<CMathMaths>(),
        DiagramClassEntry<CMathMult>(),
        DiagramClassEntry<CMathNl>(),
        DiagramClassEntry<CMathPower>(),
        DiagramClassEntry<CMathSin>(),
        DiagramClassEntry<CMathSqrt>(),
        DiagramClassEntry<CMathSub>(),
        DiagramClassEntry<CNonLinearityDead>(),
        DiagramClassEntry<CNonLinearityGearbl>(),
        DiagramClassEntry<CNonLinearityHyloop>(),
        DiagramClassEntry<CNonLinearityLine>(),
        DiagramClassEntry<CNonLinearityMagamp>(),
        DiagramClassEntry<CNonLinearityRange>(),
        DiagramClassEntry<CNonLinearityRangeAlm>(),
        DiagramClassEntry<CNonLinearityRatio>(),
        DiagramClassEntry<CNonLinearityRatioAlm>(),
        DiagramClassEntry<CNonLinearitySwitch>(),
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
    // The span takes its length from the array type, so it covers exactly the entries listed
    // above.
    return classes;
}
} // namespace

// Joins the core table and the analog table into one contiguous list, core classes first. The list
// is built on the first call and is not changed afterwards, so spans handed out earlier remain
// valid and later calls cost no copying. Nothing here filters duplicates: a class should stand in
// one of the two tables, not in both.
std::span<const DiagramClass> BlockClasses()
{
    // Initialised once even if several threads make the first call together; the others wait for
    // the lambda to finish. If building the vector throws, the static stays uninitialised and the
    // next call tries again. Code run from the lambda must not call BlockClasses itself, since
    // re-entering the initialisation of a static is undefined.
    static const std::vector<DiagramClass> all = [] {
        std::vector<DiagramClass> v;
        // The braces copy two spans, not the tables; the entries themselves are copied by the
        // insert. Appending at the end keeps the order within a family. With 3 core and 2 analog
        // entries, for example, indexes 0 to 2 would be core and 3 to 4 analog. A further family
        // is added by naming its function in this list.
        for (auto family : {CoreClasses(), AnalogBlockClasses()})
            v.insert(v.end(), family.begin(), family.end());
        return v;
    }();
    // A view of the static vector. It would dangle if the vector were an ordinary local.
    return all;
}

// Hands the joined list to AddDiagramClasses. It may be called from several places, such as the
// program's start and the set-up of a test, because calls after the first successful one do
// nothing.
void RegisterBlockClasses()
{
    static std::once_flag once;
    // A second thread arriving during the registration waits until it is complete, so on return
    // the classes have been handed over, whichever thread did it. An exception leaves the flag
    // unset and reaches the caller; a later call then runs the registration again from the start.
    std::call_once(once, [] { AddDiagramClasses(BlockClasses()); });
}

} // namespace dcs::diagram
