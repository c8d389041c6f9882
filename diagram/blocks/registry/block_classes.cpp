// Every block class of every family, and their registration with the diagram's class set.
#include "diagram/blocks/registry/block_classes.h"

#include "diagram/blocks/analog/analog_classes.h"
#include "diagram/blocks/control/control_classes.h"
#include "diagram/blocks/io/io_classes.h"
#include "diagram/blocks/logic/logic_classes.h"
#include "diagram/blocks/math/math_classes.h"
#include "diagram/blocks/sources/source_classes.h"

#include <mutex>
#include <vector>

namespace dcs::diagram {

std::span<const DiagramClass> BlockClasses()
{
    // Joined on the first call and unchanged afterwards, so the returned span stays valid for
    // later callers.
    static const std::vector<DiagramClass> all = [] {
        std::vector<DiagramClass> v;
        // The families are appended in this order, each keeping its own order.
        for (auto family : {AnalogBlockClasses(), ControlBlockClasses(), IoBlockClasses(), LogicBlockClasses(),
                            MathBlockClasses(), SourceBlockClasses()})
            v.insert(v.end(), family.begin(), family.end());
        return v;
    }();
    return all;
}

void RegisterBlockClasses()
{
    static std::once_flag once;
    // If the registration throws, the flag stays unset and the next call tries again. Simultaneous
    // callers wait until it has finished.
    std::call_once(once, [] { AddDiagramClasses(BlockClasses()); });
}

} // namespace dcs::diagram
