// The Modbus line and the exchange beat against a real slave: libmodbus's RTU server on the far end
// of a pseudo-terminal, or raw bytes written there by the test. Frames are checked against bytes
// worked out by hand.
#include "gateways/gateway/line/serial_port.h"

#include "gateways/gateway/core/exchange_cycle.h"
#include "platform/log/log.h"
#include "protocol/live_value_areas.h"
#include "sample_plant/turbine_slave/turbine_slave.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace dcs;
using namespace dcs::gateway;
using dcs::turbineslave::hexText;
using dcs::turbineslave::PtyPair;
using dcs::turbineslave::TurbineSlave;
using namespace std::chrono_literals;

struct RecordingLauncher : LauncherSink {
    std::vector<protocol::LauncherWriteList> lists;
    void HandOver(const protocol::LauncherWriteList& list) override { lists.push_back(list); }
};

static Bytes hex(const std::string& text)
{
    Bytes out;
    std::istringstream in(text);
    unsigned v = 0;
    while (in >> std::hex >> v)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

// Slave 7, SENDAX 100, RECVAX 200; AM 0..200 bound to points 11 and 12; one AI 0..10 (point 21) and
// one TC 0..600 (point 41).
static ExchangeTables fixtureTables()
{
    ExchangeTables t;
    t.settings.slave = 7;
    t.settings.sendAx = 100;
    t.settings.recvAx = 200;
    t[TableKind::AM].count = 2;
    t[TableKind::AM].entries[0] = {"A", 11, 0, 200.0f, 0.0f, true};
    t[TableKind::AM].entries[1] = {"B", 12, 0, 200.0f, 0.0f, true};
    t[TableKind::AI].count = 1;
    t[TableKind::AI].entries[0] = {"FT101", 21, 0, 10.0f, 0.0f, true};
    t[TableKind::TC].count = 1;
    t[TableKind::TC].entries[0] = {"TE301", 41, 0, 600.0f, 0.0f, true};
    return t;
}

// Live values: the AI at half range, the TC at its upper end.
struct Areas {
    Bytes ai = Bytes(protocol::kPointAreaSize), tc = Bytes(protocol::kPointAreaSize),
          rt = Bytes(protocol::kPointAreaSize);
    Areas()
    {
        protocol::writeAreaCount(ai, 1);
        protocol::writePointRecord(ai, protocol::IoRecordKind::AI, 0, {21, 0, 5.0f, 0, 0});
        protocol::writeAreaCount(tc, 1);
        protocol::writePointRecord(tc, protocol::IoRecordKind::TC, 0, {41, 0, 600.0f, 0, 0});
    }
    SendAreas view() const { return {ai, tc, rt}; }
};

// The line's device at a path of the test's own (as /dev/ttyUSB0 is a user's), which a slave can
// leave and come back on.
class DevicePath {
public:
    DevicePath()
    {
        static std::atomic<int> made = 0;
        m_dir = std::filesystem::temp_directory_path() /
                ("gateway_line_" + std::to_string(::getpid()) + "_" + std::to_string(made++));
        std::filesystem::create_directories(m_dir);
    }
    ~DevicePath() { std::filesystem::remove_all(m_dir); }
    DevicePath(const DevicePath&) = delete;
    DevicePath& operator=(const DevicePath&) = delete;
    std::string path() const { return (m_dir / "ttyUSB0").string(); }
    void pointAt(const std::string& device)
    {
        std::filesystem::remove(path());
        std::filesystem::create_symlink(device, path());
    }

private:
    std::filesystem::path m_dir;
};

struct Beat : ::testing::Test {
    ExchangeTables tables = fixtureTables();
    Areas areas;
    RecordingLauncher launcher;
    std::ostringstream logText;
    StreamLog log{&logText};
    CSerialPort port;
    std::unique_ptr<ExchangeCycle> cycle;
    const ExchangeCycle::Clock::time_point t0{};

    void open(const std::string& device)
    {
        port.SetLog(&log);
        ASSERT_TRUE(port.Open(device)) << port.error();
        begin();
    }
    // An exchange begins on the open port.
    void begin()
    {
        cycle = std::make_unique<ExchangeCycle>(
            tables, &port, launcher, [this] { return areas.view(); }, [] { return 1700000000; }, log);
        cycle->Start(t0);
    }
    void advanceTo(int seconds) { cycle->Advance(t0 + std::chrono::seconds(seconds)); }
    // A fresh port and exchange on `device`, with nothing logged yet.
    void reopen(const std::string& device)
    {
        cycle.reset();
        port.Close();
        logText.str("");
        launcher.lists.clear();
        open(device);
    }
    // A read the test answers from the far end of `pty` with `reply`.
    void answeredRead(PtyPair& pty, const std::string& reply)
    {
        auto read = std::async(std::launch::async, [this] { cycle->OnReadTimer(); });
        EXPECT_EQ(hexText(pty.read(5s)), "07 03 00 64 00 02 85 B2");
        pty.write(hex(reply));
        read.get();
    }
};

constexpr const char* kGoodReply = "07 03 04 80 00 40 00 84 33"; // 100 and 50

TEST(SerialPort, OpensOnceAndSaysWhyItCannot)
{
    PtyPair pty;
    CSerialPort port;
    EXPECT_FALSE(port.IsOpen());
    ASSERT_TRUE(port.Open(pty.device())) << port.error();
    EXPECT_TRUE(port.IsOpen());
    EXPECT_FALSE(port.Open(pty.device())) << "a second open is refused";
    EXPECT_TRUE(port.Close());
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(port.Close()) << "a closed port counts as closed";

    CSerialPort missing;
    EXPECT_FALSE(missing.Open("/dev/no-such-line"));
    EXPECT_NE(missing.error().find("/dev/no-such-line"), std::string::npos);
    std::vector<std::uint16_t> regs;
    EXPECT_EQ(missing.ReadRegisters(7, 100, 2, regs, 1000ms), LineOutcome::NoLine);
}

TEST_F(Beat, ReadAndWriteFramesAreTheHandBuiltOnes)
{
    TurbineSlave slave(7);
    slave.setRegister(100, 0x8000);
    slave.setRegister(101, 0x4000);
    open(slave.device());

    advanceTo(6); // the read
    ASSERT_TRUE(slave.waitForRequests(1, 5s));
    EXPECT_EQ(hexText(slave.requests()[0]), "07 03 00 64 00 02 85 B2");
    ASSERT_EQ(launcher.lists.size(), 1u);
    ASSERT_EQ(launcher.lists[0].entries.size(), 2u);
    EXPECT_EQ(launcher.lists[0].entries[0], (protocol::PointWriteEntry{protocol::kWriteKindAM, 11, 100.0f, 0, 1700000000}));
    EXPECT_EQ(launcher.lists[0].entries[1], (protocol::PointWriteEntry{protocol::kWriteKindAM, 12, 50.0f, 0, 1700000000}));

    advanceTo(7); // the first write: the AI at half range, the TC at its upper end held to 65535
    ASSERT_TRUE(slave.waitForRequests(2, 5s));
    EXPECT_EQ(hexText(slave.requests()[1]), "07 10 00 C8 00 02 04 80 00 FF FF C8 A1");
    EXPECT_EQ(slave.reg(200), 0x8000);
    EXPECT_EQ(slave.reg(201), 0xFFFF);
}

TEST_F(Beat, OneReadEverySixSecondsAndFiveWritesAfterAnAnsweredOne)
{
    TurbineSlave slave(7);
    open(slave.device());
    for (int s = 1; s <= 12; ++s)
        advanceTo(s);
    const auto requests = slave.requests();
    std::string functions;
    for (const Bytes& r : requests)
        functions += r.size() > 1 && r[1] == 3 ? 'R' : 'W';
    EXPECT_EQ(functions, "RWWWWWR");
    EXPECT_EQ(cycle->reads(), 2u);
    EXPECT_EQ(cycle->writes(), 5u);
}

TEST_F(Beat, AWriteBeatLeftBehindIsPassedOverAndAReadIsNot)
{
    TurbineSlave slave(7);
    open(slave.device());
    advanceTo(6);
    advanceTo(13); // beats 7 to 13 at once: 7..11 are passed over, 12 reads, 13 writes
    EXPECT_EQ(cycle->reads(), 2u);
    EXPECT_EQ(cycle->writes(), 1u);
}

TEST_F(Beat, NoWritesAfterAnUnansweredRead)
{
    TurbineSlave slave(7);
    slave.setSilent(true);
    open(slave.device());
    for (int s = 1; s <= 11; ++s)
        advanceTo(s);
    EXPECT_EQ(slave.requests().size(), 1u);
    EXPECT_EQ(cycle->replyFlag(), 0);
    EXPECT_TRUE(launcher.lists.empty());
}

TEST_F(Beat, RawRepliesSetTheFlagOnlyWhenAFrameOfTheReadCame)
{
    struct Case {
        const char* what;
        const char* reply;
        int flag;
        std::size_t handedOver;
    };
    const std::vector<Case> cases = {
        {"answered", "07 03 04 80 00 40 00 84 33", 1, 1},
        {"bad CRC: writes enabled, nothing handed over", "07 03 04 80 00 40 00 84 34", 1, 0},
        {"another slave: refused by the line", "08 03 04 80 00 40 00 7B 33", 0, 0},
        {"exception reply", "07 83 02 20 F0", 0, 0},
        {"a reply of function 16", "07 10 00 64 00 02 00 71", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtyPair pty;
        launcher.lists.clear();
        cycle.reset();
        port.Close();
        open(pty.device());
        auto read = std::async(std::launch::async, [this] { cycle->OnReadTimer(); });
        EXPECT_EQ(hexText(pty.read(5s)), "07 03 00 64 00 02 85 B2");
        pty.write(hex(c.reply));
        read.get();
        EXPECT_EQ(cycle->replyFlag(), c.flag);
        EXPECT_EQ(launcher.lists.size(), c.handedOver);
        if (c.handedOver) {
            EXPECT_DOUBLE_EQ(tables[TableKind::AM].entries[0].value, 100.0);
            EXPECT_DOUBLE_EQ(tables[TableKind::AM].entries[1].value, 50.0);
        }
    }
}

// A slow slave's reply is taken whenever it comes before the next read is due (not only within a
// second), and the writes of that cycle follow it.
TEST_F(Beat, ASlowSlavesReplyIsTakenWithinItsCycle)
{
    for (const auto delay : {300ms, 800ms, 1500ms, 3000ms}) {
        SCOPED_TRACE(std::to_string(delay.count()) + " ms");
        PtyPair pty;
        launcher.lists.clear();
        cycle.reset();
        port.Close();
        open(pty.device());
        std::thread slave([&] {
            EXPECT_EQ(hexText(pty.read(10s)), "07 03 00 64 00 02 85 B2");
            std::this_thread::sleep_for(delay);
            pty.write(hex("07 03 04 80 00 40 00 84 33"));
            // The write that follows, answered at once.
            EXPECT_EQ(hexText(pty.read(10s)), "07 10 00 C8 00 02 04 80 00 FF FF C8 A1");
            pty.write(hex("07 10 00 C8 00 02 C0 50"));
        });
        advanceTo(6); // the read
        EXPECT_EQ(cycle->replyFlag(), 1);
        EXPECT_EQ(launcher.lists.size(), 1u);
        if (!launcher.lists.empty()) {
            EXPECT_EQ(launcher.lists[0].entries.at(0).value, 100.0f);
            EXPECT_EQ(launcher.lists[0].entries.at(1).value, 50.0f);
        }
        advanceTo(7);
        EXPECT_EQ(cycle->writes(), 1u);
        slave.join();
    }
    EXPECT_EQ(logText.str(), "") << "every read was answered";
}

// A reply that comes after the wait (here the shortest, a second, for a read that came late) is
// dropped before the next read and never taken as its answer; the unanswered read is logged.
TEST_F(Beat, AReplyAfterTheWaitIsNeverTakenForTheNextRead)
{
    PtyPair pty;
    open(pty.device());
    std::atomic<bool> lateReplySent = false;
    std::thread slave([&] {
        EXPECT_EQ(hexText(pty.read(10s)), "07 03 00 64 00 02 85 B2");
        std::this_thread::sleep_for(1500ms);
        pty.write(hex("07 03 04 80 00 40 00 84 33")); // 100 and 50, too late
        lateReplySent = true;
        EXPECT_EQ(hexText(pty.read(10s)), "07 03 00 64 00 02 85 B2");
        pty.write(hex("07 03 04 40 00 20 00 90 33")); // 50 and 25
    });
    advanceTo(11); // the read of beat 6, half a second before the next is due
    EXPECT_EQ(cycle->replyFlag(), 0);
    EXPECT_TRUE(launcher.lists.empty());
    EXPECT_EQ(logText.str(), "Gateway: slave 7 on " + pty.device() +
                                 ": the read of 2 registers from 100 failed: no reply within 1000 ms; nothing is "
                                 "handed over until a read is answered\n");
    while (!lateReplySent)
        std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(100ms); // the late reply lies on the line
    advanceTo(12);
    slave.join();
    ASSERT_EQ(launcher.lists.size(), 1u);
    EXPECT_EQ(launcher.lists[0].entries.at(0).value, 50.0f) << "the late reply was taken";
    EXPECT_EQ(launcher.lists[0].entries.at(1).value, 25.0f);
}

// A read that waits for a silent slave ends when its exchange stops, and later ones of that exchange
// at once; once the next exchange begins, a read waits its time again.
TEST(SerialPort, AWaitForTheReplyEndsWhenTheExchangeStops)
{
    PtyPair pty;
    CSerialPort port;
    ASSERT_TRUE(port.Open(pty.device())) << port.error();
    const auto start = std::chrono::steady_clock::now();
    auto read = std::async(std::launch::async, [&] {
        std::vector<std::uint16_t> regs;
        return port.ReadRegisters(7, 100, 2, regs, 20000ms);
    });
    std::this_thread::sleep_for(200ms);
    port.StopWaiting();
    EXPECT_EQ(read.get(), LineOutcome::Stopped);
    std::vector<std::uint16_t> regs;
    EXPECT_EQ(port.ReadRegisters(7, 100, 2, regs, 20000ms), LineOutcome::Stopped);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);

    port.BeginExchange();
    const auto again = std::chrono::steady_clock::now();
    EXPECT_EQ(port.ReadRegisters(7, 100, 2, regs, 300ms), LineOutcome::NoReply);
    EXPECT_GE(std::chrono::steady_clock::now() - again, 300ms) << "the stop of the last exchange is over";
}

// Two exchanges in a row on one port: the first is stopped while its read waits, which says nothing
// of a silent slave; the read of the second is answered.
TEST_F(Beat, AStoppedExchangeSaysNoSilenceAndTheNextOneIsAnswered)
{
    PtyPair pty;
    open(pty.device());
    auto read = std::async(std::launch::async, [this] { cycle->OnReadTimer(); });
    EXPECT_EQ(hexText(pty.read(5s)), "07 03 00 64 00 02 85 B2");
    cycle->StopWaiting();
    read.get();
    EXPECT_EQ(cycle->replyFlag(), 0);
    EXPECT_EQ(logText.str(), "") << "a stopped wait is no silence of the slave";

    begin();
    read = std::async(std::launch::async, [this] { cycle->OnReadTimer(); });
    EXPECT_EQ(hexText(pty.read(5s)), "07 03 00 64 00 02 85 B2");
    pty.write(hex("07 03 04 80 00 40 00 84 33"));
    read.get();
    EXPECT_EQ(cycle->replyFlag(), 1);
    ASSERT_EQ(launcher.lists.size(), 1u);
    EXPECT_EQ(launcher.lists[0].entries.at(0).value, 100.0f);
    EXPECT_EQ(logText.str(), "");
}

TEST_F(Beat, AnEmptyReadListAsksNothingAndSaysSoOnce)
{
    TurbineSlave slave(7);
    tables[TableKind::AM].count = 0;
    open(slave.device());
    for (int s = 1; s <= 13; ++s)
        advanceTo(s);
    EXPECT_TRUE(slave.requests().empty());
    EXPECT_EQ(logText.str(), "Gateway: AM=0 in \"DEHI.txt\": no registers are read from the slave\n");
}

// Each fault of the line is said once, with the device and the reason, for as long as it lasts (here
// two reads), and three answered reads in a row say that reads work again.
TEST_F(Beat, EachLineFaultIsSaidOnceAndAgainWhenReadsWork)
{
    struct Case {
        const char* what;
        std::string reply; // what the slave sends for each read
        const char* reason;
    };
    std::string longFrame = "07 03 F5";
    for (int i = 0; i < 245; ++i)
        longFrame += " 00";
    longFrame += " F5 C4";
    const std::vector<Case> cases = {
        {"an exception reply", "07 83 02 20 F0", "exception 2 (Illegal data address)"},
        {"another slave's reply", "08 03 04 80 00 40 00 7B 33", "a reply from slave 8"},
        {"a short frame", "07 03 02 80 00 51 84", "a reply of 7 bytes where 9 were due"},
        {"a 250-byte frame", longFrame, "a reply of 250 bytes where 9 were due"},
        {"a frame cut short", "07 03 04 80", "a reply cut short (no byte for 1000 ms within its frame)"},
        {"a bad CRC", "07 03 04 80 00 40 00 84 34", "a reply with a bad CRC"},
        {"a reply of function 16", "07 10 00 64 00 02 00 71", "a reply of function 16"},
        {"no reply", "", "no reply within 300 ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtyPair pty;
        reopen(pty.device());
        const auto wait = c.reply.empty() ? 300ms : 5000ms;
        for (int round = 0; round < 2; ++round) {
            auto read = std::async(std::launch::async, [this, wait] { cycle->OnReadTimer(wait); });
            EXPECT_EQ(hexText(pty.read(10s)), "07 03 00 64 00 02 85 B2");
            if (!c.reply.empty())
                pty.write(hex(c.reply));
            read.get();
        }
        EXPECT_TRUE(launcher.lists.empty());
        for (int round = 0; round < 3; ++round)
            answeredRead(pty, kGoodReply);
        EXPECT_EQ(launcher.lists.size(), 3u);
        const std::string on = "Gateway: slave 7 on " + pty.device();
        EXPECT_EQ(logText.str(), on + ": the read of 2 registers from 100 failed: " + c.reason +
                                     "; nothing is handed over until a read is answered\n" + on +
                                     " answers reads again; 2 of the last 5 reads failed\n");
    }
}

// A line that hangs up under the Gateway (a pulled adapter's; here the slave side keeps its
// pseudo-terminal) is said once, and the next request opens the same device again by its path:
// reads work again without a restart. While it is down, another device at the path is left alone
// and said once; once the path leads to the device again, it is read.
TEST_F(Beat, AHungUpLineIsOpenedAgainOnlyWhereItIsTheSameDevice)
{
    enum class Hangs { BeforeTheRequest, InTheWait };
    for (const Hangs hangs : {Hangs::BeforeTheRequest, Hangs::InTheWait}) {
        SCOPED_TRACE(hangs == Hangs::InTheWait ? "hung up while the reply is awaited" : "hung up before the request");
        DevicePath path;
        PtyPair pty;
        path.pointAt(pty.device());
        reopen(path.path());
        answeredRead(pty, kGoodReply);
        std::string reason;
        if (hangs == Hangs::BeforeTheRequest) {
            if (!pty.hangUp())
                GTEST_SKIP() << "this process may not hang up a terminal: " << std::strerror(errno);
            cycle->OnReadTimer(5000ms);
            reason = "Input/output error";
        } else {
            auto read = std::async(std::launch::async, [this] { cycle->OnReadTimer(5000ms); });
            EXPECT_EQ(hexText(pty.read(10s)), "07 03 00 64 00 02 85 B2");
            const bool hungUp = pty.hangUp();
            const int error = errno;
            if (!hungUp)
                cycle->StopWaiting();
            read.get();
            if (!hungUp)
                GTEST_SKIP() << "this process may not hang up a terminal: " << std::strerror(error);
            reason = "the device hung up";
        }
        // Another device at the path: not opened, said once.
        PtyPair other;
        path.pointAt(other.device());
        cycle->OnReadTimer(300ms);
        cycle->OnReadTimer(300ms);
        EXPECT_EQ(hexText(other.read(200ms)), "") << "nothing reached the other device";

        path.pointAt(pty.device());
        for (int round = 0; round < 3; ++round)
            answeredRead(pty, kGoodReply);
        EXPECT_EQ(launcher.lists.size(), 4u);
        const std::string on = "Gateway: slave 7 on " + path.path();
        const auto id = [](const std::string& device) {
            struct stat st {};
            ::stat(device.c_str(), &st);
            return "device " + std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev)) +
                   " (a pseudo-terminal)";
        };
        EXPECT_EQ(logText.str(), on + ": the read of 2 registers from 100 failed: " + reason +
                                     "; the device is opened again for the next request; nothing is handed over "
                                     "until a read is answered\n"
                                     "Gateway: " + path.path() + " is not opened again: it is now " +
                                     id(other.device()) + ", not " + id(pty.device()) +
                                     " that the line was opened on\n" +
                                     on + " answers reads again; 3 of the last 6 reads failed\n");
    }
}

