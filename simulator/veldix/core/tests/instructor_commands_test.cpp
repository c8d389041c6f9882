// The instructor commands against fake controllers on loopback ports 6300 + station and a fake
// controller manager on 6351: which frames go where, their bytes on the wire, and the log lines.
#include "controller_tools/zalto/core/tests/zalto_fixture.h"
#include "platform/net/net.h"
#include "platform/process/process.h"
#include "platform/shm/testing/leftover_areas.h"
#include "simulator/veldix/core/instructor_commands.h"
#include "simulator/veldix/core/testing/veldix_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

namespace dcs::veldix {
namespace {

using namespace std::chrono_literals;
using testing::eventually;

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A listener on a loopback port that keeps the bytes of every connection, the urgent byte in line
// when `inlineUrgent`.
class FakeListener {
public:
    // The socket is already listening before the thread starts, so a test may send as soon as the
    // object exists: a connection made before the first accept waits in the backlog.
    FakeListener(std::uint16_t port, bool inlineUrgent = true)
        : m_listener(TcpListener::listen(port, kLoopback)), m_inline(inlineUrgent)
    {
        m_thread = std::thread([this] { run(); });
    }
    ~FakeListener()
    {
        // The flag is looked at only between connections, so the join waits about 20 ms when idle,
        // and for the end of the current reading when a peer is still connected.
        m_stop = true;
        m_thread.join();
    }
    std::vector<Bytes> connections() const
    {
        std::lock_guard l(m_mutex);
        return m_connections;
    }

private:
    void run()
    {
        while (!m_stop) {
            auto stream = m_listener.accept(20ms);
            if (!stream)
                continue;
            // By default the kernel keeps a TCP urgent byte out of the normal stream and an
            // ordinary read skips it. With SO_OOBINLINE it stays at its place among the other
            // bytes, so the whole frame with its trailer can be compared.
            if (m_inline) {
                const int on = 1;
                ::setsockopt(stream->fd(), SOL_SOCKET, SO_OOBINLINE, &on, sizeof on);
            }
            Bytes got;
            while (auto part = stream->receiveSome(100, 2s)) {
                if (part->empty())
                    break;
                got.insert(got.end(), part->begin(), part->end());
            }
            // A connection is stored only after its reading has ended, so connections().size()
            // counts finished connections and a test never compares a half-received frame. The
            // lock covers the store alone, not the slow reading.
            std::lock_guard l(m_mutex);
            m_connections.push_back(got);
        }
    }
    TcpListener m_listener;
    bool m_inline;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<Bytes> m_connections;
    std::thread m_thread;
};

struct Commands : ::testing::Test {
    Commands()
    {
        // With networks 0 and 1, a report given as coming from network 0 counts as network A and
        // from 1 as network B; heard() relies on these two numbers.
        addresses.update([](simulator::ControllerAddresses& a) {
            a.controllerAddress = "127.0.0.1";
            a.networkA = 0; // loopback's third number
            a.networkB = 1;
        });
        // The lines are kept under a mutex because the window callback may run on another thread
        // than the test that reads them through logLines().
        log.setLogWindow([this](int slot) {
            std::lock_guard l(linesMutex);
            lines.push_back(log.slotText(slot));
        });
        log.enable(true);
        states.InitStationStates(std::vector<StationAddressText>{{1, "a"}, {3, "b"}, {5, "c"}, {7, "d"}});
    }
    // Heard through network `net` (0: A, 1: B, other: neither), then published.
    void heard(std::int32_t station, int net)
    {
        // The last two arguments are the numbers of networks A and B, against which `net` is
        // compared: 0 matches A, 1 matches B, and 9 matches neither but still marks the station as
        // heard.
        states.TakeStationReport(station, "127.0.0.1", net, 0, 1);
    }
    // A report becomes visible in the published states only with a tick, so each test calls this
    // after its heard() calls and before it sends.
    void publish() { states.NetStateTick(stations); }
    std::vector<std::string> logLines()
    {
        std::lock_guard l(linesMutex);
        return lines;
    }

