// Encoding of the simulator links' request frame.
#include "protocol/request_frame.h"

#include "protocol/wire.h"

#include <stdexcept>

namespace dcs::protocol {

// Appends one request frame: its own size, the three code bytes, then three int32 values, 4 + 3 +
// 12 = 19 bytes. The code is checked first, so a refusal leaves out unchanged.
void encodeRequestFrame(Bytes& out, const RequestFrame& frame)
{
    if (frame.code.size() != 3)
        throw std::invalid_argument("a request frame's code has three letters");
    wire::append<std::int32_t>(out, static_cast<std::int32_t>(kRequestFrameSize));
    for (const char c : frame.code)
        out.push_back(static_cast<std::uint8_t>(c));
    wire::append<std::int32_t>(out, frame.station);
    wire::append<std::int32_t>(out, frame.first);
    wire::append<std::int32_t>(out, frame.second);
}

} // namespace dcs::protocol
