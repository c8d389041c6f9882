// The command road over real sockets on loopback: fake listeners take the exact bytes of the
// station, its partner and the history station; with no listener on the history port the action
// still ends within about a second; and against the sample plant's controller process a keypad
// value and a held "MAO" button change its analog manual station as its block monitor datagrams
// show.
#include "station/commands/command_road.h"
#include "station/commands/tests/loopback_listener.h"

#include "platform/ipc/testing/scratch_session.h"
#include "platform/net/net.h"
#include "platform/net/timeout_socket.h"
#include "platform/text/text.h"
#include "protocol/block_monitor_datagram.h"
#include "protocol/command_frame.h"
#include "station/core/block_index.h"
#include "sample_plant/testing/sample_plant_processes.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace dcs::station::commands {
namespace {

using testing::Listener;

class QuietDialogs : public CommandDialogs {
public:
    std::vector<std::string> shown;
    std::deque<std::string> keypad;
    void Message(const std::string& text) override { shown.push_back(text); }
    bool Confirm(const std::string&) override { return true; }
    bool OkCancel(const std::string&, const std::string&) override { return true; }
    std::optional<std::string> NumericKeypad(const std::string&) override { return Next(); }
    std::optional<std::string> PasswordKeypad() override { return Next(); }
    std::optional<std::string> AoKeypad(const std::string&) override { return Next(); }

private:
    std::optional<std::string> Next()
    {
        if (keypad.empty())
            return std::nullopt;
        std::string t = keypad.front();
        keypad.pop_front();
        return t;
    }
};

class NoTimer : public RepeatTimer {
public:
    bool running = false;
    void Start(Millis) override { running = true; }
    void Stop() override { running = false; }
};

// Lays out a little-endian frame: total length in 4 bytes, a 3-letter code, the station in 4
// bytes, then the integers and after them the doubles. "MDO" with three integers takes 11 + 12 =
// 23 bytes; "MAO" with two integers and two doubles takes 11 + 8 + 16 = 35.
Bytes Frame(const char* code, std::int32_t station, std::initializer_list<std::int32_t> ints, std::initializer_list<double> doubles = {})
{
    Bytes b(11 + 4 * ints.size() + 8 * doubles.size());
    storeLE<std::int32_t>(b.data(), static_cast<std::int32_t>(b.size()));
    // Exactly three letters are copied, so the string's terminating zero never enters the frame.
    std::memcpy(b.data() + 4, code, 3);
    storeLE<std::int32_t>(b.data() + 7, station);
    std::size_t at = 11;
    for (std::int32_t v : ints) {
        storeLE<std::int32_t>(b.data() + at, v);
        at += 4;
    }
    for (double v : doubles) {
        storeLE<double>(b.data() + at, v);
        at += 8;
    }
    return b;
}

ClickedObject Button(const Bytes& first, const Bytes& second, const std::string& text)
{
    ClickedObject o;
    o.actionKind = graphics::action::Command;
    o.rect = {0, 0, 50, 20};
    o.caption = "按钮";
    o.command.text = text;
    o.command.page = 1;
    o.command.pageBlock = 1;
    // Byte 11 is the low byte of the frame's first integer, the block kind in the block commands
    // built here. An empty frame, as the keypad buttons pass, gives kind 0 instead of a read past
    // the end.
    o.command.blockKind = first.size() > 11 ? first[11] : 0;
    // The copy overwrites existing elements and does not grow the target, so the frame must fit
    // the room there; the used length is stored separately.
    std::ranges::copy(first, o.command.command.begin());
    o.command.commandLength = static_cast<int>(first.size());
    std::ranges::copy(second, o.command.release.begin());
    o.command.releaseLength = static_cast<int>(second.size());
    return o;
}

struct Loopback : ::testing::Test {
    StationTables tables;
    users::UserTable users;
    SystemCommandClock clock;
    TcpCommandLink link;
    StreamLog log;
    CommandStation station{tables, users, link, clock, log};
    QuietDialogs dialogs;
    NoTimer timer;
    std::filesystem::path home;

