// The class list of the I/O and connector blocks.
#include "diagram/blocks/io/io_classes.h"

#include "diagram/blocks/io/io_ai.h"
#include "diagram/blocks/io/io_am.h"
#include "diagram/blocks/io/io_ao.h"
#include "diagram/blocks/io/io_di.h"
#include "diagram/blocks/io/io_dm.h"
#include "diagram/blocks/io/io_do.h"
#include "diagram/blocks/io/io_input.h"
#include "diagram/blocks/io/io_net_ai.h"
#include "diagram/blocks/io/io_net_ao.h"
#include "diagram/blocks/io/io_net_di.h"
#include "diagram/blocks/io/io_net_do.h"
#include "diagram/blocks/io/io_output.h"
#include "diagram/blocks/io/io_page_di.h"
#include "diagram/blocks/io/io_page_do.h"
#include "diagram/blocks/io/io_return_ai.h"
#include "diagram/blocks/io/io_return_ao.h"
#include "diagram/blocks/io/io_return_input.h"
#include "diagram/blocks/io/io_return_output.h"
#include "diagram/blocks/io/io_tm.h"

namespace dcs::diagram {

// Hands out a view of one shared table, each entry made by DiagramClassEntry from the class type
// alone. A further block class of this group needs its header included above and an entry here;
// the span takes its length from the array, so no count has to be kept in step.
std::span<const DiagramClass> IoBlockClasses()
{
    // Static, because the returned span only points at the array: an automatic array would be gone
    // before the caller could read it.
    static const DiagramClass classes[] = {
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
    };
    return classes;
}

} // namespace dcs::diagram
