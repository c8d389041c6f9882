// The command processor: decoding, station check and dispatch of the queued frames.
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
        const auto header = protocol::decodeFrameHeader(q.bytes);
        if (!header) {
            context.log.message("command frame of " + std::to_string(q.bytes.size()) +
                                " bytes dropped: " + header.error().message());
            stopped.insert(q.connection);
            continue;
        }
        if (header->station != station) {
            context.log.message("command " + escapeBytes(header->code) + " for station " +
                                std::to_string(header->station) + " dropped with the rest of its batch");
            stopped.insert(q.connection);
            continue;
        }
        executeFrame(context, *header, q.bytes);
    }
}

void CommandProcessor::executeStream(CommandContext& context, ByteView frames) const
{
    std::vector<QueuedFrame> batch;
    std::size_t at = 0;
    while (at < frames.size()) {
        const auto length = protocol::frameLength(frames.subspan(at));
        if (!length || *length > frames.size() - at)
            break;
        const auto bytes = frames.subspan(at, *length);
        batch.push_back({Bytes(bytes.begin(), bytes.end()), 0});
        at += *length;
    }
    if (at < frames.size())
        context.log.message("incomplete command frame of " + std::to_string(frames.size() - at) + " bytes dropped");
    execute(context, batch);
}

void CommandProcessor::executeFrame(CommandContext& context, const protocol::FrameHeader& header, ByteView frame) const
{
    const auto decoded = protocol::decodeCommandFrame(frame);
    if (!decoded) {
        if (decoded.error().kind == protocol::DecodeErrorKind::UnknownCode)
            return; // not a command of the controller
        context.log.message("command " + escapeBytes(header.code) + " of " + std::to_string(frame.size()) +
                            " bytes dropped: " + decoded.error().message());
        return;
    }
    const CommandHandler* handler = m_table.find(protocol::commandCode(decoded->command));
    if (!handler)
        return;
    try {
        (*handler)(context, decoded->command);
    } catch (const std::exception& e) {
        context.log.message("command " + escapeBytes(header.code) + " stopped: " + e.what());
    }
}

} // namespace dcs::controller
