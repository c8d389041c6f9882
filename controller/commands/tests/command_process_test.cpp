// The built program `test` obeys command frames on its port 6300 + station: DRV freezes and
// runs it, as its controller status datagrams on 3333 show. Frames it refuses leave escaped lines
// in its log file, which stays within its bound under a flood of them; a flood of damaged input
// datagrams leaves a few lines that count it; a burst of one-shot connections loses no change
// without a line.
#include "controller/commands/tests/command_fixture.h"
#include "controller/testing/process_fixture.h"
#include "controller/testing/run_file_builder.h"

#include "platform/ipc/testing/scratch_session.h"
#include "protocol/controller_status_datagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <latch>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using dcs::runfile::TypeCode;

using namespace std::chrono;
using fixture::Frame;

namespace {

// A station number no other test of the system uses, so that programs of other test runs on the
// same host do not answer.
constexpr std::int32_t kStation = 47;

// The run flag of this station's next controller status datagram, or -1 when none comes.
int nextRunFlag(dcs::UdpSocket& status)
{
    auto d = fixture::nextOfStation(status, kStation, milliseconds(2000), 10);
    if (!d)
        return -1;
    const auto packet = dcs::protocol::decodeControllerStatusPacket(*d);
    return packet ? packet->run : -1;
}

const char kZalto[] = "IP Address:\n127.0.0.1\nbcAddr:\n127.0.0.1\nComAddr:\n127.0.0.1\n";

dcs::Bytes oneConstant()
{
    fixture::RunFileBuilder b;
    b.add({TypeCode::CONST, 1, {}, {0, 5}});
    return b.bytes();
}

bool sendFrames(const dcs::Bytes& frames)
{
    auto c = fixture::connectCommandPort(kStation, seconds(5));
    return c && c->sendAll(frames);
}

// The file's text; empty while it is not there (the log turns its file aside to begin a new one).
std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Waits until the log file holds `text`; the file as it then is (empty after the timeout).
std::string waitForLog(const std::filesystem::path& file, const std::string& text)
{
    const auto until = steady_clock::now() + seconds(10);
    while (steady_clock::now() < until) {
        std::string log = readText(file);
        if (log.find(text) != std::string::npos)
            return log;
        std::this_thread::sleep_for(milliseconds(50));
    }
    return {};
}

// The receive queue (bytes) and the drops of the UDP socket bound to `port` in this network
// namespace, from /proc/net/udp; nothing while no socket is bound to it.
struct UdpQueue {
    std::uint64_t queued = 0;
    std::uint64_t drops = 0;
};
std::optional<UdpQueue> udpSocketOn(std::uint16_t port)
{
    std::ifstream in("/proc/net/udp");
    std::string line;
    std::getline(in, line); // the heading
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode, refs, pointer;
        std::uint64_t drops = 0;
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode >>
              refs >> pointer >> drops))
            continue;
        const std::size_t colon = local.find(':');
        if (colon == std::string::npos || std::stoul(local.substr(colon + 1), nullptr, 16) != port)
            continue;
        return UdpQueue{std::stoull(queues.substr(queues.find(':') + 1), nullptr, 16), drops};
    }
    return std::nullopt;
}

TEST(CommandProcess, DrvFreezesAndRunsTheProgram)
{
    const fixture::ControllerProject project("cmd_process", kStation, kZalto, oneConstant());

    dcs::UdpSocket status = dcs::UdpSocket::bind(3333, dcs::kLoopback, true);
    dcs::ChildProcess p = project.start();
    fixture::ProcessEnder ender(p);
    auto send = sendFrames;
    EXPECT_EQ(nextRunFlag(status), 1);
    ASSERT_TRUE(send(Frame("DRV", kStation).i32(0).i32(0)));
    int flag = 1;
    for (int i = 0; i < 4 && flag == 1; ++i)
        flag = nextRunFlag(status);
    EXPECT_EQ(flag, 0) << "frozen within a few scans";
    ASSERT_TRUE(send(Frame("DRV", kStation).i32(1).i32(0)));
    for (int i = 0; i < 4 && flag == 0; ++i)
        flag = nextRunFlag(status);
    EXPECT_EQ(flag, 1);

    ASSERT_TRUE(p.signal(SIGTERM));
    EXPECT_EQ(p.wait(milliseconds(5000)), 0);
}

