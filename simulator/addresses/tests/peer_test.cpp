// Which senders the receivers take, with real datagrams on loopback: the peer address alone, and
// in "本机广播" mode this computer's own addresses and loopback.
#include "platform/net/net.h"
#include "simulator/addresses/address_book.h"
#include "simulator/addresses/controller_addresses.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace dcs::simulator {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t loopbackAddress(int last) { return 0x7F000000u | static_cast<std::uint32_t>(last); }

// The sender a receiver sees for a datagram sent from `from`.
std::uint32_t senderSeen(std::uint32_t from)
{
    auto rx = UdpSocket::bind(0, kLoopback);
    auto tx = UdpSocket::bind(0, from);
    const Bytes msg = {1, 2, 3};
    EXPECT_TRUE(tx.sendTo({kLoopback, rx.localPort()}, msg));
    auto d = rx.receive(64, 2000ms);
    EXPECT_TRUE(d);
    return d ? d->sender.address : 0;
}

TEST(NexloPeer, OnlyThePeerAddressIsTaken)
{
    ControllerAddresses a;
    a.controllerAddress = "127.0.0.3";
    a.broadcastAddress = "192.168.1.255";
    a.peerAddress = peerAddressFor(a.controllerAddress, a.broadcastAddress);
    ASSERT_EQ(a.peerAddress, "127.0.0.3");
    EXPECT_TRUE(a.acceptsSender(senderSeen(loopbackAddress(3))));
    EXPECT_FALSE(a.acceptsSender(senderSeen(loopbackAddress(4))));
}

TEST(NexloPeer, LocalBroadcastStillReceivesFromThisComputer)
{
    const auto folder = std::filesystem::temp_directory_path() / ("nexlo_peer_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const LocalAddressTable local{{"192.0.2.10", "198.51.100.4"}, 0xC000020A};
    const auto a = ReadControllerAddresses(folder, local, [&](CBroadcastAddressDlg& dlg) {
        dlg.OnLocalBroadcast(true, local, "", "");
        return !dlg.OnOK();
    });
    std::filesystem::remove_all(folder);
    ASSERT_EQ(a.peerAddress, "127.0.0.255");

    // A controller process on this computer sends from loopback.
    EXPECT_TRUE(a.acceptsSender(senderSeen(loopbackAddress(1))));
    EXPECT_TRUE(a.acceptsSender(senderSeen(loopbackAddress(9))));
    // Or from one of this computer's own addresses; no one else.
    EXPECT_TRUE(a.acceptsSender(0xC6336404));
    EXPECT_FALSE(a.acceptsSender(0xC6336405));
}

} // namespace
} // namespace dcs::simulator
