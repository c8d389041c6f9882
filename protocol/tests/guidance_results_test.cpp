// The guidance results record against bytes written out by hand.
#include "protocol/guidance_results.h"
#include "protocol/tests/refusals.h"

#include <gtest/gtest.h>

using namespace dcs::protocol;

namespace {

// Velocity 1.0 for pipe 0 and 80.0 for pipe 15, concentration 0.5 for pipe 0 and -2.0 for pipe 15,
// the rest zero: float32 0x3F800000, 0x42A00000, 0x3F000000, 0xC0000000 in little-endian order.
dcs::Bytes fixture()
{
    dcs::Bytes b(128, 0);
    auto put = [&](std::size_t at, std::uint8_t hi, std::uint8_t next) {
        b[at + 2] = next;
        b[at + 3] = hi;
    };
    put(0, 0x3F, 0x80);
    put(60, 0x42, 0xA0);
    put(64, 0x3F, 0x00);
    put(124, 0xC0, 0x00);
    return b;
}

TEST(GuidanceResults, VelocitiesThenConcentrationsAsFloat32)
{
    GuidanceResults r;
    r.velocity[0] = 1.0f;
    r.velocity[15] = 80.0f;
    r.concentration[0] = 0.5f;
    r.concentration[15] = -2.0f;
    dcs::Bytes out;
    encodeGuidanceResults(out, r);
    EXPECT_EQ(out, fixture());
    EXPECT_EQ(kGuidanceResultsSize, 128u);

    const auto decoded = decodeGuidanceResults(fixture());
    ASSERT_TRUE(decoded.ok()) << decoded.error().message();
    EXPECT_EQ(*decoded, r);
}

TEST(GuidanceResults, OnlyExactly128BytesAreTaken)
{
    dcs::Bytes longer = fixture();
    longer.push_back(0);
    protocol_test::expectRefused({{"129 bytes", longer, DecodeErrorKind::Oversized}},
                                 [](dcs::ByteView b) { return decodeGuidanceResults(b); });
    protocol_test::expectPrefixesTruncated(fixture(), [](dcs::ByteView b) { return decodeGuidanceResults(b); });
}

} // namespace
