// Cuts the byte stream of one command connection into whole frames by their length field
// (protocol::frameLength), however the stream is split into received chunks.
#pragma once

#include "platform/bytes/bytes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace dcs::controller {

class FrameAssembler {
public:
    // Appends a received chunk and returns the frames it completes, in order. After a length
    // the command port does not take (outside 11..10000) the stream is out of step for good:
    // `failed()` turns true, `error()` says why, and nothing more is returned.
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
