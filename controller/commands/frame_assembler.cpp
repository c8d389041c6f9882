// Cutting a command connection's stream into frames.
#include "controller/commands/frame_assembler.h"

#include "protocol/command_frame.h"

#include <algorithm>
#include <string>

namespace dcs::controller {

namespace {

bool zero(std::uint8_t b) { return b == 0; }

std::string lengthOutside(std::int32_t length)
{
    return "frame length " + std::to_string(length) + " outside " + std::to_string(protocol::kFrameHeaderSize) +
           ".." + std::to_string(protocol::kMaxFrameLength);
}

} // namespace

void FrameAssembler::fail(std::string error)
{
    m_error = std::move(error);
    m_buffer.clear();
}

std::size_t FrameAssembler::buffered() const
{
    return m_afterFrame && std::ranges::all_of(m_buffer, zero) ? 0 : m_buffer.size();
}

std::vector<Bytes> FrameAssembler::add(ByteView chunk)
{
    std::vector<Bytes> frames;
    if (failed())
        return frames;
    if (m_padding > 0) {
        // Padding runs to the end of the connection: nothing of it is kept.
        if (!std::ranges::all_of(chunk, zero)) {
            fail(lengthOutside(0)); // the zero length that began it was no padding
        } else if ((m_padding += chunk.size()) > protocol::kMaxFrameLength) {
            fail("more than " + std::to_string(protocol::kMaxFrameLength) + " zero bytes after a frame");
        }
        return frames;
    }
    m_buffer.insert(m_buffer.end(), chunk.begin(), chunk.end());
    std::size_t at = 0;
    while (true) {
        const ByteView rest = ByteView(m_buffer).subspan(at);
        const auto length = protocol::frameLength(rest);
        if (!length) {
            if (length.error().kind == protocol::DecodeErrorKind::Truncated)
                break; // the length field is not all there yet
            // The refused value, for the log line: the frame's first four bytes.
            const auto refused = loadLE<std::int32_t>(rest.data());
            if (refused == 0 && m_afterFrame) {
                const Bytes after(rest.begin() + 4, rest.end()); // must be padding too
                m_buffer.clear();
                m_padding = 4;
                add(after);
                return frames;
            }
            fail(lengthOutside(refused));
            return frames;
        }
        if (rest.size() < *length)
            break;
        frames.emplace_back(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(*length));
        m_afterFrame = true;
        at += *length;
    }
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(at));
    return frames;
}

} // namespace dcs::controller