    Loopback()
    {
        char pattern[] = "/tmp/command_road_process_XXXXXX";
        home = mkdtemp(pattern);
        tables.baseAddress = "127.0.0.0";
        tables.networkAOctet = 0;
        tables.networkBOctet = 1;
        station.currentOperatorLevel = 3;
        station.currentOperatorName = "op";
        // The history station sits on the plain loopback address, so whether a test opens a
        // listener on port 2700 there decides if the history message finds a taker.
        station.historyStationAddress = "127.0.0.1";
        station.programFolder = home;
    }
    ~Loopback() override { std::filesystem::remove_all(home); }
    void Online(std::int32_t n, std::int32_t a, int redundancy = 0)
    {
        auto& r = tables.statusRecords[static_cast<std::size_t>(n)];
        // The record is cleared first, so nothing from an earlier call for the same station
        // survives in fields that are not set here.
        r = {};
        r.online = 1;
        r.addressNumber = a;
        r.networkAUp = r.networkBUp = 1;
        r.redundancy = redundancy;
        r.partnerNetworkA = r.partnerNetworkB = 1;
    }
};

TEST_F(Loopback, StationPartnerAndHistoryTakeTheExactBytes)
{
    Online(3, 3, 2);
    Listener netB("127.0.1.3", 6303); // net A has no listener: the second attempt reaches B
    Listener partner("127.0.0.53", 6303);
    Listener history("127.0.0.1", 2700);
    CommandRoad road(station, Caller::PopupAction, dialogs, timer);
    road.SetWindowName("w");
    const Bytes mdo1 = Frame("MDO", 3, {3, 21, 1});
    const Bytes mdo0 = Frame("MDO", 3, {3, 21, 0});
    road.DoubleClick(Button(mdo1, mdo0, "MDO 1"));

    // A connection's bytes are compared as one stream: the press frame directly followed by the
    // release frame, 23 + 23 = 46 bytes.
    Bytes both = mdo1;
    both.insert(both.end(), mdo0.begin(), mdo0.end());
    EXPECT_EQ(netB.Connections(1), std::vector<Bytes>{both}) << "both frames on one connection";
    EXPECT_EQ(partner.Connections(1), std::vector<Bytes>{both});
    const auto pieces = netB.Pieces();
    // TCP may hand over both frames in a single read, and then there is no gap to measure. The
    // pause is therefore checked only when two pieces arrived, with 90 ms as its lower bound.
    if (pieces.size() == 2) {
        EXPECT_GE(pieces[1].at - pieces[0].at, 90ms);
    }
    const auto messages = history.Connections(1);
    // This must be an ASSERT, since the next line reads messages[0].
    ASSERT_EQ(messages.size(), 1u);
    const std::string text(messages[0].begin(), messages[0].end());
    EXPECT_EQ(text.substr(0, 3), "HRP");
    // The line starts at 6, after the three letters "HRP" and the three characters of the length.
    const std::string line = text.substr(6);
    // The length is checked against the raw GBK bytes; after conversion to UTF-8 the Chinese text
    // would have a different size.
    EXPECT_EQ(HistoryLengthText(line.size()), text.substr(3, 3));
    EXPECT_NE(gbkToUtf8(line).find("DPU号:3数字手操器模块命令字:MDO 1 窗口:w 按钮:按钮 操作员:op\r\n"),
              std::string::npos);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Loopback, NoHistoryListenerLeavesTheActionQuick)
{
    Online(3, 3);
    Listener netA("127.0.0.3", 6303);
    CommandRoad road(station, Caller::View, dialogs, timer);
    const auto start = std::chrono::steady_clock::now();
    road.Press(Button(Frame("MDO", 3, {3, 21, 1}), Frame("MDO", 3, {3, 21, 0}), "MDO 1"));
    // The bound covers the whole press, including the command to net A and the history connect
    // that nobody accepts.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
    EXPECT_EQ(netA.Connections(1).size(), 1u);
}

TEST(TimeoutSocket, ConnectToAnAddressThatNeverAnswersGivesUpInTime)
{
    // A loopback listener whose accept queue is full drops every further SYN, so a connect to
    // it is never answered; it must end within its time. (An outside address is no good here:
    // some networks answer every address.)
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left 0, so the system picks a free one; getsockname reads it back below.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const auto port = ntohs(address.sin_port);

    // Fill the queue: the first connects complete and are never accepted.
    std::vector<int> fillers;
    for (int i = 0; i < 3; ++i) {
        // The fillers are non-blocking, so a connect that finds the queue already full returns at
        // once instead of hanging the test.
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ASSERT_GE(filler, 0);
        ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(filler);
    }
    // Gives the handshakes time to settle, so that the queue is full before the measured connect
    // starts.
    std::this_thread::sleep_for(100ms);

    CTimeoutSocket socket(Millis{300});
    const auto start = std::chrono::steady_clock::now();
    const bool ok = socket.Connect("127.0.0.1", port);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(ok);
    // The lower bound shows that the connect really waited out its 300 ms and was not refused at
    // once; the upper one leaves slack for a busy machine.
    EXPECT_GE(took, 250ms);
    EXPECT_LT(took, 1500ms);
    for (const int filler : fillers)
        ::close(filler);
    ::close(listener);
}

// The sample plant: station 1's analog manual station.
struct OnThePlant : Loopback {
    sampletest::SamplePlantProcesses plant;
    std::optional<UdpSocket> monitor;
    std::int32_t anms = 0;