TEST(CommandProcess, RefusedFramesLeaveEscapedLinesInABoundedLogFile)
{
    const fixture::ControllerProject project("cmd_log", kStation, kZalto, oneConstant());
    const auto logFile = project.home / "ZALTO" / ("test_" + std::to_string(kStation) + ".log");
    dcs::ChildProcess p = project.start({"DCS_LOG_MAX_BYTES=4096"});
    fixture::ProcessEnder ender(p);

    // A frame for another station whose code bytes are a line break, an escape and a delete.
    ASSERT_TRUE(sendFrames(Frame(std::string("\n\x1B\x7F", 3), kStation + 1).i32(1)));
    const std::string log = waitForLog(logFile, "for station 48");
    EXPECT_NE(log.find("command \\x0A\\x1B\\x7F for station 48 dropped with the rest of its batch\n"),
              std::string::npos) << log;
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](char c) { return c != '\n' && static_cast<unsigned char>(c) < 0x20; }),
              0);

    // A flood: frames of this station that the codec refuses, one log line each (about 20 KB a
    // connection), every connection ended by a frame for another station that marks its end.
    for (int k = 0; k < 4; ++k) {
        dcs::Bytes flood;
        for (int i = 0; i < 250; ++i) {
            const dcs::Bytes bad = Frame("MDC", kStation).i32(9).i32(1).f64(0);
            flood.insert(flood.end(), bad.begin(), bad.end());
        }
        const std::string marker = "ZZ" + std::to_string(k);
        const dcs::Bytes end = Frame(marker, 49).i32(1);
        flood.insert(flood.end(), end.begin(), end.end());
        ASSERT_TRUE(sendFrames(flood));
        ASSERT_NE(waitForLog(logFile, "command " + marker + " for station 49"), "") << marker;
    }
    std::filesystem::path previous = logFile;
    previous += ".1";
    EXPECT_LE(std::filesystem::file_size(logFile), 4096u);
    ASSERT_TRUE(std::filesystem::exists(previous));
    EXPECT_LE(std::filesystem::file_size(previous), 4096u);
    EXPECT_GT(std::filesystem::file_size(previous), 4000u) << "filled before it was turned";
    EXPECT_NE(readText(previous).find("command MDC of 27 bytes dropped: bad field at byte 11"), std::string::npos);
    int logFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(logFile.parent_path()))
        logFiles += entry.path().filename().string().starts_with(logFile.filename().string()) ? 1 : 0;
    EXPECT_EQ(logFiles, 2) << "the log file and its previous one, nothing more";

    ASSERT_TRUE(p.signal(SIGTERM));
    EXPECT_EQ(p.wait(milliseconds(5000)), 0);
}

