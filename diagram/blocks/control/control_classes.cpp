// The class list of the operator control blocks.
#include "diagram/blocks/control/control_classes.h"

#include "diagram/blocks/control/control_anms.h"
#include "diagram/blocks/control/control_anms_ex.h"
#include "diagram/blocks/control/control_d_setpoint.h"
#include "diagram/blocks/control/control_device.h"
#include "diagram/blocks/control/control_device_ex.h"
#include "diagram/blocks/control/control_dgms.h"
#include "diagram/blocks/control/control_edevice.h"
#include "diagram/blocks/control/control_setpoint.h"
#include "diagram/blocks/control/control_step.h"

namespace dcs::diagram {

// Hands out a view over one table built on the first call and kept for the rest of the program, so
// the span stays usable after the return and each call yields the same entries.
std::span<const DiagramClass> ControlBlockClasses()
{
    // The array has to be static, because a span owns nothing and would dangle over a local one. A
    // new block class needs its own entry here.
    static const DiagramClass classes[] = {
        DiagramClassEntry<CControlAnms>(),
        DiagramClassEntry<CControlAnmsEx>(),
        DiagramClassEntry<CControlDSetpoint>(),
        DiagramClassEntry<CControlDevice>(),
        DiagramClassEntry<CControlDeviceEx>(),
        DiagramClassEntry<CControlDgms>(),
        DiagramClassEntry<CControlEdevice>(),
        DiagramClassEntry<CControlSetpoint>(),
        DiagramClassEntry<CControlStep>(),
    };
    return classes;
}

} // namespace dcs::diagram