    void SetUp() override
    {
        // Skipping returns from SetUp before anything is started, and the test body does not run
        // either.
        if (const std::string missing = plant.missingPrograms(); !missing.empty())
            GTEST_SKIP() << "not built: " << missing;
        ASSERT_TRUE(plant.writeProject());
        tables.stationNumbers = {1, 2};
        // The tables must be preset before the index is loaded, because loading appends at each
        // table's current count.
        tables.PresetBlockTables();
        LoadBlockIndex(tables, plant.home(), log);
        // Table 3 holds the analog manual stations. With exactly one entry, entry 0 below is
        // surely the block that the tests drive.
        ASSERT_EQ(tables.blockTables[3].count, 1) << "the feed-water valve's station";
        anms = tables.blockTables[3].entries[0].blockNumber;
        Online(1, 1);
        // The monitor socket is bound before the controller starts, so it is already there when
        // the first datagrams go out.
        monitor = UdpSocket::bindShared(protocol::kBlockMonitorPort);
        plant.startStation(1);
        // Page 1's blocks are watched from now on.
        std::optional<TcpStream> c;
        // The controller needs a while to open its command port, so refused connects are swallowed
        // and tried again for up to 20 seconds.
        ipctest::waitFor([&] {
            try {
                c = TcpStream::connect({kLoopback, 6301}, 500ms);
            } catch (const NetError&) {
            }
            return c.has_value();
        }, 20s);
        ASSERT_TRUE(c) << "the controller's command port";
        ASSERT_TRUE(c->sendAll(Frame("STR", 1, {1})));
    }
    // The analog outputs of the station in the next datagrams, until `done` holds for them.
    bool Watch(const std::function<bool(const std::vector<float>&)>& done)
    {
        return sampletest::watchBlockOutputs(*monitor, anms, done);
    }
};

TEST_F(OnThePlant, KeypadValueSetsTheSetValue)
{
    CommandRoad road(station, Caller::View, dialogs, timer);
    ClickedObject button = Button({}, {}, "");
    // Button marks its object as a command, so the kind has to be changed for the press to open
    // the keypad.
    button.actionKind = graphics::action::Keypad;
    button.keypad = {.station = 1, .page = 1, .pageBlock = 1, .blockType = 2, .blockNumber = anms};
    dialogs.keypad = {"12.5"};
    // Accepts any datagram: this proves that monitoring works before the press, so a later failure
    // points at the command.
    ASSERT_TRUE(Watch([](const std::vector<float>&) { return true; })) << "block monitoring";
    EXPECT_EQ(road.Press(button), Flow::GoOn);
    // Block type 2 is the set value, seen as output 1. 12.5 is exact in binary, so comparing
    // floats with == is sound.
    EXPECT_TRUE(Watch([](const std::vector<float>& a) { return a.size() > 1 && a[1] == 12.5f; }));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(OnThePlant, HeldMaoRaisesTheManualOutput)
{
    // The station to manual first, so that the steps move its output.
    CommandRoad road(station, Caller::View, dialogs, timer);
    road.Press(Button(Frame("MDS", 1, {0, anms, 0}), Frame("MDS", 1, {0, anms, 0}), "MDS 0"));
    ClickedObject output = Button({}, {}, "");
    output.actionKind = graphics::action::Keypad;
    // Block type 0 addresses the manual output, seen as output 0, where the other test uses type 2
    // for the set value.
    output.keypad = {.station = 1, .page = 1, .pageBlock = 1, .blockType = 0, .blockNumber = anms};
    dialogs.keypad = {"20"};
    road.Press(output);
    // The base for the climb: the last check wants at least 20 + 15 - 0.01 = 34.99, the 0.01
    // allowing for float rounding.
    const float start = 20.0f;
    ASSERT_TRUE(Watch([&](const std::vector<float>& a) { return !a.empty() && a[0] == start; })) << "manual output 20";
    const ClickedObject mao = Button(Frame("MAO", 1, {0, anms}, {1.0, 5.0}), Frame("HAO", 1, {0, anms}), "MAO +001 +005");
    road.Press(mao);
    ASSERT_TRUE(timer.running);
    // NoTimer never fires, so the test plays the timer itself: six ticks, 500 ms apart, hold the
    // button for about three seconds.
    for (int tick = 0; tick < 6; ++tick) {
        std::this_thread::sleep_for(500ms);
        road.OnRepeatTimer();
    }
    // The release takes two calls in this order, and the timer is checked only after both.
    road.ReleaseStarted();
    road.Release(mao);
    EXPECT_FALSE(timer.running);
    // Five steps of 1 and two of 5 at least.
    EXPECT_TRUE(Watch([&](const std::vector<float>& a) { return !a.empty() && a[0] >= start + 15.0f - 0.01f; }))
        << "from " << start;
    EXPECT_TRUE(dialogs.shown.empty());
}

} // namespace
} // namespace dcs::station::commands