// With DCS_COMMAND_IDLE_TIMEOUT_S=1, a connection that drips the bytes of a frame it never ends is
// closed a second after its last whole frame, with its lines in the log, while it still drips.
TEST(CommandProcess, AConnectionThatDripsBytesIsClosedAtTheIdleTime)
{
    const fixture::ControllerProject project("cmd_drip", kStation, kZalto, oneConstant());
    const auto logFile = project.home / "ZALTO" / ("test_" + std::to_string(kStation) + ".log");
    dcs::ChildProcess p = project.start({"DCS_COMMAND_IDLE_TIMEOUT_S=1"});
    fixture::ProcessEnder ender(p);
    auto c = fixture::connectCommandPort(kStation, seconds(5));
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->sendAll(Frame("STR", kStation).i32(1)));
    dcs::Bytes unfinished = Frame("MSF", kStation).i32(TypeCode::CONST).i32(1);
    unfinished.resize(9000, 0x41);
    dcs::storeLE<std::int32_t>(unfinished.data(), 10000);
    std::size_t dripped = 0;
    bool closed = false;
    const auto until = steady_clock::now() + seconds(10);
    while (!closed && dripped < unfinished.size() && steady_clock::now() < until) {
        closed = !c->sendAll(dcs::ByteView(unfinished).subspan(dripped++, 1)) || !c->receiveSome(16, milliseconds(50));
    }
    EXPECT_TRUE(closed) << "closed while the client still drips";
    const std::string port = std::to_string(c->localPort());
    const std::string log = waitForLog(logFile, "ended inside a frame");
    EXPECT_NE(log.find("command connection from 127.0.0.1:" + port + " closed: no whole frame received for 1 s\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("command connection from 127.0.0.1:" + port + " ended inside a frame; "), std::string::npos)
        << log;
    ASSERT_TRUE(p.signal(SIGTERM));
    EXPECT_EQ(p.wait(milliseconds(5000)), 0);
}

// A thousand changes, each on a connection of its own (connect, write, close), sent by 50 senders
// at once: far more than a short listening queue holds. Each is an STR of its own page beyond 500,
// which the processor executes by logging it as ignored, with the page. Every change is executed
// once or its connection named in a line that refuses it or drops its frame (the command queue full);
// none is lost without a trace.
TEST(CommandProcess, ABurstOfOneShotConnectionsLosesNoChangeWithoutALine)
{
    const fixture::ControllerProject project("cmd_burst", kStation, kZalto, oneConstant());
    const auto logFile = project.home / "ZALTO" / ("test_" + std::to_string(kStation) + ".log");
    dcs::ChildProcess p = project.start();
    fixture::ProcessEnder ender(p);
    ASSERT_TRUE(sendFrames(Frame("STR", kStation).i32(999)));
    ASSERT_NE(waitForLog(logFile, "STR of page 999 ignored"), "") << "the port is open";

    constexpr int kChanges = 1000;
    constexpr int kSenders = 50;
    constexpr int kFirstPage = 1000; // change k goes to page kFirstPage + k
    std::atomic<int> sent{0};
    std::mutex errorsLock;
    std::vector<std::string> errors;
    std::latch start(kSenders);
    std::vector<std::thread> senders;
    for (int t = 0; t < kSenders; ++t)
        senders.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int k = t; k < kChanges; k += kSenders) {
                try {
                    auto c = dcs::TcpStream::connect({dcs::kLoopback, static_cast<std::uint16_t>(6300 + kStation)},
                                                     seconds(30));
                    if (c.sendAll(Frame("STR", kStation).i32(kFirstPage + k))) {
                        ++sent;
                        continue;
                    }
                    std::lock_guard l(errorsLock);
                    errors.push_back("change " + std::to_string(k) + ": write failed");
                } catch (const dcs::NetError& e) {
                    std::lock_guard l(errorsLock);
                    errors.push_back("change " + std::to_string(k) + ": " + e.what());
                }
            }
        });
    for (auto& t : senders)
        t.join();
    EXPECT_EQ(sent.load(), kChanges) << "every sender connects and writes: " << (errors.empty() ? "" : errors.front());

    // Until the log accounts for every change sent, or the time is up.
    const std::regex executedLine("^STR of page ([0-9]+) ignored");
    // Each connection carries one change: a line that refuses the connection, or closes it because the
    // command queue had no room for its frame, accounts for that change.
    const std::regex refusedLine(
        "^command connection from 127\\.0\\.0\\.1:[0-9]+ (refused: |closed: the command queue is full$)");
    std::multiset<int> executed;
    int refused = 0;
    std::string log;
    const auto deadline = steady_clock::now() + seconds(60);
    do {
        std::this_thread::sleep_for(milliseconds(100));
        log = readText(logFile);
        executed.clear();
        refused = 0;
        std::istringstream lines(log);
        std::string line;
        std::smatch m;
        while (std::getline(lines, line)) {
            if (std::regex_search(line, m, executedLine) && std::stoi(m[1]) >= kFirstPage)
                executed.insert(std::stoi(m[1]));
            else if (std::regex_search(line, refusedLine))
                ++refused;
        }
    } while (static_cast<int>(executed.size()) + refused < sent.load() && steady_clock::now() < deadline);
    EXPECT_EQ(static_cast<int>(executed.size()) + refused, sent.load())
        << executed.size() << " executed, " << refused << " refused or dropped with a line, of " << sent.load() << " sent\n"
        << log;
    EXPECT_EQ(std::set<int>(executed.begin(), executed.end()).size(), executed.size()) << "none executed twice";

    ASSERT_TRUE(p.signal(SIGTERM));
    EXPECT_EQ(p.wait(milliseconds(5000)), 0);
}

