// Address parts, the unconfigured controller's address and the partner of a station, against
// values worked out by hand.
#include "controller_tools/zentoc/core/controller_address.h"

#include <gtest/gtest.h>

namespace {

using namespace dcs::zentoc;

// Checks the address arithmetic without files or network: cutting out octets, building the 222
// host, and choosing variant and partner on both sides of 50.
TEST(ControllerAddress, PartsOfADottedAddress)
{
    EXPECT_EQ(getAddressPart("172.20.212.57", 0), 172);
    EXPECT_EQ(getAddressPart("172.20.212.57", 2), 212);
    EXPECT_EQ(getAddressPart("172.20.212.57", 3), 57);
    // The third cut leaves nothing after the last dot, which reads as 0; the next address has only
    // two dots and ends the same way.
    EXPECT_EQ(getAddressPart("172.20.212.", 3), 0);
    EXPECT_EQ(getAddressPart("172.20.212", 3), 0);
    EXPECT_EQ(getAddressPart("0.0.0.0", 3), 0);
    EXPECT_EQ(formatAddress(10, 0, 5, 222), "10.0.5.222");
}

TEST(ControllerAddress, HostOfTheUnconfiguredController)
{
    EXPECT_EQ(controllerHost("172.20.212."), "172.20.212.222");
    EXPECT_EQ(controllerHost("192.168.1.0"), "192.168.1.222") << "a base with its fourth field";
    // In turn: no text, a missing third field, no dot after the third field, letters, a value
    // above 255 and an empty second field.
    for (const char* bad : {"", "172.20.", "172.20.212", "a.b.c.", "300.1.1.", "1..2."})
        EXPECT_FALSE(controllerHost(bad)) << bad;
}

TEST(ControllerAddress, VariantAndPartner)
{
    EXPECT_EQ(stationVariant(7), 1);
    // 50 itself still belongs to variant 1; 51 is the first station of variant 2.
    EXPECT_EQ(stationVariant(50), 1);
    EXPECT_EQ(stationVariant(51), 2);

    const PartnerMap below = partnerMap(7, "172.20.212.");
    EXPECT_EQ(below.partner, 57);
    EXPECT_EQ(below.host, "172.20.212.57");
    EXPECT_EQ(below.remotePath, "/etc/config/netmap");
    EXPECT_EQ(below.localFile, "\\DPU\\netmap.1");

    const PartnerMap above = partnerMap(57, "172.20.212.");
    EXPECT_EQ(above.partner, 7);
    EXPECT_EQ(above.host, "172.20.212.7");
    EXPECT_EQ(above.remotePath, "/macaddr/netmap");
    EXPECT_EQ(above.localFile, "\\DPU\\netmap.2");

    // Station 50 returns the default PartnerMap, so the host stays empty even with a valid base.
    const PartnerMap none = partnerMap(50, "172.20.212.");
    EXPECT_EQ(none.partner, 0);
    EXPECT_TRUE(none.host.empty());
}

} // namespace
