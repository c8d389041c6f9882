// Run control and block monitoring: ACC (nothing), DRV (run or freeze), STR and STP (watch
// count of a diagram page).
#include "controller/commands/command_groups.h"

#include <string>

namespace dcs::controller {

namespace {

void ignoredPage(CommandContext& c, const char* code, std::int32_t page)
{
    c.log.message(std::string(code) + " of page " + std::to_string(page) + " ignored: pages are 1.." +
                  std::to_string(PageMonitorCounts::kPages));
}

} // namespace

void registerRunCommands(CommandTable& table)
{
    table.add<protocol::ACC>([](CommandContext&, const protocol::ACC&) {});
    // DRV: mode 1 runs the blocks, any other value freezes them.
    table.add<protocol::DRV>([](CommandContext& c, const protocol::DRV& d) { c.flags.run = d.mode == 1 ? 1 : 0; });
    // Pages outside 1..500 have no counter: the command is ignored with a log line.
    table.add<protocol::STR>([](CommandContext& c, const protocol::STR& s) {
        if (!PageMonitorCounts::validPage(s.page))
            return ignoredPage(c, "STR", s.page);
        c.tables.pages.raise(s.page);
    });
    table.add<protocol::STP>([](CommandContext& c, const protocol::STP& s) {
        if (!PageMonitorCounts::validPage(s.page))
            return ignoredPage(c, "STP", s.page);
        c.tables.pages.lower(s.page);
    });
}

} // namespace dcs::controller
