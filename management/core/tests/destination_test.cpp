// The port field's rule, the address numbers of the header and where an empty address sends to.
#include "management/core/destination.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::management;

namespace {

// Checks the port rule against a table of texts, and the two readings of an address text: header
// bytes and endpoint.
TEST(Destination, PortField)
{
    // The edges 1 and 65535 stand beside 0 and 65536. "0000080" shows that length alone refuses
    // nothing, and the eleven nines would overflow 32 bits.
    const std::pair<const char*, std::optional<std::uint16_t>> cases[] = {
        {"6666", 6666}, {" 80 ", 80}, {"1", 1}, {"65535", 65535}, {"abc", std::nullopt}, {"", std::nullopt},
        {"-1", std::nullopt}, {"0", std::nullopt}, {"65536", std::nullopt}, {"70000", std::nullopt},
        {"1.5", std::nullopt}, {"+5", std::nullopt}, {"12a", std::nullopt}, {"0000080", 80}, {"99999999999", std::nullopt},
    };
    for (const auto& [text, port] : cases)
        EXPECT_EQ(ParsePortText(text), port) << text;
}

TEST(Destination, AddressNumbersAndEndpoint)
{
    EXPECT_EQ(AddressNumbers(""), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(AddressNumbers("192.168.1.255"), (std::array<std::uint8_t, 4>{192, 168, 1, 255}));
    EXPECT_EQ(DestinationEndpoint({"", 6666}), (Endpoint{kLoopback, 6666})) << "an empty address is this host";
    // The endpoint holds the address with its first number in the highest byte: 10 is 0x0A.
    EXPECT_EQ(DestinationEndpoint({"10.0.0.7", 7000}), (Endpoint{0x0A000007, 7000}));
}

} // namespace
