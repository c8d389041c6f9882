// Encoding and decoding of the combustion guidance results.
#include "protocol/guidance_results.h"

#include "protocol/wire.h"

namespace dcs::protocol {

void encodeGuidanceResults(Bytes& out, const GuidanceResults& results)
{
    for (const float v : results.velocity)
        wire::append<float>(out, v);
    for (const float c : results.concentration)
        wire::append<float>(out, c);
}

DecodeResult<GuidanceResults> decodeGuidanceResults(ByteView data)
{
    return wire::decode<GuidanceResults>([&] {
        ByteReader r(data);
        GuidanceResults results;
        // Velocities and concentrations are told apart by position alone, so both loops must keep
        // the encoder's order; swapped loops would still decode without an error.
        for (float& v : results.velocity)
            v = r.f32();
        for (float& c : results.concentration)
            c = r.f32();
        // The reads above take 2 x 16 x 4 = 128 bytes; one more is refused.
        wire::expectEnd(r, "bytes behind the 32 values");
        return results;
    });
}

} // namespace dcs::protocol