// 10,000 damaged input datagrams from the simulator host: the first is logged at once, then at most
// one line a second with the count of those held back, so that the lines from before the flood stay
// in the log. The lines account for every datagram the socket took.
TEST(CommandProcess, AFloodOfDamagedInputDatagramsLeavesAFewLinesThatCountIt)
{
    const fixture::ControllerProject project("input_flood", kStation, kZalto, oneConstant());
    const auto logFile = project.home / "ZALTO" / ("test_" + std::to_string(kStation) + ".log");
    dcs::ChildProcess p = project.start({"DCS_LOG_MAX_BYTES=65536"});
    fixture::ProcessEnder ender(p);
    ASSERT_TRUE(sendFrames(Frame("BEF", kStation + 1).i32(1)));
    ASSERT_NE(waitForLog(logFile, "command BEF for station 48"), "") << "a line before the flood";
    const auto inputPort = static_cast<std::uint16_t>(6600 + kStation);
    ASSERT_TRUE(dcs::ipctest::waitFor([&] { return udpSocketOn(inputPort).has_value(); }, seconds(10)));

    // Magic, station, byte count, a record count of 5 and a single record.
    const auto station = static_cast<std::uint8_t>(kStation);
    const dcs::Bytes bad = {0x12, 0x1E, station, 0, 8, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0x80, 0x3F};
    dcs::UdpSocket out = dcs::UdpSocket::sender();
    const auto start = steady_clock::now();
    for (int i = 0; i < 10000; ++i) {
        // In steps the controller can take, so that the socket drops as little as may be.
        if (i % 100 == 0)
            dcs::ipctest::waitFor([&] { return udpSocketOn(inputPort).value_or(UdpQueue{}).queued < 32768; },
                                  seconds(10));
        ASSERT_TRUE(out.sendTo({dcs::kLoopback, inputPort}, bad));
    }
    ASSERT_NE(waitForLog(logFile, "more like it"), "") << "the count comes within a second or two";
    ASSERT_TRUE(dcs::ipctest::waitFor([&] { return udpSocketOn(inputPort).value_or(UdpQueue{}).queued == 0; },
                                      seconds(10)));
    const std::uint64_t drops = udpSocketOn(inputPort).value_or(UdpQueue{}).drops;
    ASSERT_TRUE(p.signal(SIGTERM));
    EXPECT_EQ(p.wait(milliseconds(5000)), 0);
    const auto elapsed = duration_cast<seconds>(steady_clock::now() - start).count();

    const std::string log = readText(logFile);
    EXPECT_NE(log.find("command BEF for station 48"), std::string::npos) << "the lines before the flood stay";
    std::filesystem::path previous = logFile;
    previous += ".1";
    EXPECT_FALSE(std::filesystem::exists(previous)) << "the log was not turned";
    std::istringstream lines(log);
    std::string line;
    std::vector<std::string> refusals;
    std::uint64_t accounted = 0;
    const std::regex count(" … and ([0-9,]+) more like it from 127\\.0\\.0\\.1$");
    while (std::getline(lines, line)) {
        if (!line.starts_with("input packet of 16 bytes dropped: "))
            continue;
        EXPECT_TRUE(line.ends_with(" from 127.0.0.1")) << "the line names the sender: " << line;
        refusals.push_back(line);
        ++accounted;
        std::smatch m;
        if (std::regex_search(line, m, count)) {
            std::string digits = m[1];
            std::erase(digits, ',');
            accounted += std::stoull(digits);
        }
    }
    ASSERT_FALSE(refusals.empty());
    EXPECT_NE(refusals.front().find("record count larger than the packet holds"), std::string::npos)
        << refusals.front();
    EXPECT_EQ(refusals.front().find("more like it"), std::string::npos) << "the first is logged at once";
    EXPECT_GE(refusals.size(), 2u) << "the count follows";
    EXPECT_LE(refusals.size(), static_cast<std::size_t>(elapsed) + 2) << "at most one line a second";
    EXPECT_EQ(accounted, 10000 - drops) << drops << " dropped by the socket";
}

} // namespace
