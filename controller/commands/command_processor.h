// The command processor: the first step of every scan. It takes the batch of frames queued since
// the previous scan, decodes each through the shared codec (protocol/command_frame.h) and executes
// it in order through the dispatch table.
//
// Per frame: a frame whose header cannot be read, or a frame for another station, is dropped with
// a log line, and so is every later frame of the same connection in this batch; a frame that the
// codec refuses (fields beyond its end, an ACK record count below 0 or beyond the frame, an MDC
// point kind outside 0..8) is dropped with a log line; an unknown code is ignored; a handler that
// fails is stopped with a log line. Frames of other connections go on in every case. Bytes of a
// frame that reach a log line are escaped (escapeBytes).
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
    // Executes the frames of one buffer as they follow each other (length fields), as one
    // connection's batch; an incomplete frame at the end is dropped with a log line.
    void executeStream(CommandContext& context, ByteView frames) const;

    const CommandTable& table() const { return m_table; }

private:
    void executeFrame(CommandContext& context, const protocol::FrameHeader& header, ByteView frame) const;

    CommandTable m_table;
};

} // namespace dcs::controller
