// PelmonB's commands over real sockets on loopback: listeners take the exact bytes of the station,
// its partner and the history station and the time they came; and against the sample plant's
// controller process a typed value and a held "MAO" button move its analog manual station's
// output as the controller's IO value datagrams show it.
#include "station/commands/tests/loopback_listener.h"
#include "station/commands/tests/road_fakes.h"
#include "station/pelmonb/commands/pelmon_commands.h"

#include "platform/text/text.h"
#include "protocol/io_value_datagram.h"
#include "station/core/block_index.h"
#include "sample_plant/testing/sample_plant_processes.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;

namespace dcs::station::pelmonb {
namespace {

using commands::ClickedKind;
using commands::ClickedObject;
using commands::testing::Listener;
using namespace commands::testing;

// Real sockets and the real clock take the place of the fakes, while dialogs and timer stay
// scripted. No station is on line after construction: a test calls Online and opens its listeners
// before it presses anything.
struct Loopback : ::testing::Test {
    PelmonStation pelmon;
    commands::SystemCommandClock clock;
    commands::TcpCommandLink link{kPelmonSocketTimeout};
    StreamLog log;
    ScriptedDialogs dialogs;
    ManualTimer timer;
    std::filesystem::path home;

    Loopback()
    {
        char pattern[] = "/tmp/pelmon_commands_process_XXXXXX";
        home = mkdtemp(pattern);
        auto& tables = pelmon.state.tables;
        tables.baseAddress = "127.0.0.0";
        tables.networkAOctet = 0;
        tables.networkBOctet = 1;
        pelmon.CurrentUserRights = 3;
        pelmon.currentUser = "op";
        // Nobody answers here unless a test opens a listener on port 2700.
        pelmon.historyStationAddress = "127.0.0.1";
    }
    ~Loopback() override { std::filesystem::remove_all(home); }
    PelmonCommands Window(CommandWindow w) { return PelmonCommands(pelmon, home, w, dialogs, timer, {link, clock, log}); }
    void Online(std::int32_t n, std::int32_t a, std::int32_t pairing = 0)
    {
        auto& r = pelmon.state.tables.statusRecords[static_cast<std::size_t>(n)];
        // Clears the record first, so a second call leaves nothing over from the first.
        r = {};
        r.online = 1;
        r.addressNumber = a;
        r.networkAUp = r.networkBUp = 1;
        r.redundancy = pairing;
        r.partnerNetworkA = r.partnerNetworkB = 1;
    }
};

ClickedObject Button(const Bytes& first, const Bytes& second, const std::string& text)
{
    ClickedObject o = CommandObject(ClickedKind::Button, first, second, text);
    // The code is the first three characters of the text, so "MAO +1 +2" gives "MAO"; the text
    // must begin with the code.
    o.command.code = text.substr(0, 3);
    return o;
}

ClickedObject ValueObject(ClickedKind kind, std::int32_t station, int setValueKind, std::int32_t block)
{
    ClickedObject o;
    o.kind = kind;
    o.actionKind = graphics::action::Keypad;
    // Page 1 and module 1 appear in the event line; no caption is set, so only the hot spot form
    // of the line is fit for an exact comparison.
    o.keypad = {.station = station, .page = 1, .pageBlock = 1, .blockType = setValueKind, .blockNumber = block};
    return o;
}

// One typed value has to come out at three listeners: the same frame at the station and at its
// partner, and the event line at the history station.
TEST_F(Loopback, ValueFrameReachesStationAndPartnerAndTheLineTheHistoryStation)
{
    // The address number differs from the station number on purpose of the check: the host ends in
    // 30 while the port stays 6303. With pairing word 2 the partner is expected at 30 + 50 = 80.
    Online(3, 30, 2);
    Listener station("127.0.0.30", 6303);
    Listener partner("127.0.0.80", 6303);
    Listener history("127.0.0.1", 2700);
    auto b = Window(CommandWindow::PopupB);
    b.SetWindowName("给水");
    dialogs.keypadAnswers = {"12.5"};
    b.Press(ValueObject(ClickedKind::HotSpot, 3, 3, 15));

    const Bytes fao7{27, 0, 0, 0, 'F', 'A', 'O', 3, 0, 0, 0, 7, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x29, 0x40};
    EXPECT_EQ(station.Connections(1), std::vector<Bytes>{fao7});
    // The partner gets the frame unchanged; the station number inside it is still 3.
    EXPECT_EQ(partner.Connections(1), std::vector<Bytes>{fao7});
    const auto messages = history.Connections(1);
    ASSERT_EQ(messages.size(), 1u);
    const std::string text(messages[0].begin(), messages[0].end());
    // Six bytes are "HRP" and three digits. This line is 101 GBK bytes long, so three digits are
    // right and std::to_string needs no padding; a line under 100 bytes would break both this cut
    // and the comparison below.
    const std::string line = text.substr(6);
    EXPECT_EQ(text.substr(0, 6), "HRP" + std::to_string(line.size()));
    // The real clock stamps the line, so only the part after the time can be compared.
    EXPECT_TRUE(gbkToUtf8(line).ends_with("第1页第1模块DPU号:3扩展模拟手动站输出 命令字:FAO 值:12.5 窗口:给水 操作员:op\r\n"))
        << gbkToUtf8(line);
    EXPECT_TRUE(dialogs.shown.empty());
}

// The listener returns one byte string per connection, so a single string holding both frames
// proves that press and release shared a connection.
TEST_F(Loopback, TheReleaseFollowsOnThePressConnection)
{
    Online(3, 3);
    Listener station("127.0.0.3", 6303);
    const Bytes step = StepFrame("MAO", 3, 0, 15, 1, 2);
    const Bytes hao = HoldEndFrame("HAO", 3, 0, 15);
    auto view = Window(CommandWindow::View);
    const ClickedObject mao = Button(step, hao, "MAO +1 +2");
    view.Press(mao);
    // ReleaseStarted comes before Release, the order in which the tests with a held button call
    // them.
    view.ReleaseStarted();
    view.Release(mao);
    Bytes sent = step;
    // One hold end follows the step at the press and a second comes from the release.
    for (int i = 0; i < 2; ++i)
        sent.insert(sent.end(), hao.begin(), hao.end());
    EXPECT_EQ(station.Connections(1), std::vector<Bytes>{sent}) << "the step and its HAO, then the release's HAO";
}

// The event line finds no listener at the history station. The press must still reach the
// controller, return in under 1.5 seconds and show no dialog.
TEST_F(Loopback, NoHistoryListenerLeavesTheActionQuick)
{
    Online(3, 3);
    Listener station("127.0.0.3", 6303);
    auto view = Window(CommandWindow::View);
    const auto start = std::chrono::steady_clock::now();
    view.Press(Button(SwitchFrame("MDO", 3, 3, 21, 1), SwitchFrame("MDO", 3, 3, 21, 0), "MDO 1"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
    EXPECT_EQ(station.Connections(1).size(), 1u);
    EXPECT_TRUE(dialogs.shown.empty());
}

// The sample plant: station 1's analog manual station drives its AO 41.
struct OnThePlant : Loopback {
    sampletest::SamplePlantProcesses plant;
    std::optional<UdpSocket> io;
    // Block number of the analog manual station, read from the project in SetUp and zero until
    // then.
    std::int32_t anms = 0;
    static constexpr std::int32_t kValveOutput = 41;

    // Writes the project, loads its block index to learn the valve's block number, then opens the
    // socket and starts the station. The socket comes first so that no early datagram is missed.
    void SetUp() override
    {
        // Programs that were not built skip the test rather than fail it.
        if (const std::string missing = plant.missingPrograms(); !missing.empty())
            GTEST_SKIP() << "not built: " << missing;
        ASSERT_TRUE(plant.writeProject());
        auto& tables = pelmon.state.tables;
        tables.stationNumbers = {1, 2};
        tables.PresetBlockTables();
        LoadBlockIndex(tables, plant.home(), log);
        // Exactly one entry is required, so that entries[0] below is certain to be the valve's
        // station.
        ASSERT_EQ(tables.blockTables[3].count, 1) << "the feed-water valve's station";
        anms = tables.blockTables[3].entries[0].blockNumber;
        Online(1, 1);
        io = UdpSocket::bindShared(protocol::kIoValuePort);
        plant.startStation(1);
    }
    // The valve output in the station's IO value datagrams, until `done` holds for it.
    bool Watch(const std::function<bool(float)>& done)
    {
        // The 15 seconds bound the whole wait; each receive gives up after 200 ms, so the deadline
        // is checked even when nothing arrives.
        const auto end = std::chrono::steady_clock::now() + 15s;
        while (std::chrono::steady_clock::now() < end) {
            auto d = io->receive(65536, 200ms);
            if (!d)
                continue;
            const auto packet = protocol::decodeIoValuePacket(d->data);
            // Datagrams that do not decode or come from another station are passed over without
            // ending the wait.
            if (!packet || packet->station != 1)
                continue;
            // The first AO record of point 41 that satisfies `done` ends the wait, so a value seen
            // only in passing counts too.
            for (const auto& r : packet->records)
                if (const auto* a = std::get_if<protocol::AnalogIoRecord>(&r);
                    a && a->kind == protocol::IoRecordKind::AO && a->pointId == kValveOutput && done(a->value))
                    return true;
        }
        return false;
    }
};

// The commands run in sequence on one output, so each expected value builds on the one before:
// 12.5, then 21.5, then 22.5.
TEST_F(OnThePlant, TypedValueAndHeldMaoMoveTheManualOutput)
{
    // Any value will do here; it shows that the controller is running and sending before a command
    // goes out.
    ASSERT_TRUE(Watch([](float) { return true; })) << "IO value datagrams of station 1";
    auto view = Window(CommandWindow::View);
    // The station to manual, then the typed output value.
    view.Press(Button(SwitchFrame("MDS", 1, 0, anms, 0), SwitchFrame("MDS", 1, 0, anms, 0), "MDS 0"));
    dialogs.keypadAnswers = {"12.5"};
    view.Press(ValueObject(ClickedKind::Button, 1, 0, anms));
    // Exact comparison is sound because 12.5, like the later 21.5 and 22.5, has an exact float
    // representation.
    ASSERT_TRUE(Watch([](float v) { return v == 12.5f; })) << "manual output 12.5";

    // Held: the press and six repeats about 500 ms apart, the step 1 doubled (|trunc(-2.7)|) from
    // the fifth repeat on: 1 + 4 x 1 + 2 x 2 = 9.
    const ClickedObject mao = Button(StepFrame("MAO", 1, 0, anms, 1.0, -2.7), HoldEndFrame("HAO", 1, 0, anms), "MAO +1 -2.7");
    view.Press(mao);
    ASSERT_TRUE(timer.running);
    for (int repeat = 1; repeat <= 6; ++repeat) {
        // The manual timer does not fire by itself, so the test waits out the period that the
        // press set and calls the handler.
        std::this_thread::sleep_for(timer.period);
        view.OnRepeatTimer();
    }
    view.ReleaseStarted();
    view.Release(mao);
    EXPECT_FALSE(timer.running);
    EXPECT_TRUE(Watch([](float v) { return v == 21.5f; })) << "12.5 + 9";
    // The stored step is still 1.
    view.Press(mao);
    view.ReleaseStarted();
    view.Release(mao);
    // One plain step gives 21.5 + 1 = 22.5. Had the doubling stayed in the button's frame, the
    // press would give 23.5.
    EXPECT_TRUE(Watch([](float v) { return v == 22.5f; }));
    EXPECT_TRUE(dialogs.shown.empty());
}

} // namespace
} // namespace dcs::station::pelmonb
