// The command processor's dispatch table: three-letter code -> handler. Each group of commands
// lives in its own file and puts its handlers in through its registration function
// (command_groups.h); the processor checks a frame's station and length before the handler runs.
#pragma once

#include "controller/commands/command_frame.h"
#include "controller/tables/controller_state.h"
#include "platform/log/log.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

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

using CommandHandler = std::function<void(CommandContext&, const CommandFrame&)>;

class CommandTable {
public:
    struct Entry {
        // Frames shorter than this are dropped with a log line; the handler checks what depends
        // on the frame's own fields (a payload's kind, a record count).
        std::size_t minLength = kFrameHeaderSize;
        CommandHandler handler;
    };

    // Puts in the handler of `code` (three letters); a later call for the same code replaces it.
    void add(std::string_view code, std::size_t minLength, CommandHandler handler);
    // The entry of a code, or null for a code nobody registered.
    const Entry* find(std::string_view code) const;
    std::size_t size() const { return m_entries.size(); }

private:
    std::map<std::string, Entry, std::less<>> m_entries;
};

} // namespace dcs::controller
