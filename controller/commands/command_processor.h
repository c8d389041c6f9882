// The command processor: the first step of every scan. It takes the batch of frames queued since
// the previous scan and executes them in order through the dispatch table.
//
// Per frame: a frame for another station is dropped with a log line, and so is every later frame
// of the same connection in this batch; a frame shorter than its command's fixed fields is
// dropped with a log line; an unknown code is ignored; a handler that meets a field it cannot
// read is stopped with a log line. Frames of other connections go on in every case.
#pragma once

#include "controller/commands/command_queue.h"
#include "controller/commands/command_table.h"

#include <vector>

namespace dcs::controller {

class CommandProcessor {
public:
    explicit CommandProcessor(CommandTable table);

    // Executes one batch; the caller holds the controller lock.
    void execute(CommandContext& context, const std::vector<QueuedFrame>& batch) const;
    // Executes the frames of one buffer as they follow each other (length prefixes), as one
    // connection's batch; an incomplete frame at the end is dropped with a log line.
    void executeStream(CommandContext& context, ByteView frames) const;

    const CommandTable& table() const { return m_table; }

private:
    void executeFrame(CommandContext& context, const CommandFrame& frame) const;

    CommandTable m_table;
};

} // namespace dcs::controller
