// Dotted address texts and this computer's address table.
#include "simulator/addresses/address_text.h"
#include "simulator/addresses/local_addresses.h"
#include "simulator/testing/recording_log.h"

#include <gtest/gtest.h>

namespace dcs::simulator {
namespace {

// Checks the text conversions and the rules for filling the local address table. Fixed lambdas
// stand in for the system's addresses, so the results do not depend on the computer running the
// tests.
TEST(NexloAddressText, PrefixAndFormat)
{
    EXPECT_EQ(networkPrefixOf("192.168.3.255"), "192.168.3.");
    EXPECT_EQ(networkPrefixOf("none"), "");
    EXPECT_EQ(FormatIpAddress(addressOctets("172.16.254.1")), "172.16.254.1");
    EXPECT_EQ(dottedAddress(0x7F0000FF), "127.0.0.255");
}

TEST(NexloLocalAddresses, LoopbackOnlyWhenAloneAtMostTenEntries)
{
    testing::RecordingLog log;
    // The loopback address comes first in the source, so this also shows that the first entry and
    // firstAddress move on to 10.1.2.3.
    auto t = EnumerateLocalAddresses([] { return std::vector<std::uint32_t>{0x7F000001, 0x0A010203, 0xC0A80506}; }, log);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->entries, (std::vector<std::string>{"10.1.2.3", "192.168.5.6"}));
    EXPECT_EQ(t->firstAddress, 0x0A010203u);
    EXPECT_EQ(t->first(), "10.1.2.3");

    t = EnumerateLocalAddresses([] { return std::vector<std::uint32_t>{0x7F000001}; }, log);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->entries, std::vector<std::string>{"127.0.0.1"});

    t = EnumerateLocalAddresses(
        [] {
            std::vector<std::uint32_t> v;
            for (std::uint32_t i = 1; i <= 12; ++i)
                v.push_back(0x0A000000 + i);
            return v;
        },
        log);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->count(), 10);
    EXPECT_EQ(t->entries.back(), "10.0.0.10");
    // Neither the dropped loopback address nor the two addresses past the limit cause a message.
    EXPECT_TRUE(log.texts().empty());

    // No list and an empty list are separate cases, and each adds one message.
    EXPECT_FALSE(EnumerateLocalAddresses([] { return std::nullopt; }, log));
    EXPECT_FALSE(EnumerateLocalAddresses([] { return std::vector<std::uint32_t>{}; }, log));
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"在获取主信息时出错!", "在获取主信息时出错!"}));
}

} // namespace
} // namespace dcs::simulator
