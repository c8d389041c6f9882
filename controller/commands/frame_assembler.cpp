// Cutting a command connection's stream into frames.
#include "controller/commands/frame_assembler.h"

#include "protocol/command_frame.h"

#include <string>

namespace dcs::controller {

std::vector<Bytes> FrameAssembler::add(ByteView chunk)
{
    std::vector<Bytes> frames;
    if (failed())
        return frames;
    m_buffer.insert(m_buffer.end(), chunk.begin(), chunk.end());
    std::size_t at = 0;
    while (true) {
        const auto length = protocol::frameLength(ByteView(m_buffer).subspan(at));
        if (!length) {
            if (length.error().kind == protocol::DecodeErrorKind::Truncated)
                break; // the length field is not all there yet
            // The refused value, for the log line: the frame's first four bytes.
            m_error = "frame length " + std::to_string(loadLE<std::int32_t>(m_buffer.data() + at)) + " outside " +
                      std::to_string(protocol::kFrameHeaderSize) + ".." + std::to_string(protocol::kMaxFrameLength);
            m_buffer.clear();
            return frames;
        }
        if (m_buffer.size() - at < *length)
            break;
        const auto begin = m_buffer.begin() + static_cast<std::ptrdiff_t>(at);
        frames.emplace_back(begin, begin + static_cast<std::ptrdiff_t>(*length));
        at += *length;
    }
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(at));
    return frames;
}

} // namespace dcs::controller
