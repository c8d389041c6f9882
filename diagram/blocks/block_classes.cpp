// Every class a diagram file may hold, with its constructor from a rectangle.
#include "diagram/diagram_classes.h"

#include "diagram/blocks/analog/analog_classes.h"

#include "diagram/qv_line.h"
#include "diagram/qv_rect.h"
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

#include <vector>

namespace dcs::diagram {

namespace {
template <class T>
constexpr DiagramClass entry()
{
    return DiagramClassEntry<T>();
}
} // namespace

namespace {
std::span<const DiagramClass> CoreClasses()
{
    static const DiagramClass classes[] = {
        entry<CQvObj>(),
        entry<CQvRect>(),
        entry<CQvLine>(),
        entry<CChoiceDg2of3>(),
        entry<CChoiceDisel>(),
        entry<CChoiceDosel>(),
        entry<CChoiceHi>(),
        entry<CChoiceLow>(),
        entry<CChoiceMax>(),
        entry<CChoiceMed>(),
        entry<CChoiceMin>(),
        entry<CControl2IB>(),
        entry<CControlAnms>(),
        entry<CControlAnmsEx>(),
        entry<CControlDSetpoint>(),
        entry<CControlDevice>(),
        entry<CControlDeviceEx>(),
        entry<CControlDgms>(),
        entry<CControlEdevice>(),
        entry<CControlSetpoint>(),
        entry<CControlStep>(),
        entry<CCycTimer>(),
        entry<CDelay>(),
        entry<CDiff>(),
        entry<CDtf>(),
        entry<CInteg>(),
        entry<CIoAi>(),
        entry<CIoAm>(),
        entry<CIoAo>(),
        entry<CIoDi>(),
        entry<CIoDm>(),
        entry<CIoDo>(),
        entry<CIoInput>(),
        entry<CIoNetAi>(),
        entry<CIoNetAo>(),
        entry<CIoNetDi>(),
        entry<CIoNetDo>(),
        entry<CIoOutput>(),
        entry<CIoPageDi>(),
        entry<CIoPageDo>(),
        entry<CIoReturnAI>(),
        entry<CIoReturnAO>(),
        entry<CIoReturnInput>(),
        entry<CIoReturnOutput>(),
        entry<CIoTm>(),
        entry<CLinearityDgsum>(),
        entry<CLogicAlm>(),
        entry<CLogicAnd>(),
        entry<CLogicComp>(),
        entry<CLogicCount>(),
        entry<CLogicDpqc>(),
        entry<CLogicDtrig>(),
        entry<CLogicNot>(),
        entry<CLogicOr>(),
        entry<CLogicRstrig>(),
        entry<CLogicSign>(),
        entry<CLogicXor>(),
        entry<CMathAbs>(),
        entry<CMathAdd>(),
        entry<CMathAsin>(),
        entry<CMathDiv>(),
        entry<CMathExp>(),
        entry<CMathMaths>(),
        entry<CMathMult>(),
        entry<CMathNl>(),
        entry<CMathPower>(),
        entry<CMathSin>(),
        entry<CMathSqrt>(),
        entry<CMathSub>(),
        entry<CNonLinearityDead>(),
        entry<CNonLinearityGearbl>(),
        entry<CNonLinearityHyloop>(),
        entry<CNonLinearityLine>(),
        entry<CNonLinearityMagamp>(),
        entry<CNonLinearityRange>(),
        entry<CNonLinearityRangeAlm>(),
        entry<CNonLinearityRatio>(),
        entry<CNonLinearityRatioAlm>(),
        entry<CNonLinearitySwitch>(),
        entry<CSourceHackle>(),
        entry<CSourceRamp>(),
        entry<CSourceRandom>(),
        entry<CSourceRect>(),
        entry<CSourceRefract>(),
        entry<CSourceSin>(),
        entry<CSourceSqueware>(),
        entry<CSourceStep>(),
        entry<CText>(),
        entry<CTimeCond>(),
        entry<CTimeDelayOff>(),
        entry<CTimeDelayOn>(),
        entry<CTimeMath>(),
        entry<CTimePcm>(),
        entry<CTimePulse>(),
        entry<CTimeSysCur>(),
        entry<CTimeSysCurSec>(),
        entry<CTimeTotal>(),
        entry<CTimer>(),
        entry<CTimerEx>(),
    };
    return classes;
}
} // namespace

std::span<const DiagramClass> DiagramClasses()
{
    static const std::vector<DiagramClass> all = [] {
        std::vector<DiagramClass> v;
        for (auto family : {CoreClasses(), AnalogBlockClasses()})
            v.insert(v.end(), family.begin(), family.end());
        return v;
    }();
    return all;
}

} // namespace dcs::diagram
