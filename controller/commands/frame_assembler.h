// Cuts the byte stream of one command connection into whole frames by their length prefix,
// however the stream is split into received chunks.
#pragma once

#include "platform/bytes/bytes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace dcs::controller {

// Longest frame accepted: what the command queue can hold at once.
inline constexpr std::size_t kMaxFrameLength = 10000;

class FrameAssembler {
public:
    // Appends a received chunk and returns the frames it completes, in order. After a length
    // outside kFrameHeaderSize..kMaxFrameLength the stream is out of step for good: `failed()`
    // turns true, `error()` says why, and nothing more is returned.
    std::vector<Bytes> add(ByteView chunk);

    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }
    // Bytes of an unfinished frame.
    std::size_t buffered() const { return m_buffer.size(); }

private:
    Bytes m_buffer;
    std::string m_error;
};

} // namespace dcs::controller
