// The link's addresses: the own address, "Zalto.txt" as the link reads it, the address dialog's
// presets, checks and "本机广播", OK (the six lines byte for byte) and Cancel.
#include "simulator/testing/recording_log.h"
#include "simulator/veldix/core/controller_addresses.h"
#include "simulator/veldix/core/testing/veldix_fixture.h"

#include <gtest/gtest.h>

namespace dcs::veldix {
namespace {

using simulator::testing::RecordingLog;
using testing::ProgramFolder;

// Checks how the link finds its addresses, without a real network or window. A fixed list takes
// the place of the machine's addresses, and a callback acts as the user in the dialog: it fills
// the controls and returns true for OK or false for Cancel. The results are read from the address
// book's snapshot and from the bytes of "Zalto.txt" in a folder made for the one test. Addresses
// as numbers have their first part in the highest byte, so 0xC0A80107 is 192.168.1.7.
const OwnAddress kOwn{"192.168.1.7", 0xC0A80107};

// The list is captured by value, so the source can be called after the argument is gone. An empty
// optional is a failed query, which differs from a successful one with no addresses.
simulator::LocalAddressSource source(std::optional<std::vector<std::uint32_t>> addresses)
{
    return [addresses] { return addresses; };
}

TEST(VeldixAddresses, OwnAddressIsTheFirstOutsideLoopback)
{
    RecordingLog log;
    // Loopback comes first and is passed over; of the other two the earlier in the list wins, not
    // the smaller number.
    EXPECT_EQ(FindOwnAddress(source({{kLoopback, 0xC0A80107, 0x0A000001}}), log)->text, "192.168.1.7");
    EXPECT_EQ(FindOwnAddress(source({{0x7F000101}}), log)->text, "127.0.1.1");
    EXPECT_TRUE(log.texts().empty());
    EXPECT_FALSE(FindOwnAddress(source(std::vector<std::uint32_t>{}), log));
    EXPECT_FALSE(FindOwnAddress(source(std::nullopt), log));
    // An empty list and a failed query each add the same message, so it appears twice.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"在获取主信息时出错!", "在获取主信息时出错!"}));
}

TEST(VeldixAddresses, AddressFileKeysAnywhereInTheirLines)
{
    struct Case {
        const char* text;
        std::optional<std::string> controller;
        std::optional<std::string> broadcast;
    };
    const Case cases[] = {
        {"IP Address:\r\n10.0.0.5\r\nbcAddr:\r\n10.0.0.255\r\nComAddr:\r\n10.0.0.9\r\n", "10.0.0.5", "10.0.0.255"},
        {"xx IP Address: yy\r\n10.0.0.5\r\n--bcAddr:--\r\n10.0.0.255", "10.0.0.5", "10.0.0.255"},
        {"IP Address:\n\r10.0.0.5\r", "10.0.0.5", std::nullopt}, // LF bytes are skipped
        {"IP Address:\r\n10.0.0.5\r\n", "10.0.0.5", std::nullopt},
        {"bcAddr:", std::nullopt, std::nullopt}, // a key without a next line
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Names the failing text, since all cases share the checks below.
        SCOPED_TRACE(c.text);
        const AddressFileKeys keys = readAddressFileKeys(c.text);
        EXPECT_EQ(keys.controllerAddress, c.controller);
        EXPECT_EQ(keys.broadcastAddress, c.broadcast);
    }
}

TEST(VeldixAddresses, DialogPresetsFromTheFileOrTheLocalDefaults)
{
    ProgramFolder folder;
    simulator::AddressBook book;
    std::string controller, broadcast;
    // Records what the dialog was opened with and then cancels, so the file stays as written for
    // the next look.
    const AddressDialogRun look = [&](AddressDialog& dlg) {
        controller = simulator::FormatIpAddress(dlg.controller);
        broadcast = simulator::FormatIpAddress(dlg.broadcast);
        EXPECT_EQ(dlg.ownAddress, kOwn.text);
        return false;
    };
    // With the broadcast key absent, the controller in the file is not used either: both presets
    // fall back to the local defaults.
    folder.write("Zalto.txt", "IP Address:\r\n10.0.0.5\r\n");
    LoadControllerAddresses(book, folder.root(), kOwn, look);
    EXPECT_EQ(controller, "192.168.1.7");
    EXPECT_EQ(broadcast, "127.0.0.1");
    folder.write("Zalto.txt", "IP Address:\r\n10.0.0.5\r\nbcAddr:\r\n10.0.0.255\r\n");
    LoadControllerAddresses(book, folder.root(), kOwn, look);
    EXPECT_EQ(controller, "10.0.0.5");
    EXPECT_EQ(broadcast, "10.0.0.255");
}

TEST(VeldixAddresses, CancelTakesTheOwnAddressAndLocalBroadcastWithoutTouchingTheFile)
{
    ProgramFolder folder;
    const std::string file = "IP Address:\r\n10.0.0.5\r\nbcAddr:\r\n10.0.0.255\r\n";
    folder.write("Zalto.txt", file);
    simulator::AddressBook book;
    LoadControllerAddresses(book, folder.root(), kOwn, [](AddressDialog&) { return false; });
    const auto a = book.snapshot();
    EXPECT_EQ(a->controllerAddress, "192.168.1.7");
    EXPECT_EQ(a->broadcastAddress, "127.0.0.255");
    EXPECT_EQ(a->peerAddress, "127.0.0.255");
    EXPECT_EQ(a->communicationAddress, "192.168.1.7");
    EXPECT_EQ(folder.read("Zalto.txt"), file);
}

TEST(VeldixAddresses, OkWritesTheSixLinesAndThePeerIsTheControllerHost)
{
    ProgramFolder folder;
    simulator::AddressBook book;
    LoadControllerAddresses(book, folder.root(), kOwn, [](AddressDialog& dlg) {
        // Only the controls are set, as a user would do; OnOK carries them over and returns an
        // error text or nothing, so the negation means accepted.
        dlg.controllerControl.set({10, 0, 0, 5});
        dlg.broadcastControl.set({10, 0, 0, 255});
        return !dlg.OnOK();
    });
    EXPECT_EQ(folder.read("Zalto.txt"), "IP Address:\r\n10.0.0.5\r\nbcAddr:\r\n10.0.0.255\r\nComAddr:\r\n192.168.1.7\r\n");
    EXPECT_EQ(book.snapshot()->peerAddress, "10.0.0.5");
    EXPECT_FALSE(book.snapshot()->acceptsSender(kLoopback));
    EXPECT_TRUE(book.snapshot()->acceptsSender(0x0A000005));

    // "配置网段地址": Cancel changes nothing, OK rewrites the file.
    EXPECT_FALSE(OnConfigAddresses(book, folder.root(), [](AddressDialog&) { return false; }));
    EXPECT_EQ(book.snapshot()->controllerAddress, "10.0.0.5");
    EXPECT_TRUE(OnConfigAddresses(book, folder.root(), [](AddressDialog& dlg) {
        // The second dialog opens with the addresses stored by the first. Only the broadcast is
        // changed, so the other lines of the file must come out the same.
        EXPECT_EQ(dlg.controller, (std::array<std::uint8_t, 4>{10, 0, 0, 5}));
        dlg.broadcastControl.set({127, 0, 0, 255});
        return !dlg.OnOK();
    }));
    EXPECT_EQ(book.snapshot()->peerAddress, "127.0.0.255");
    EXPECT_EQ(folder.read("Zalto.txt"), "IP Address:\r\n10.0.0.5\r\nbcAddr:\r\n127.0.0.255\r\nComAddr:\r\n192.168.1.7\r\n");
}

TEST(VeldixAddresses, DialogChecksAndLocalBroadcast)
{
    AddressDialog dlg;
    dlg.controller = {10, 0, 0, 5};
    dlg.broadcast = {10, 0, 0, 255};
    // Fills the controls from the two addresses set above, so it has to follow them and precede
    // the edits of single fields.
    dlg.OnInitDialog("192.168.1.7");
    dlg.broadcastControl.fields[2].reset();
    dlg.controllerControl.fields[0].reset();
    // Both controls have an empty field here, and the broadcast's error is the one reported; the
    // controller's shows only after the broadcast is complete.
    EXPECT_EQ(dlg.OnOK(), std::optional<std::string>("网段IP地址设置有误!"));
    dlg.broadcastControl.fields[2] = 1;
    EXPECT_EQ(dlg.OnOK(), std::optional<std::string>("Zalto的IP地址设置有误!"));
    dlg.controllerControl.fields[0] = 10;
    EXPECT_EQ(dlg.OnOK(), std::nullopt);
    // The third part is the 1 typed in above, not the 0 the dialog was opened with.
    EXPECT_EQ(dlg.broadcast, (std::array<std::uint8_t, 4>{10, 0, 1, 255}));

    // Switching on puts the own address into the controller control and locks both controls;
    // switching off brings back the two addresses passed last and unlocks them.
    dlg.OnLocalBroadcast(true, "192.168.1.8", "10.0.0.5", "10.0.0.255");
    EXPECT_EQ(dlg.controllerControl.fields[3], std::optional<std::uint8_t>(8));
    EXPECT_EQ(dlg.broadcast, (std::array<std::uint8_t, 4>{127, 0, 0, 255}));
    EXPECT_FALSE(dlg.controllerControl.enabled);
    EXPECT_FALSE(dlg.broadcastControl.enabled);
    dlg.OnLocalBroadcast(false, "192.168.1.8", "10.0.0.5", "10.0.0.255");
    EXPECT_EQ(dlg.controllerControl.fields[3], std::optional<std::uint8_t>(5));
    EXPECT_EQ(dlg.broadcastControl.fields[0], std::optional<std::uint8_t>(10));
    EXPECT_TRUE(dlg.controllerControl.enabled);
    EXPECT_TRUE(dlg.broadcastControl.enabled);
}

} // namespace
} // namespace dcs::veldix
