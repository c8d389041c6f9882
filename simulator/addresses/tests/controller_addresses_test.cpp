// Setting the addresses at start-up and by the frame's command: what the dialog opens with, what
// OK and Cancel give, what is written, and the address snapshot while threads read it.
#include "simulator/addresses/controller_addresses.h"
#include "platform/file/file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <unistd.h>

namespace dcs::simulator {
namespace {

namespace fs = std::filesystem;

// Runs the start-up and command paths against a real folder, with lambdas in the place of the
// dialog window. A lambda gets the dialog after OnInitDialog, may change its controls, and returns
// the negated result of OnOK for OK or false for Cancel. Each test starts with an empty folder and
// the same two local addresses, and the last test drives the address book alone from several
// threads.
class NexloControllerAddressesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep tests apart, whether they run in one process or
        // several.
        folder = fs::temp_directory_path() /
                 ("nexlo_addresses_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted earlier run with the same name may have left; a leftover address
        // file would change what the dialog opens with.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Returns the raw bytes, so comparisons cover the line ends too.
    std::string zalto() const
    {
        const Bytes b = readFile(folder / "Zalto.txt");
        return {b.begin(), b.end()};
    }
    void writeZalto(const std::string& text) const { writeFileAtomic(folder / "Zalto.txt", text); }

    fs::path folder;
    // The number is the first entry in host byte order: 0xC0A80105 is 192.168.1.5.
    LocalAddressTable local{{"192.168.1.5", "10.0.0.7"}, 0xC0A80105};
};

TEST_F(NexloControllerAddressesTest, NoFileAndCancelGivesTheFirstLocalAddressAndWritesNothing)
{
    CBroadcastAddressDlg opened;
    const auto a = ReadControllerAddresses(folder, local, [&](CBroadcastAddressDlg& dlg) {
        // The copy keeps the dialog as it opened, for the checks after the call has returned.
        opened = dlg;
        return false;
    });
    EXPECT_EQ(opened.m_controller, (std::array<std::uint8_t, 4>{192, 168, 1, 5}));
    EXPECT_EQ(opened.m_broadcast, (std::array<std::uint8_t, 4>{127, 0, 0, 1}));
    EXPECT_EQ(opened.m_addressList, local.entries);
    // Without a file the communication address is the first local one, which is entry 0 of a list
    // of two.
    EXPECT_EQ(opened.m_listSelection, 0);
    EXPECT_TRUE(opened.m_listEnabled);

    EXPECT_EQ(a.controllerAddress, "192.168.1.5");
    EXPECT_EQ(a.broadcastAddress, "127.0.0.1");
    EXPECT_EQ(a.communicationAddress, "192.168.1.5");
    EXPECT_EQ(a.peerAddress, "192.168.1.5");
    EXPECT_EQ(a.firstLocalAddress, "192.168.1.5");
    // Cancel returns without reaching the write, so the folder stays empty.
    EXPECT_FALSE(fs::exists(folder / "Zalto.txt"));
}

TEST_F(NexloControllerAddressesTest, FileOpensTheDialogAndOkWritesItAgain)
{
    const std::string text = "IP Address:\r\n192.168.1.20\r\nbcAddr:\r\n192.168.1.255\r\nComAddr:\r\n10.0.0.7\r\n";
    writeZalto(text);
    CBroadcastAddressDlg opened;
    const auto a = ReadControllerAddresses(folder, local, [&](CBroadcastAddressDlg& dlg) {
        opened = dlg;
        return !dlg.OnOK();
    });
    EXPECT_EQ(opened.m_controller, (std::array<std::uint8_t, 4>{192, 168, 1, 20}));
    EXPECT_EQ(opened.m_broadcast, (std::array<std::uint8_t, 4>{192, 168, 1, 255}));
    EXPECT_EQ(opened.m_listSelection, 1);
    EXPECT_EQ(a.controllerAddress, "192.168.1.20");
    EXPECT_EQ(a.broadcastAddress, "192.168.1.255");
    EXPECT_EQ(a.communicationAddress, "10.0.0.7");
    EXPECT_EQ(a.peerAddress, "192.168.1.20");
    // An accepted dialog without changes writes the same bytes again.
    EXPECT_EQ(zalto(), text);
}

TEST_F(NexloControllerAddressesTest, CancelKeepsTheFilesCommunicationAddressAndTheFile)
{
    const std::string text = "IP Address:\r\n192.168.1.20\r\nbcAddr:\r\n192.168.1.255\r\nComAddr:\r\n10.0.0.7\r\n";
    writeZalto(text);
    const auto a = ReadControllerAddresses(folder, local, [](CBroadcastAddressDlg&) { return false; });
    EXPECT_EQ(a.controllerAddress, "192.168.1.5");
    EXPECT_EQ(a.broadcastAddress, "127.0.0.1");
    EXPECT_EQ(a.communicationAddress, "10.0.0.7");
    EXPECT_EQ(zalto(), text);
}

TEST_F(NexloControllerAddressesTest, LocalBroadcastWritesTheFirstLocalAddressAnd127_0_0_255)
{
    const auto a = ReadControllerAddresses(folder, local, [&](CBroadcastAddressDlg& dlg) {
        // The two empty texts are not read while the box is ticked; they matter only on clearing
        // it.
        dlg.OnLocalBroadcast(true, local, "", "");
        EXPECT_FALSE(dlg.m_controllerControl.enabled);
        EXPECT_FALSE(dlg.m_broadcastControl.enabled);
        dlg.m_listSelection = 1;
        return !dlg.OnOK();
    });
    EXPECT_EQ(a.controllerAddress, "192.168.1.5");
    EXPECT_EQ(a.broadcastAddress, "127.0.0.255");
    // Here the peer address is the broadcast address and not the controller's 192.168.1.5.
    EXPECT_EQ(a.peerAddress, "127.0.0.255");
    EXPECT_EQ(zalto(), "IP Address:\r\n192.168.1.5\r\nbcAddr:\r\n127.0.0.255\r\nComAddr:\r\n10.0.0.7\r\n");
}

TEST_F(NexloControllerAddressesTest, OkRefusesBlankFieldsBroadcastFirst)
{
    std::vector<std::string> shown;
    const auto a = ReadControllerAddresses(folder, local, [&](CBroadcastAddressDlg& dlg) {
        // Both controls get a blank field, so the first message shows which control is checked
        // first.
        dlg.m_controllerControl.fields[1].reset();
        dlg.m_broadcastControl.fields[3].reset();
        // An accepted OK would put an empty text in the list and fail the comparison below.
        shown.push_back(dlg.OnOK().value_or(""));
        // With the broadcast control complete, the next OK gets as far as the controller control.
        dlg.m_broadcastControl.fields[3] = 255;
        shown.push_back(dlg.OnOK().value_or(""));
        // Clearing the check box takes the current addresses back into the controls.
        dlg.OnLocalBroadcast(true, local, "", "");
        // Setting a control fills all four fields, so the blank left in the controller control is
        // gone and OK can succeed.
        dlg.OnLocalBroadcast(false, local, "172.16.0.9", "172.16.0.255");
        EXPECT_TRUE(dlg.m_controllerControl.enabled);
        return !dlg.OnOK();
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"网段IP地址设置有误!", "Zalto的IP地址设置有误!"}));
    EXPECT_EQ(a.controllerAddress, "172.16.0.9");
    EXPECT_EQ(a.broadcastAddress, "172.16.0.255");
    EXPECT_EQ(a.communicationAddress, "192.168.1.5"); // no selection: the first entry
}

TEST_F(NexloControllerAddressesTest, OneLocalAddressDisablesTheList)
{
    // One entry is the case in which OnInitDialog selects nothing, even though the file names that
    // very address.
    const LocalAddressTable one{{"10.0.0.7"}, 0x0A000007};
    writeZalto("IP Address:\r\n10.0.0.1\r\nbcAddr:\r\n10.0.0.255\r\nComAddr:\r\n10.0.0.7\r\n");
    const auto a = ReadControllerAddresses(folder, one, [](CBroadcastAddressDlg& dlg) {
        EXPECT_FALSE(dlg.m_listEnabled);
        EXPECT_EQ(dlg.m_listSelection, -1);
        return !dlg.OnOK();
    });
    // With the selection at -1, OnOK takes the front entry, the only one there is.
    EXPECT_EQ(a.communicationAddress, "10.0.0.7");
}

TEST_F(NexloControllerAddressesTest, UnwritableFileStillGivesTheAddresses)
{
    // The folder is never created, so there is no file to read and the write fails; the call still
    // returns the dialog's addresses.
    const auto a = ReadControllerAddresses(folder / "gone", local, [](CBroadcastAddressDlg& dlg) {
        // Only the control changes here; OnOK copies it into the octets that the result is made
        // from.
        dlg.m_controllerControl.set({10, 0, 0, 1});
        return !dlg.OnOK();
    });
    EXPECT_EQ(a.controllerAddress, "10.0.0.1");
    EXPECT_FALSE(fs::exists(folder / "gone"));
}

TEST_F(NexloControllerAddressesTest, ConfigureCommandSwapsInAllValuesOrNothing)
{
    AddressBook book;
    book.replace(ReadControllerAddresses(folder, local, [](CBroadcastAddressDlg& dlg) { return !dlg.OnOK(); }));
    // Held until the end of the test, to compare with after Cancel and again after a successful
    // change.
    const auto before = book.snapshot();

    EXPECT_FALSE(ConfigureNetworkAddresses(book, folder, local, [](CBroadcastAddressDlg&) { return false; }));
    EXPECT_EQ(book.snapshot(), before);

    EXPECT_TRUE(ConfigureNetworkAddresses(book, folder, local, [](CBroadcastAddressDlg& dlg) {
        // The command opens with the book's current broadcast address.
        EXPECT_EQ(dlg.m_broadcast, (std::array<std::uint8_t, 4>{127, 0, 0, 1}));
        dlg.m_controllerControl.set({192, 168, 7, 2});
        dlg.m_broadcastControl.set({192, 168, 7, 255});
        return !dlg.OnOK();
    }));
    const auto after = book.snapshot();
    EXPECT_EQ(after->controllerAddress, "192.168.7.2");
    EXPECT_EQ(after->broadcastAddress, "192.168.7.255");
    EXPECT_EQ(after->peerAddress, "192.168.7.2");
    EXPECT_EQ(after->networkPrefix, "192.168.7.");
    // The third number of the broadcast address, 7, becomes networkA, and networkB is one higher.
    EXPECT_EQ(after->networkA, 7);
    EXPECT_EQ(after->networkB, 8);
    // The communication address was not touched in the dialog, so the selected first entry is
    // written again.
    EXPECT_EQ(zalto(), "IP Address:\r\n192.168.7.2\r\nbcAddr:\r\n192.168.7.255\r\nComAddr:\r\n192.168.1.5\r\n");
    // The earlier snapshot is unchanged for a thread still holding it.
    EXPECT_EQ(before->controllerAddress, "192.168.1.5");

    // "本机广播": the peer address is 127.0.0.255 whatever the controller address is.
    ConfigureNetworkAddresses(book, folder, local, [&](CBroadcastAddressDlg& dlg) {
        dlg.OnLocalBroadcast(true, local, "", "");
        // Disabling a control does not stop set, so the controller address can differ from the
        // first local one while the broadcast address stays 127.0.0.255.
        dlg.m_controllerControl.set({10, 1, 1, 1});
        return !dlg.OnOK();
    });
    EXPECT_EQ(book.snapshot()->peerAddress, "127.0.0.255");

    // The loopback's broadcast address reaches every network of this computer and names none: the
    // networks are those of the point database read.
    book.update([](ControllerAddresses& a) { a.databaseNetwork = "127.0.0.0"; });
    ConfigureNetworkAddresses(book, folder, local, [](CBroadcastAddressDlg& dlg) {
        dlg.m_controllerControl.set({127, 0, 0, 1});
        dlg.m_broadcastControl.set({127, 255, 255, 255});
        return !dlg.OnOK();
    });
    EXPECT_EQ(book.snapshot()->peerAddress, "127.0.0.1");
    EXPECT_EQ(book.snapshot()->networkA, 0);
    EXPECT_EQ(book.snapshot()->networkB, 1);
}

// One thread replaces the book's content 2000 times while four others take snapshots and check
// that the fields of each belong together.
TEST(NexloAddressBook, ReadersSeeWholeSnapshotsWhileTheyAreReplaced)
{
    AddressBook book;
    // Builds a complete value before the book sees it, so a replacement is a single step for the
    // readers.
    const auto set = [](const std::string& controller, const std::string& broadcast) {
        ControllerAddresses a;
        a.controllerAddress = controller;
        a.broadcastAddress = broadcast;
        a.peerAddress = peerAddressFor(controller, broadcast);
        a.setNetworkFrom(broadcast);
        return a;
    };
    // Filled before the readers start; an empty book would match neither expected state and be
    // counted as mixed.
    book.replace(set("192.168.1.20", "192.168.1.255"));
    // Both are atomic because the readers use them while this thread is running.
    std::atomic<bool> stop{false};
    std::atomic<int> mixed{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] {
            while (!stop) {
                const auto s = book.snapshot();
                // The two states differ in each field compared, so a snapshot holding parts of
                // both matches neither.
                const bool first = s->controllerAddress == "192.168.1.20" && s->peerAddress == "192.168.1.20" &&
                                   s->networkA == 1;
                const bool second = s->controllerAddress == "10.20.30.40" && s->peerAddress == "127.0.0.255" &&
                                    s->networkA == 0 && s->networkPrefix == "127.0.0.";
                if (!first && !second)
                    ++mixed;
            }
        });
    for (int i = 0; i < 2000; ++i)
        book.replace(i % 2 ? set("192.168.1.20", "192.168.1.255") : set("10.20.30.40", "127.0.0.255"));
    // Has to come before the joins, as the readers loop until they see it.
    stop = true;
    for (auto& t : readers)
        t.join();
    // Checked after the joins, when no reader can still add to the count.
    EXPECT_EQ(mixed, 0);
}

} // namespace
} // namespace dcs::simulator
