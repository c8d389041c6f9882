// The combustion guidance results (`GuidanceResults`) that Kalq hands to the launcher once a second
// as the copy-data message "KR77": 128 bytes, little-endian, 32 float32 values: the primary-air
// velocity of pipes 0 to 15 (m/s), then the coal-powder concentration of pipes 0 to 15 (kg/kg).
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/decode_result.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace dcs::protocol {

// The tag of the copy-data message, its first character in the lowest byte of the data word.
inline constexpr std::string_view kGuidanceResultsTag = "KR77";
inline constexpr std::size_t kGuidancePipes = 16;
inline constexpr std::size_t kGuidanceResultsSize = 2 * kGuidancePipes * 4;

struct GuidanceResults {
    std::array<float, kGuidancePipes> velocity{};
    std::array<float, kGuidancePipes> concentration{};
    bool operator==(const GuidanceResults&) const = default;
};

void encodeGuidanceResults(Bytes& out, const GuidanceResults& results);
// Exactly 128 bytes; every float32 is taken as it stands.
DecodeResult<GuidanceResults> decodeGuidanceResults(ByteView data);

} // namespace dcs::protocol
