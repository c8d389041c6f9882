// Run control and block monitoring: ACC (nothing), DRV (run or freeze), STR and STP (watch
// count of a diagram page).
#include "controller/commands/command_groups.h"

namespace dcs::controller {

void registerRunCommands(CommandTable& table)
{
    table.add<protocol::ACC>([](CommandContext&, const protocol::ACC&) {});
    // DRV: mode 1 runs the blocks, any other value freezes them.
    table.add<protocol::DRV>([](CommandContext& c, const protocol::DRV& d) { c.flags.run = d.mode == 1 ? 1 : 0; });
    // Pages outside 1..500 have no counter and are ignored.
    table.add<protocol::STR>([](CommandContext& c, const protocol::STR& s) { c.tables.pages.raise(s.page); });
    table.add<protocol::STP>([](CommandContext& c, const protocol::STP& s) { c.tables.pages.lower(s.page); });
}

} // namespace dcs::controller
