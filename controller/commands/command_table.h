// The command processor's dispatch table: command code -> handler. Each group of commands lives
// in its own file and puts its handlers in through its registration function (command_groups.h);
// the processor decodes a frame (protocol/command_frame.h) and checks its station before the
// handler of its code runs, so a handler gets the decoded fields of its own code.
#pragma once

#include "controller/tables/controller_state.h"
#include "platform/log/log.h"
#include "protocol/command_frame.h"

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <utility>
#include <variant>

namespace dcs::controller {

class Controller;
class ReplyChannel;

// What a command runs against. The processor runs on the scan thread with the controller lock
// held, so handlers change the tables directly.
struct CommandContext {
    ControllerTables& tables;
    ControllerFlags& flags;
    Log& log;
    // Trace lines of the commands ("HOLD!!\n"): standard output in the process.
    std::ostream& trace;
    // Where outcomes for the simulator host go; null when there is no reply channel.
    ReplyChannel* replies = nullptr;
    // The running controller (worker threads, the lock); null when commands run on bare tables.
    Controller* controller = nullptr;
    // Word 1 of the station status words: 0 until the first scan has ended, then 1.
    std::int32_t stationStatusWord1 = 1;
};

using CommandHandler = std::function<void(CommandContext&, const protocol::Command&)>;

class CommandTable {
public:
    // Puts in the handler of command C (a type of protocol/commands.h), called as
    // handler(context, command); a later call for the same code replaces it.
    template <class C, class F>
    void add(F handler)
    {
        m_handlers[static_cast<std::size_t>(C::kCode)] = [h = std::move(handler)](CommandContext& c,
                                                                                 const protocol::Command& command) {
            h(c, std::get<C>(command));
        };
    }
    // The handler of a code, or null for a code nobody registered.
    const CommandHandler* find(protocol::CommandCode code) const
    {
        const CommandHandler& h = m_handlers[static_cast<std::size_t>(code)];
        return h ? &h : nullptr;
    }

private:
    std::array<CommandHandler, std::variant_size_v<protocol::Command>> m_handlers;
};

} // namespace dcs::controller
