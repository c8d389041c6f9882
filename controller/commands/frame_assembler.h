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
    // Appends a received chunk and returns the frames it completes, in order. Zero bytes after a
    // whole frame are padding up to the end of the connection (the simulator link sends ten after
    // each instructor command): they are taken and dropped. After a length the command port does
    // not take (outside 11..10000), a byte other than zero after padding, or padding longer than a
    // frame can be, the stream is out of step for good: `failed()` turns true, `error()` says why,
    // and nothing more is returned.
    std::vector<Bytes> add(ByteView chunk);

    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }
    // Bytes of an unfinished frame; zero bytes after a whole frame are padding, not a frame.
    std::size_t buffered() const;

private:
    void fail(std::string error);

    Bytes m_buffer;
    std::string m_error;
    bool m_afterFrame = false;  // a whole frame came
    std::size_t m_padding = 0; // zero bytes taken as padding after it
};

} // namespace dcs::controller
