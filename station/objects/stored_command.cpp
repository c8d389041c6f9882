// The stored command's decoding.
#include "station/objects/stored_command.h"

#include "protocol/command_frame.h"

namespace dcs::station {

std::optional<StoredCommand> ReadStoredCommand(const graphics::CommandMembers& command)
{
    // The whole frame must decode before anything is taken from it. The header is then decoded
    // separately, as it supplies the letters and the station.
    const ByteView frame = command.CommandFrame();
    const auto decoded = protocol::decodeCommandFrame(frame);
    if (!decoded)
        return std::nullopt;
    const auto header = protocol::decodeFrameHeader(frame);
    if (!header)
        return std::nullopt;
    StoredCommand c;
    c.letters = std::string(header->code);
    c.station = header->station;
    // The block type is the first byte after the header. A frame that ends with its header keeps
    // the default 0.
    if (frame.size() > protocol::kFrameHeaderSize)
        c.blockType = frame[protocol::kFrameHeaderSize];
    // Only these two commands carry a step and a rate. For any other, hasAmounts stays false,
    // which tells a missing amount from a real 0.
    if (const auto* mao = std::get_if<protocol::MAO>(&decoded->command)) {
        c.hasAmounts = true;
        c.amplitude = mao->step;
        c.speed = mao->rate;
    } else if (const auto* dao = std::get_if<protocol::DAO>(&decoded->command)) {
        c.hasAmounts = true;
        c.amplitude = dao->step;
        c.speed = dao->rate;
    }
    return c;
}

} // namespace dcs::station
