// Run control and block monitoring: ACC (nothing), DRV (run or freeze), STR and STP (watch
// count of a diagram page).
#include "controller/commands/command_groups.h"

namespace dcs::controller {

void registerRunCommands(CommandTable& table)
{
    table.add("ACC", kFrameHeaderSize, [](CommandContext&, const CommandFrame&) {});
    // DRV: mode 1 runs the blocks, any other value freezes them.
    table.add("DRV", 15, [](CommandContext& c, const CommandFrame& f) { c.flags.run = f.i32(11) == 1 ? 1 : 0; });
    // Pages outside 1..500 have no counter and are ignored.
    table.add("STR", 15, [](CommandContext& c, const CommandFrame& f) { c.tables.pages.raise(f.i32(11)); });
    table.add("STP", 15, [](CommandContext& c, const CommandFrame& f) { c.tables.pages.lower(f.i32(11)); });
}

} // namespace dcs::controller