    simulator::AddressBook addresses;
    MessageLog log;
    StationStateTables states;
    std::vector<std::int32_t> stations{1, 3, 5, 7};
    std::mutex linesMutex;
    std::vector<std::string> lines;
};

// Station, first, second of a 19-byte request frame with its code.
Bytes frame(std::string_view code, std::int32_t station, std::int32_t first, std::int32_t second)
{
    // The length 19 counts itself: 4 length bytes, 3 code letters and three 4-byte integers. The
    // code must therefore have exactly three letters. frame("SNP", 3, 1, 3) gives 13 00 00 00, the
    // letters SNP, 03 00 00 00, 01 00 00 00, 03 00 00 00.
    Bytes f = {19, 0, 0, 0};
    f.insert(f.end(), code.begin(), code.end());
    for (const std::int32_t v : {station, first, second})
        for (int i = 0; i < 4; ++i)
            f.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return f;
}

Bytes withZeros(Bytes f)
{
    // The link sends ten zero bytes after the frame, so a 19-byte request is 29 bytes on the wire,
    // while the length field still says 19.
    f.resize(f.size() + 10, 0);
    return f;
}

TEST(CommandRequests, MapTheCommandWords)
{
    struct Case {
        int number, n;
        std::optional<CommandRequest> request;
    };
    // The sign of the second number chooses the first field and its size the second: (1, 4) gives
    // 1, 4 and (1, -4) gives 0, 4. Command 2 turns the sign round: 3 gives 0, 3 and the backtrack
    // -3 gives 1, 3. Commands 3, 7 and 9 give no request, so their result must not be
    // dereferenced.
    const Case cases[] = {
        {0, 1, CommandRequest{"DRV", 1, 0}},   {0, -1, CommandRequest{"DRV", 0, 0}},
        {1, 4, CommandRequest{"IRW", 1, 4}},   {1, -4, CommandRequest{"IRW", 0, 4}},
        {2, 3, CommandRequest{"SNP", 0, 3}},   {2, -3, CommandRequest{"SNP", 1, 3}},
        {3, 1, std::nullopt},                  {4, -1, CommandRequest{"DSN", -1, 0}},
        {5, 2, CommandRequest{"DIN", 2, 0}},   {6, 7, CommandRequest{"DPU", 1, 7}},
        {6, -51, CommandRequest{"DPU", -1, -1}}, {7, 1, std::nullopt},
        {9, -1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeCommandRequest(c.number, c.n), c.request) << c.number << " " << c.n;
}

TEST_F(Commands, ASnapshotBacktrackGoesToEveryOnlineStationWithANetwork)
{
    heard(1, 0); // network A only
    heard(3, 1); // network B only
    heard(5, 9); // online, but neither network
    publish();   // 7 never heard: offline
    // Stations 5 and 7 get listeners too, so that a frame wrongly sent to them would be recorded
    // instead of failing to connect.
    FakeListener s1(6301), s3(6303), s5(6305), s7(6307);
    InstructorCommandSender sender(log, addresses, states, [this] { return stations; });
    sender.Send(*MakeCommandRequest(2, -3));
    ASSERT_TRUE(eventually([&] { return s1.connections().size() == 1 && s3.connections().size() == 1; }));
    // The sender must have finished with all stations before the test claims that 5 and 7 received
    // nothing and that the log is complete.
    sender.WaitIdle();
    EXPECT_EQ(s1.connections()[0], withZeros(frame("SNP", 1, 1, 3)));
    EXPECT_EQ(s1.connections()[0].size(), 29u);
    EXPECT_EQ(s3.connections()[0], withZeros(frame("SNP", 3, 1, 3)));
    EXPECT_TRUE(s5.connections().empty());
    EXPECT_TRUE(s7.connections().empty());
    // Only the offline station is logged, as "station 7 offline, SNP command not issued". Station
    // 5, online but on neither network, is passed over without a line.
    EXPECT_EQ(logLines(), std::vector<std::string>{"7站离线SNP命令下发失败!"});
}

TEST_F(Commands, TheManagersRequestsGoOnceToStation51)
{
    heard(1, 0);
    heard(3, 0);
    publish();
    // Station 51 follows the same port rule as the others: 6300 + 51 = 6351.
    FakeListener manager(6351);
    InstructorCommandSender sender(log, addresses, states, [this] { return stations; });
    sender.Send(*MakeCommandRequest(6, -51));
    // Waiting after each send keeps the order of the connections equal to the order of the
    // commands, which got[0] to got[2] depend on.
    sender.WaitIdle();
    sender.Send(*MakeCommandRequest(4, -1));
    sender.WaitIdle();
    sender.Send(*MakeCommandRequest(5, 2));
    sender.WaitIdle();
    // Two stations are online, yet three commands give three connections: these requests are not
    // repeated for each station.
    ASSERT_TRUE(eventually([&] { return manager.connections().size() == 3; }));
    const auto got = manager.connections();
    // The explicit length 19 is needed because the literal holds zero bytes, at the first of which
    // the string would otherwise end. \x13 is the length 19 and \x33 the station 51. The DPU
    // request with -1, -1 travels under the code RUN.
    EXPECT_EQ(got[0], withZeros(bytesOf(std::string("\x13\0\0\0RUN\x33\0\0\0\xff\xff\xff\xff\xff\xff\xff\xff", 19))));
    // DSN and DIN both travel as DLF and differ in the field they fill: DSN with -1 becomes 1, -1
    // and DIN with 2 becomes -1, 2.
    EXPECT_EQ(got[1], withZeros(frame("DLF", 51, 1, -1)));
    EXPECT_EQ(got[2], withZeros(frame("DLF", 51, -1, 2)));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(Commands, AnEmptyStationListStillReachesTheManager)
{
    FakeListener manager(6351);
    InstructorCommandSender sender(log, addresses, states, [] { return std::vector<std::int32_t>{}; });
    sender.Send(*MakeCommandRequest(4, -1));
    sender.WaitIdle();
    ASSERT_TRUE(eventually([&] { return manager.connections().size() == 1; }));
    EXPECT_EQ(manager.connections()[0], withZeros(frame("DLF", 51, 1, -1)));
}

TEST_F(Commands, TheFrameArrivesWholeInTheStreamAheadOfTheUrgentByte)
{
    heard(7, 0);
    publish();
    FakeListener s7(6307, false); // the urgent byte left out of the stream
    InstructorCommandSender sender(log, addresses, states, [this] { return stations; });
    sender.Send(*MakeCommandRequest(0, 1));
    sender.WaitIdle();
    ASSERT_TRUE(eventually([&] { return s7.connections().size() == 1; }));
    const Bytes got = s7.connections()[0];
    // Only the first 19 bytes are fixed here. The urgent byte is missing from the stream, so the
    // test asks that whatever follows the frame be zero and does not count it.
    ASSERT_GE(got.size(), 19u);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + 19), frame("DRV", 7, 1, 0));
    for (std::size_t i = 19; i < got.size(); ++i)
        EXPECT_EQ(got[i], 0) << i;
}

TEST_F(Commands, FourFailedConnectsLogTheTimeOut)
{
    heard(5, 0);
    publish();
    InstructorCommandSender sender(log, addresses, states, [] { return std::vector<std::int32_t>{5}; });
    // The limit holds for one connect attempt; shortening it keeps the repeated attempts from
    // slowing the test.
    sender.setConnectTimeout(200ms);
    sender.Send(*MakeCommandRequest(1, 2)); // nobody listens on 6305
    sender.WaitIdle();
    const auto got = logLines();
    ASSERT_EQ(got.size(), 2u);
    // Two lines are logged and the last is the time-out, which names the address and port 6300 + 5
    // = 6305.
    EXPECT_EQ(got[1], "向IP:127.0.0.1, Port:6305下发命令超时!");
}

// The real controller manager (offscreen, in a project with stand-in controllers) takes the
// manager's requests as the link sends them: urgent, with the trailing zero bytes.
TEST_F(Commands, TheControllerManagerDeletesAndStartsOnRequest)
{
    const char* bin = std::getenv("DCS_BIN");
    ASSERT_NE(bin, nullptr);
    if (!std::filesystem::exists(std::filesystem::path(bin) / "Zalto"))
        GTEST_SKIP() << "Zalto is not built";
    zalto::fixture::TempFolder home;
    zalto::fixture::writeStandInController(home.path());
    zalto::fixture::writePointDatabase(home.path() / "Project/DataBase/Rdb_e.rdb", {1, 2, 3});
    // One snapshot file and one initial-condition file: the delete request must remove the first
    // and leave the second.
    zalto::fixture::writeText(home.path() / "ZALTO/Snap/Node1/Snap_1Node_1SN.simsnp", "x");
    zalto::fixture::writeText(home.path() / "ZALTO/IC/Node2/Init_2Node_3SN.simini", "x");
    std::filesystem::create_directories(home.path() / "runtime");
    std::filesystem::permissions(home.path() / "runtime", std::filesystem::perms::owner_all);
    // The station memories the manager makes, which it keeps when it ends.
    const shmtest::LeftoverAreas areas("veldix_zalto_" + std::to_string(::getpid()) + "_");
    const std::string q = "'" + home.path().string() + "'";
    // exec replaces the shell with the manager, so terminate() at the end reaches the program
    // itself and not a shell around it. The single quotes keep a path with spaces together.
    auto manager = ChildProcess::start(
        "/bin/sh", {"-c", "cd " + q + " && DCS_HOME=" + q + " DCS_SHM_PREFIX=" + areas.prefix() +
                              " XDG_RUNTIME_DIR=" + q + "/runtime QT_QPA_PLATFORM=offscreen exec '" + bin +
                              "/Zalto' 2> " + q + "/zalto.err"});
    // The manager needs time to open its port. The probe connects without sending a frame and
    // counts a NetError as not ready yet, for up to 30 seconds.
    ASSERT_TRUE(eventually([] {
        try {
            TcpStream::connect({kLoopback, 6351}, 500ms);
            return true;
        } catch (const NetError&) {
            return false;
        }
    }, 30s));

    InstructorCommandSender sender(log, addresses, states, [] { return std::vector<std::int32_t>{}; });
    const auto home_ = home.path();
    sender.Send(*MakeCommandRequest(4, -1)); // every snapshot file
    EXPECT_TRUE(eventually([&] { return !std::filesystem::exists(home_ / "ZALTO/Snap/Node1/Snap_1Node_1SN.simsnp"); },
                           30s));
    // This is looked at after the snapshot file has gone, when the delete request has demonstrably
    // been carried out.
    EXPECT_TRUE(std::filesystem::exists(home_ / "ZALTO/IC/Node2/Init_2Node_3SN.simini"));
    sender.Send(*MakeCommandRequest(6, 7)); // start station 7
    EXPECT_TRUE(zalto::fixture::waitForFile(home_ / "pid_7"));
    sender.Send(*MakeCommandRequest(6, -51)); // stop them all
    EXPECT_TRUE(zalto::fixture::waitForFile(home_ / "stopped_7"));
    sender.WaitIdle();
    EXPECT_TRUE(logLines().empty());
    manager.terminate(3000ms);
}

} // namespace
} // namespace dcs::veldix
