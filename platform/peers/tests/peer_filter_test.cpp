// The address sources of the peer filter: address files, project stations on both networks and
// both forms of the base address, this host's interfaces.
#include "platform/peers/peer_filter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace dcs;

std::uint32_t addr(const char* text) { return *parseDottedAddress(text); }

TEST(PeerFilter, AddressFileLinesCountLabelsDoNot)
{
    PeerFilter f;
    allowAddressLines(f, "IP Address:\r\n10.1.2.3\r\nbcAddr:\r\n10.1.2.255\rComAddr:\n 10.1.2.9 \r\nnot.an.address.1");
    EXPECT_EQ(f.addresses(), (std::set<std::uint32_t>{addr("10.1.2.3"), addr("10.1.2.255"), addr("10.1.2.9")}));
    EXPECT_FALSE(f.allowed(addr("127.0.0.1")));
}

TEST(PeerFilter, StationsOnBothNetworksWithEitherFormOfTheBase)
{
    // The base is written "a.b.c." by the configuration tool and "a.b.c.0" by older databases.
    for (const char* base : {"172.20.212.", "172.20.212.0", " 172.20.212.9 "}) {
        PeerFilter f;
        allowStationAddresses(f, base, {"10.0.5.31", "bogus"});
        EXPECT_EQ(f.addresses(), (std::set<std::uint32_t>{addr("10.0.5.31"), addr("10.0.6.31"), addr("172.20.212.31"),
                                                          addr("172.20.213.31")}))
            << base;
    }
    PeerFilter noBase;
    allowStationAddresses(noBase, "", {"10.0.255.31"});
    EXPECT_EQ(noBase.addresses(), (std::set<std::uint32_t>{addr("10.0.255.31")})) << "no network B past 255";
}

TEST(PeerFilter, ListsLogWordsThatAreNoAddress)
{
    std::ostringstream text;
    StreamLog log(&text);
    PeerFilter f;
    allowAddressList(f, "10.0.0.1;10.0.0.2, x", log);
    EXPECT_TRUE(f.allowed(addr("10.0.0.2")));
    EXPECT_NE(text.str().find("\"x\" is no IPv4 address"), std::string::npos);
}

TEST(PeerFilter, LocalAddressesIncludeLoopbackInterface)
{
    PeerFilter f;
    allowLocalAddresses(f);
    EXPECT_TRUE(f.allowed(addr("127.0.0.1")));
    EXPECT_FALSE(f.allowed(addr("127.0.0.2"))) << "only the interface's own address, not all of 127/8";
}

} // namespace