// A noisy line: an isolated bad CRC or missed reply between answered reads is one series of
// failures, said once; reads are said to work again once three in a row were answered, with the
// count of the failed ones.
TEST_F(Beat, ANoisyLineSaysItsFailuresOnceAndTheMendWithTheirCount)
{
    PtyPair pty;
    open(pty.device());
    const auto missedRead = [&] {
        auto read = std::async(std::launch::async, [this] { cycle->OnReadTimer(300ms); });
        EXPECT_EQ(hexText(pty.read(5s)), "07 03 00 64 00 02 85 B2");
        read.get();
    };
    answeredRead(pty, kGoodReply);
    EXPECT_EQ(logText.str(), "");
    answeredRead(pty, "07 03 04 80 00 40 00 84 34"); // a bad CRC
    answeredRead(pty, kGoodReply);
    answeredRead(pty, kGoodReply);
    missedRead();
    answeredRead(pty, kGoodReply);
    answeredRead(pty, kGoodReply);
    const std::string on = "Gateway: slave 7 on " + pty.device();
    const std::string failed =
        on + ": the read of 2 registers from 100 failed: a reply with a bad CRC; nothing is handed over until a "
             "read is answered\n";
    EXPECT_EQ(logText.str(), failed);
    answeredRead(pty, kGoodReply);
    EXPECT_EQ(logText.str(), failed + on + " answers reads again; 2 of the last 7 reads failed\n");
    EXPECT_EQ(launcher.lists.size(), 6u) << "every answered read was handed over";

    // A fault after the mend opens a new series, said again.
    logText.str("");
    missedRead();
    EXPECT_EQ(logText.str(), on + ": the read of 2 registers from 100 failed: no reply within 300 ms; nothing is "
                                  "handed over until a read is answered\n");
}

