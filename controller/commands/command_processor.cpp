/*
 * Runs command frames against the controller's tables. executeStream cuts a buffer into a batch
 * and hands it to execute, which checks each frame's size and station before executeFrame looks up
 * its handler and calls it. Nothing is remembered between batches, so a connection stopped in one
 * batch starts afresh in the next.
 */
#include "controller/commands/command_processor.h"

#include "controller/commands/command_groups.h"
#include "platform/log/log.h"

#include <set>
#include <stdexcept>
#include <string>

namespace dcs::controller {

CommandTable standardCommandTable()
{
    CommandTable t;
    registerRunCommands(t);
    registerWriteBackCommands(t);
    registerPointCommands(t);
    registerOperatorCommands(t);
    registerDeviceCommands(t);
    registerStateFileCommands(t);
    return t;
}

CommandProcessor::CommandProcessor(CommandTable table) : m_table(std::move(table)) {}

void CommandProcessor::execute(CommandContext& context, const std::vector<QueuedFrame>& batch) const
{
    const std::int32_t station = context.tables.settings.stationNumber;
    std::set<std::uint32_t> stopped; // connections whose rest of the batch is dropped
    for (const QueuedFrame& q : batch) {
        if (stopped.contains(q.connection))
            continue;
        // Checked first because the CommandFrame constructor throws below 11 bytes, and that would
        // leave the loop and lose the other connections' frames.
        if (q.bytes.size() < kFrameHeaderSize) {
            context.log.message("command frame of " + std::to_string(q.bytes.size()) + " bytes dropped");
            stopped.insert(q.connection);
            continue;
        }
        const CommandFrame frame(q.bytes, q.connection);
        if (frame.station() != station) {
            context.log.message("command " + std::string(frame.code()) + " for station " +
                                std::to_string(frame.station()) + " dropped with the rest of its batch");
            stopped.insert(q.connection);
            continue;
        }
        executeFrame(context, frame);
    }
}

void CommandProcessor::executeStream(CommandContext& context, ByteView frames) const
{
    std::vector<QueuedFrame> batch;
    std::size_t at = 0;
    while (frames.size() - at >= 4) {
        const std::int32_t length = loadLE<std::int32_t>(frames.data() + at);
        // A length that is zero, negative or beyond the buffer ends the cutting, since the start
        // of the next frame is then unknown. With 30 bytes whose prefixes read 11 and 25, the
        // first frame is cut and the other 19 bytes are logged as incomplete.
        if (length < 1 || static_cast<std::size_t>(length) > frames.size() - at)
            break;
        const auto bytes = frames.subspan(at, static_cast<std::size_t>(length));
        batch.push_back({Bytes(bytes.begin(), bytes.end()), 0});
        at += static_cast<std::size_t>(length);
    }
    if (at < frames.size())
        context.log.message("incomplete command frame of " + std::to_string(frames.size() - at) + " bytes dropped");
    execute(context, batch);
}

void CommandProcessor::executeFrame(CommandContext& context, const CommandFrame& frame) const
{
    const CommandTable::Entry* entry = m_table.find(frame.code());
    if (!entry)
        return; // not a command of the controller
    // Unlike a wrong station, this costs only the one frame: later frames of the connection still
    // run.
    if (frame.size() < entry->minLength) {
        context.log.message("command " + std::string(frame.code()) + " of " + std::to_string(frame.size()) +
                            " bytes dropped: its fields need " + std::to_string(entry->minLength));
        return;
    }
    try {
        // Changes made before a handler throws are not rolled back here.
        entry->handler(context, frame);
    } catch (const std::exception& e) {
        context.log.message("command " + std::string(frame.code()) + " stopped: " + e.what());
    }
}

} // namespace dcs::controller
