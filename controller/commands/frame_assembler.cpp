#include "controller/commands/frame_assembler.h"

#include "controller/commands/command_frame.h"

namespace dcs::controller {

std::vector<Bytes> FrameAssembler::add(ByteView chunk)
{
    std::vector<Bytes> frames;
    if (failed())
        return frames;
    m_buffer.insert(m_buffer.end(), chunk.begin(), chunk.end());
    std::size_t at = 0;
    while (m_buffer.size() - at >= 4) {
        const std::int32_t length = loadLE<std::int32_t>(m_buffer.data() + at);
        if (length < static_cast<std::int32_t>(kFrameHeaderSize) || static_cast<std::size_t>(length) > kMaxFrameLength) {
            m_error = "frame length " + std::to_string(length) + " outside " + std::to_string(kFrameHeaderSize) +
                      ".." + std::to_string(kMaxFrameLength);
            m_buffer.clear();
            return frames;
        }
        if (m_buffer.size() - at < static_cast<std::size_t>(length))
            break;
        frames.emplace_back(m_buffer.begin() + static_cast<std::ptrdiff_t>(at),
                            m_buffer.begin() + static_cast<std::ptrdiff_t>(at) + length);
        at += static_cast<std::size_t>(length);
    }
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(at));
    return frames;
}

} // namespace dcs::controller
