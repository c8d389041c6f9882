// The controller status datagram (`ControllerStatusPacket`, UDP `ControllerStatusPort` 3333),
// 20 bytes, little-endian: 0 u16 2131, 2 u16 length 20, 4 int32 station, then five u16 flags
// (1 set, 0 clear): 8 run, 10 snapshot saving, 12 snapshot loading, 14 initial condition saving,
// 16 initial condition loading; 18 u16 2145.
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/decode_result.h"

#include <cstddef>
#include <cstdint>

namespace dcs::protocol {

inline constexpr std::uint16_t kControllerStatusPort = 3333;
inline constexpr std::uint16_t kControllerStatusMagic = 2131;
inline constexpr std::uint16_t kControllerStatusTrailer = 2145;
inline constexpr std::size_t kControllerStatusSize = 20;

struct ControllerStatusPacket {
    std::int32_t station = 0;
    bool run = false;
    bool snapshotSaving = false;
    bool snapshotLoading = false;
    bool icSaving = false;
    bool icLoading = false;
    bool operator==(const ControllerStatusPacket&) const = default;
};

void encodeControllerStatusPacket(Bytes& out, const ControllerStatusPacket& packet);
// Exactly 20 bytes; a flag other than 0 or 1 is refused.
DecodeResult<ControllerStatusPacket> decodeControllerStatusPacket(ByteView datagram);

} // namespace dcs::protocol