// A write the slave does not confirm is said once for as long as that lasts, even between
// confirmed ones, and again once the writes of three cycles (15) were confirmed in a row; the
// reads, answered all along, say nothing.
TEST_F(Beat, AFailedWriteIsSaidOnceAndAgainWhenWritesWork)
{
    const struct {
        const char* reply;
        const char* reason;
    } cases[] = {
        {"07 90 02 2D C0", "exception 2 (Illegal data address)"},
        {"08 10 00 C8 00 02 C0 AF", "a reply from slave 8"},
        {"07 10 00 C9 00 02 91 90", "a confirmation of 2 registers from 201"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        PtyPair pty;
        reopen(pty.device());
        answeredRead(pty, kGoodReply);
        const auto write = [&](const char* reply) {
            auto written = std::async(std::launch::async, [this] { cycle->OnWriteTimer(); });
            EXPECT_EQ(hexText(pty.read(5s)), "07 10 00 C8 00 02 04 80 00 FF FF C8 A1");
            pty.write(hex(reply));
            written.get();
        };
        constexpr const char* kConfirmed = "07 10 00 C8 00 02 C0 50";
        for (const char* reply : {c.reply, kConfirmed, c.reply})
            write(reply);
        for (int round = 0; round < 14; ++round)
            write(kConfirmed);
        const std::string on = "Gateway: slave 7 on " + pty.device();
        const std::string failed = on + ": the write of 2 registers from 200 failed: " + c.reason + "\n";
        EXPECT_EQ(logText.str(), failed) << "14 confirmed writes in a row do not yet end the series";
        write(kConfirmed);
        EXPECT_EQ(logText.str(), failed + on + " takes writes again; 2 of the last 18 writes failed\n");
    }
}

// A slave address or first register the lists refused is no request at all.
TEST_F(Beat, RefusedSettingsAskNothingOfTheSlave)
{
    const struct {
        const char* what;
        bool slave, sendAx, recvAx;
        const char* functions;
    } cases[] = {
        {"slave refused", true, false, false, ""},
        {"SENDAX refused: no reads, so no writes", false, true, false, ""},
        {"RECVAX refused: reads only", false, false, true, "RR"},
        {"nothing refused", false, false, false, "RWWWWWR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TurbineSlave slave(7);
        tables.settings.slaveRefused = c.slave;
        tables.settings.sendAxRefused = c.sendAx;
        tables.settings.recvAxRefused = c.recvAx;
        reopen(slave.device());
        for (int s = 1; s <= 12; ++s)
            advanceTo(s);
        std::string functions;
        for (const Bytes& r : slave.requests())
            functions += r.size() > 1 && r[1] == 3 ? 'R' : 'W';
        EXPECT_EQ(functions, c.functions);
        EXPECT_EQ(logText.str(), "");
    }
}

// The slave's pseudo-terminal is closed at its far end (before a request, or while its reply is
// awaited): said once, and never opened again. Another terminal opened afterwards (a login's,
// another program's) takes its name: the Gateway sends it nothing and reads nothing typed there,
// however often it asks.
TEST_F(Beat, AClosedPseudoTerminalIsNotOpenedAgainUnderItsName)
{
    enum class Closes { BeforeTheRequest, InTheWait };
    for (const Closes closes : {Closes::BeforeTheRequest, Closes::InTheWait}) {
        SCOPED_TRACE(closes == Closes::InTheWait ? "closed while the reply is awaited" : "closed before the request");
        auto pty = std::make_unique<PtyPair>();
        const std::string name = pty->device();
        reopen(name);
        answeredRead(*pty, kGoodReply);
        if (closes == Closes::BeforeTheRequest) {
            pty.reset();
            cycle->OnReadTimer(5000ms);
        } else {
            auto read = std::async(std::launch::async, [this] { cycle->OnReadTimer(5000ms); });
            EXPECT_EQ(hexText(pty->read(10s)), "07 03 00 64 00 02 85 B2");
            pty.reset();
            read.get();
        }
        // The lowest free number is given: in a devpts instance of the test's own, the closed one's.
        std::vector<std::unique_ptr<PtyPair>> others;
        while (others.size() < 64 && (others.empty() || others.back()->device() != name))
            others.push_back(std::make_unique<PtyPair>());
        if (others.back()->device() != name)
            GTEST_SKIP() << name << " went to another program of this host";
        PtyPair& other = *others.back();
        const std::string typed = "ls -l /home/operator\r"; // what its user types
        other.write(Bytes(typed.begin(), typed.end()));
        for (int round = 0; round < 3; ++round) {
            cycle->OnReadTimer(300ms);
            cycle->OnWriteTimer();
        }
        EXPECT_EQ(hexText(other.read(200ms)), "") << "no frame of the Gateway reached the terminal";
        const Bytes got = other.readNear(5s);
        EXPECT_EQ(std::string(got.begin(), got.end()), typed) << "all that was typed reached the terminal's program";
        EXPECT_EQ(launcher.lists.size(), 1u);
        EXPECT_EQ(logText.str(),
                  "Gateway: the pseudo-terminal " + name +
                      " was closed at its far end; it is not opened again, as a terminal opened under its name since "
                      "is another program's\n"
                      "Gateway: slave 7 on " + name + ": the read of 2 registers from 100 failed: " +
                      (closes == Closes::InTheWait ? "the device hung up" : "Input/output error") +
                      "; nothing is handed over until a read is answered\n");
    }
}
