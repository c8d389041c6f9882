// Initial-condition and snapshot commands: IRW and SNP save or load a state file in a worker
// thread (their senses of "save" are opposite: IRW 1 saves, SNP 0 saves); DSN and DIN delete this
// station's snapshot or initial-condition files, reporting each file that cannot be deleted.
#include "controller/commands/command_groups.h"
#include "controller/runtime/controller.h"
#include "platform/log/log.h"
#include "controller/commands/reply_channel.h"
#include "controller/state/state_file_service.h"

namespace dcs::controller {

namespace {

constexpr std::size_t kSelectorAt = 11;
constexpr std::size_t kDirectionAt = 11;
constexpr std::size_t kStateNumberAt = 15;

// The state-file threads of a running controller; nothing when the commands run on bare tables.
std::optional<StateFileHost> hostOf(CommandContext& c)
{
    Controller* controller = c.controller;
    if (!controller) {
        c.log.message("state-file command without a running controller ignored");
        return std::nullopt;
    }
    ReplyChannel* replies = c.replies;
    return StateFileHost{
        c.tables,
        c.flags,
        controller->lock(),
        [replies](const std::vector<std::string>& lines) {
            if (replies)
                replies->send(lines);
        },
        [controller](std::function<void()> body) {
            if (!controller->stopping()) // an ending controller joins no new thread
                controller->startWorker(std::move(body));
        },
        [controller] { return controller->stopping(); },
        stateFileOptionsFromEnvironment(),
    };
}

void deleteFiles(CommandContext& c, const CommandFrame& f, StateKind kind)
{
    for (const auto& file : deleteStateFiles(c.tables.settings, kind, f.i32(kSelectorAt))) {
        if (c.replies)
            c.replies->send({"BEGIN", "删除" + file.string() + "出错!", "END"});
    }
}

} // namespace

void registerStateFileCommands(CommandTable& table)
{
    table.add("DSN", kSelectorAt + 4,
              [](CommandContext& c, const CommandFrame& f) { deleteFiles(c, f, StateKind::Snapshot); });
    table.add("DIN", kSelectorAt + 4,
              [](CommandContext& c, const CommandFrame& f) { deleteFiles(c, f, StateKind::InitialCondition); });
    table.add("IRW", kStateNumberAt + 4, [](CommandContext& c, const CommandFrame& f) {
        if (const auto host = hostOf(c)) {
            if (f.i32(kDirectionAt) == 1)
                saveState(*host, 'i', f.i32(kStateNumberAt));
            else
                loadState(*host, 'i', f.i32(kStateNumberAt));
        }
    });
    table.add("SNP", kStateNumberAt + 4, [](CommandContext& c, const CommandFrame& f) {
        if (const auto host = hostOf(c)) {
            if (f.i32(kDirectionAt) == 0)
                saveState(*host, 's', f.i32(kStateNumberAt));
            else
                loadState(*host, 's', f.i32(kStateNumberAt));
        }
    });
}

} // namespace dcs::controller
