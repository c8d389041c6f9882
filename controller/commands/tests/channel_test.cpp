// The command port, the input receiver and the reply channel over real sockets on loopback.
#include "controller/commands/tests/command_fixture.h"
#include "controller/testing/controller_fixture.h"
#include "controller/testing/point_tables_fixture.h"
#include "controller/testing/run_file_builder.h"

#include "controller/scan/algorithms/operator_block_layout.h"
#include "controller/commands/command_channel.h"
#include "controller/commands/command_services.h"
#include "controller/commands/input_datagrams.h"
#include "controller/commands/input_receiver.h"
#include "controller/load/run_file_loader.h"
#include "controller/load/startup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using fixture::Frame;
using namespace dcs::controller;
using namespace std::chrono_literals;
using dcs::protocol::kIoInputMagic;

namespace {

constexpr std::uint32_t kOtherLoopback = 0x7F000002; // 127.0.0.2

dcs::Bytes oneConstant()
{
    fixture::RunFileBuilder b;
    b.add({TypeCode::CONST, 1, {}, {0, 5}});
    return b.bytes();
}

// A station whose command port listens on a free port of loopback.
class ChannelStation {
public:
    explicit ChannelStation(PeerFilter peers = loopbackOnly(), CommandChannelLimits limits = {})
        : station(oneConstant())
    {
        channel = std::make_unique<CommandChannel>(station.queue, station.flags, std::move(peers), station.log, limits);
        EXPECT_TRUE(channel->open(0));
        server = std::thread([this] { channel->serve(); });
    }
    ~ChannelStation()
    {
        channel->stop();
        server.join();
    }
    static PeerFilter loopbackOnly()
    {
        PeerFilter f;
        f.allow(dcs::kLoopback);
        return f;
    }

    dcs::TcpStream connect() { return dcs::TcpStream::connect({dcs::kLoopback, channel->port()}, 2000ms); }
    // Waits until `n` more frames than before have been queued.
    void waitQueued(std::uint64_t n)
    {
        ASSERT_TRUE(station.queue.waitForAppended(queued += n, 2000ms)) << "frames not queued";
    }
    void scan()
    {
        std::lock_guard l(station.lock);
        station.scan->run();
    }

    fixture::CommandStation station;
    std::unique_ptr<CommandChannel> channel;
    std::thread server;
    std::uint64_t queued = 0;
};

// Whether the port closes `c` within `limit` (what it may send back is read and dropped).
bool closedWithin(dcs::TcpStream& c, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline)
        if (!c.receiveSome(16, 100ms))
            return true;
    return false;
}

TEST(CommandChannel, RunFlagFollowsDrvFrames)
{
    ChannelStation s;
    auto client = s.connect();
    ASSERT_TRUE(client.sendAll(Frame("DRV", 1).i32(1).i32(0)));
    s.waitQueued(1);
    s.scan();
    EXPECT_EQ(s.station.flags.run.load(), 1);
    ASSERT_TRUE(client.sendAll(Frame("DRV", 1).i32(2).i32(0)));
    s.waitQueued(1);
    s.scan();
    EXPECT_EQ(s.station.flags.run.load(), 0);
}

TEST(CommandChannel, SplitFrameInterleavedWithAnotherConnection)
{
    ChannelStation s;
    const dcs::Bytes split = Frame("STR", 1).i32(5);
    auto a = s.connect();
    auto b = s.connect();
    ASSERT_TRUE(a.sendAll(dcs::ByteView(split).first(6)));
    ASSERT_TRUE(b.sendAll(Frame("STR", 1).i32(6)));
    s.waitQueued(1);
    ASSERT_TRUE(a.sendAll(dcs::ByteView(split).subspan(6)));
    s.waitQueued(1);
    s.scan();
    EXPECT_EQ(s.station.tables->pages.count(5), 1);
    EXPECT_EQ(s.station.tables->pages.count(6), 1);
    EXPECT_EQ(s.station.log.text(), "");
}

TEST(CommandChannel, BatchStopsAtAFrameForAnotherStation)
{
    ChannelStation s;
    auto client = s.connect();
    ASSERT_TRUE(client.sendAll(
        fixture::join({Frame("STR", 1).i32(1), Frame("STR", 2).i32(2), Frame("STR", 1).i32(3)})));
    s.waitQueued(3);
    s.scan();
    EXPECT_EQ(s.station.tables->pages.count(1), 1);
    EXPECT_EQ(s.station.tables->pages.count(2), 0);
    EXPECT_EQ(s.station.tables->pages.count(3), 0);
}

TEST(CommandChannel, WatchedPageAndFrozenFilter)
{
    ChannelStation s;
    auto client = s.connect();
    ASSERT_TRUE(client.sendAll(fixture::join({Frame("STR", 1).i32(9), Frame("STR", 1).i32(9), Frame("STP", 1).i32(9),
                                              Frame("DRV", 1).i32(0).i32(0)})));
    s.waitQueued(4);
    s.scan();
    EXPECT_TRUE(s.station.tables->pages.watched(9));
    ASSERT_EQ(s.station.flags.run.load(), 0);
    // Frozen: the MSF is dropped at reception, the DRV behind it in the same write passes.
    ASSERT_TRUE(client.sendAll(fixture::join({Frame("MSF", 1).i32(TypeCode::CONST).i32(1).f64(0).f64(8), Frame("DRV", 1).i32(1).i32(0)})));
    s.waitQueued(1);
    {
        std::lock_guard l(s.station.lock);
        const auto batch = s.station.queue.takeLocked();
        ASSERT_EQ(batch.size(), 1u);
        EXPECT_EQ(dcs::protocol::decodeFrameHeader(batch[0].bytes)->code, "DRV");
    }
}

// Every command code, frozen and running: while the controller is frozen only run and freeze,
// snapshot, initial condition and block monitoring on and off reach the queue; every other code,
// and a code no controller knows, is dropped at reception. Running, every frame is queued. Each
// frame goes with a block monitoring frame behind it in the same write, which marks when the
// connection's bytes have all been taken.
TEST(CommandChannel, WhatPassesWhileFrozen)
{
    using dcs::protocol::CommandCode;
    struct Case {
        const char* code;
        bool passesWhileFrozen;
    };
    const Case cases[] = {
        {"DRV", true},  {"SNP", true},  {"IRW", true},  {"STR", true},  {"STP", true},  {"DSN", false},
        {"DIN", false}, {"ACC", false}, {"MSF", false}, {"MSH", false}, {"MSC", false}, {"MSU", false},
        {"MDF", false}, {"MDH", false}, {"MDC", false}, {"MDU", false}, {"ACK", false}, {"DAO", false},
        {"HDA", false}, {"EAO", false}, {"DDO", false}, {"PDO", false}, {"CDO", false}, {"FAO", false},
        {"FSP", false}, {"MAO", false}, {"MSP", false}, {"HAO", false}, {"MDO", false}, {"MDS", false},
        {"XYZ", false},
    };
    // The table holds every code of the command set.
    std::set<std::string> listed;
    for (const Case& c : cases)
        listed.insert(c.code);
    for (int k = 0; k <= static_cast<int>(CommandCode::MDS); ++k)
        EXPECT_EQ(listed.count(std::string(dcs::protocol::commandText(static_cast<CommandCode>(k)))), 1u) << k;

    ChannelStation s;
    auto client = s.connect();
    for (const int run : {0, 1}) {
        s.station.flags.run.store(run);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.code) + (run ? " running" : " frozen"));
            const bool passes = run == 1 || c.passesWhileFrozen;
            const dcs::Bytes command = Frame(c.code, 1).i32(1).i32(2).f64(0).f64(0);
            ASSERT_TRUE(client.sendAll(fixture::join({command, Frame("STR", 1).i32(499)})));
            s.waitQueued(passes ? 2 : 1);
            std::lock_guard l(s.station.lock);
            const auto batch = s.station.queue.takeLocked();
            ASSERT_EQ(batch.size(), passes ? 2u : 1u);
            if (passes)
                EXPECT_EQ(batch[0].bytes, command);
            EXPECT_EQ(dcs::protocol::decodeFrameHeader(batch.back().bytes)->code, "STR");
        }
    }
}

TEST(CommandChannel, PeersNotOnTheListAreRefused)
{
    PeerFilter other;
    other.allow(0x0A090909);
    ChannelStation s(other);
    auto client = s.connect();
    client.sendAll(Frame("DRV", 1).i32(0).i32(0));
    std::optional<dcs::Bytes> got = dcs::Bytes{};
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (got && got->empty() && std::chrono::steady_clock::now() < deadline)
        got = client.receiveSome(16, 100ms);
    EXPECT_FALSE(got) << "the connection is closed";
    EXPECT_EQ(s.station.queue.appended(), 0u);
    EXPECT_NE(s.station.log.text().find("command connection from 127.0.0.1:"), std::string::npos);
    EXPECT_NE(s.station.log.text().find("refused: not an allowed peer"), std::string::npos);

    // Further attempts of the same peer are refused without a line each.
    for (int i = 0; i < 3; ++i) {
        auto again = s.connect();
        got = dcs::Bytes{};
        const auto until = std::chrono::steady_clock::now() + 2s;
        while (got && got->empty() && std::chrono::steady_clock::now() < until)
            got = again.receiveSome(16, 100ms);
        EXPECT_FALSE(got);
    }
    const std::string log = s.station.log.text();
    EXPECT_EQ(log.find("not an allowed peer"), log.rfind("not an allowed peer")) << log;
}

// The file descriptor of the listening socket on `port`, found among the process's descriptors.
int listeningDescriptor(std::uint16_t port)
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        int listening = 0;
        socklen_t len = sizeof listening;
        sockaddr_in a{};
        socklen_t alen = sizeof a;
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &len) == 0 && listening &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &alen) == 0 && ntohs(a.sin_port) == port)
            return fd;
    }
    return -1;
}

// Accepts that fail (the descriptor turned into a bound socket that does not listen) are retried;
// once it listens again, a waiting client is served. When the descriptor is no socket at all,
// the loop says so and ends.
TEST(CommandChannel, AcceptFailuresAreRetriedAndAGoneSocketEndsTheLoop)
{
    fixture::CommandStation station(oneConstant());
    CommandChannel channel(station.queue, station.flags, ChannelStation::loopbackOnly(), station.log);
    ASSERT_TRUE(channel.open(0));
    const int fd = listeningDescriptor(channel.port());
    ASSERT_GE(fd, 0);
    // A second listener on a free port stands by; the channel's descriptor first becomes a bound
    // socket that does not listen: every accept fails at once.
    auto standby = dcs::TcpListener::listen(0, dcs::kLoopback);
    const int standbyFd = listeningDescriptor(standby.localPort());
    const int notListening = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(notListening, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    ASSERT_GE(::dup2(notListening, fd), 0);
    ::close(notListening);
    std::atomic<bool> ended{false};
    std::thread server([&] {
        channel.serve();
        ended = true;
    });
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(ended) << "failed accepts are retried";
    // Listening again (the stand-by socket under the channel's descriptor): a client is served.
    auto client = dcs::TcpStream::connect({dcs::kLoopback, standby.localPort()}, 2000ms);
    ASSERT_GE(::dup2(standbyFd, fd), 0);
    ASSERT_TRUE(client.sendAll(Frame("STR", 1).i32(4)));
    EXPECT_TRUE(station.queue.waitForAppended(1, 3000ms)) << "served after the failures";
    // No socket any more: the loop ends with its line.
    const int devNull = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(::dup2(devNull, fd), 0);
    ::close(devNull);
    for (int i = 0; i < 300 && station.log.text().find("listening socket is gone") == std::string::npos; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_NE(station.log.text().find("command port: the listening socket is gone; no more connections"),
              std::string::npos)
        << station.log.text();
    channel.stop();
    server.join();
    EXPECT_TRUE(ended);
}

// A connection that completes no frame for the idle time is closed with a line and frees its
// place, whether it is silent or drips bytes that make no frame (an unfinished frame, or zero
// padding after its last frame): the client keeps dripping until it sees the end.
TEST(CommandChannel, AConnectionWithoutAWholeFrameForTheIdleTimeIsClosed)
{
    // The head of a frame of 10000 bytes, and less than the rest of it.
    dcs::Bytes unfinished = Frame("MSF", 1).i32(TypeCode::CONST).i32(1);
    unfinished.resize(9000, 0x41);
    dcs::storeLE<std::int32_t>(unfinished.data(), 10000);
    struct Case {
        const char* what;
        dcs::Bytes drip; // sent a byte at a time after the first frame; empty: silent
        const char* ended; // a further line, or null
    };
    const Case cases[] = {
        {"silent", {}, nullptr},
        {"drips an unfinished frame", unfinished, "ended inside a frame; "},
        {"drips zero padding", dcs::Bytes(10000, 0), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStation s(ChannelStation::loopbackOnly(), {.places = 1, .idle = 600ms});
        auto client = s.connect();
        ASSERT_TRUE(client.sendAll(Frame("STR", 1).i32(1)));
        s.waitQueued(1);
        bool closed = false;
        std::size_t dripped = 0;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!closed && std::chrono::steady_clock::now() < deadline) {
            if (dripped < c.drip.size() && !client.sendAll(dcs::ByteView(c.drip).subspan(dripped++, 1)))
                closed = true;
            closed = closed || !client.receiveSome(16, 50ms);
        }
        EXPECT_TRUE(closed) << "the connection is closed";
        if (!c.drip.empty())
            EXPECT_LT(dripped, c.drip.size()) << "closed while the client still drips";
        const std::string log = s.station.log.text();
        EXPECT_NE(log.find("command connection from 127.0.0.1:" + std::to_string(client.localPort()) +
                           " closed: no whole frame received for 0.6 s"),
                  std::string::npos)
            << log;
        if (c.ended)
            EXPECT_NE(log.find(c.ended), std::string::npos) << log;
        // The place is free again.
        auto next = s.connect();
        ASSERT_TRUE(next.sendAll(Frame("STR", 1).i32(3)));
        s.waitQueued(1);
    }
}

TEST(CommandChannel, ConnectionCapAndBadLength)
{
    ChannelStation s(ChannelStation::loopbackOnly(), {.places = 1});
    auto first = s.connect();
    ASSERT_TRUE(first.sendAll(Frame("STR", 1).i32(1)));
    s.waitQueued(1);
    auto second = s.connect();
    ASSERT_TRUE(second.sendAll(Frame("STR", 1).i32(2)));
    // Refused once it has waited for a place (2 s) that the first connection keeps; the line names
    // it and what it sent.
    EXPECT_TRUE(closedWithin(second, 6s));
    EXPECT_NE(s.station.log.text().find("command connection from 127.0.0.1:" + std::to_string(second.localPort()) +
                                        " refused: 1 connections open, none freed within 2 s; 15 bytes received, "
                                        "not taken: 1 frame (STR)"),
              std::string::npos)
        << s.station.log.text();
    EXPECT_EQ(s.station.queue.appended(), 1u);
    // A length out of range closes the connection it came on.
    dcs::Bytes bad = Frame("STR", 1).i32(1);
    dcs::storeLE<std::int32_t>(bad.data(), 4);
    ASSERT_TRUE(first.sendAll(bad));
    EXPECT_TRUE(closedWithin(first, 6s));
    EXPECT_NE(s.station.log.text().find("frame length 4 outside 11..10000"), std::string::npos);
}

// A burst of commands, one connection each, can find every place taken by connections whose peers
// have closed but whose threads have not yet seen the end: a connection beyond the limit waits for
// a place, while the accept loop goes on taking connections; one beyond the newcomers' list is
// refused at once with its line.
TEST(CommandChannel, AConnectionBeyondTheLimitWaitsForAPlaceThatFreesSoon)
{
    ChannelStation s(ChannelStation::loopbackOnly(), {.places = 1, .waiting = 1, .placeWait = 60s});
    auto first = s.connect();
    ASSERT_TRUE(first.sendAll(Frame("STR", 1).i32(1)));
    s.waitQueued(1);
    auto second = s.connect();
    ASSERT_TRUE(second.sendAll(Frame("STR", 1).i32(2)));
    for (int i = 0; i < 500 && s.channel->waitingConnections() == 0; ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(s.channel->waitingConnections(), 1u) << "the second connection waits for the place";
    auto third = s.connect();
    EXPECT_TRUE(closedWithin(third, 10s)) << "the third connection is closed";
    // It is refused as it comes: what it would send may still be on its way.
    EXPECT_NE(s.station.log.text().find("command connection from 127.0.0.1:" + std::to_string(third.localPort()) +
                                        " refused: 1 connections open and 1 more waiting for a place; "
                                        "nothing received yet\n"),
              std::string::npos)
        << s.station.log.text();
    ::shutdown(first.fd(), SHUT_WR);
    s.waitQueued(1);
    s.scan();
    EXPECT_EQ(s.station.tables->pages.count(2), 1) << "the second connection's frame is executed";
    EXPECT_EQ(s.station.log.text().find(":" + std::to_string(second.localPort()) + " refused"), std::string::npos)
        << s.station.log.text();
}

// The senders' ports that the log names in refusal lines ("command connection from
// 127.0.0.1:<port> refused...").
std::set<std::uint16_t> refusedPorts(const std::string& log)
{
    std::set<std::uint16_t> ports;
    const std::string head = "command connection from 127.0.0.1:";
    for (std::size_t at = log.find(head); at != std::string::npos; at = log.find(head, at + 1)) {
        const std::size_t port = at + head.size();
        const std::size_t end = log.find(' ', port);
        if (end != std::string::npos && log.compare(end, 9, " refused:") == 0)
            ports.insert(static_cast<std::uint16_t>(std::stoi(log.substr(port, end - port))));
    }
    return ports;
}

// Every place is held by an idle client; twenty changes come, each on a connection of its own
// (connect, write, close, as the diagram editor sends them), five at once. The port takes each
// five in at once, though no place is free; the places are freed once every sender has written.
// Each change is then either executed or its connection is named in a refusal line: none is lost
// without a trace.
TEST(CommandChannel, ChangesBeyondTheLimitAreTakenOrRefusedWithALineNoneLost)
{
    ChannelStation s;
    std::vector<dcs::TcpStream> holders;
    for (std::size_t i = 0; i < kMaxCommandConnections; ++i)
        holders.push_back(s.connect());
    for (int i = 0; i < 500 && s.channel->openConnections() < kMaxCommandConnections; ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(s.channel->openConnections(), kMaxCommandConnections);

    constexpr int kChanges = 20; // change k watches page k + 1
    constexpr int kAtOnce = 5;
    std::vector<std::uint16_t> senderPort(kChanges, 0);
    std::vector<std::string> senderError(kChanges);
    for (int first = 0; first < kChanges; first += kAtOnce) {
        std::vector<std::thread> senders;
        for (int k = first; k < first + kAtOnce; ++k)
            senders.emplace_back([&, k] {
                try {
                    auto c = dcs::TcpStream::connect({dcs::kLoopback, s.channel->port()}, 30000ms);
                    senderPort[k] = c.localPort();
                    if (!c.sendAll(Frame("STR", 1).i32(k + 1)))
                        senderError[k] = "write failed";
                } catch (const dcs::NetError& e) {
                    senderError[k] = e.what();
                }
            });
        for (auto& t : senders)
            t.join();
        const std::uint64_t taken = kMaxCommandConnections + static_cast<std::uint64_t>(first + kAtOnce);
        for (int i = 0; i < 500 && s.channel->accepted() < taken; ++i)
            std::this_thread::sleep_for(10ms);
        EXPECT_GE(s.channel->accepted(), taken) << "changes " << first << " to " << first + kAtOnce - 1
                                                << " are taken from the listening queue at once";
    }
    holders.clear();

    // Until every change that was sent is accounted for: executed (its page is watched) or its
    // connection named in a refusal line. A change whose sender could not connect or write was
    // not sent, and its sender knows.
    int executed = 0, refused = 0, unsent = 0;
    std::vector<int> lost;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    for (;;) {
        s.scan();
        const auto named = refusedPorts(s.station.log.text());
        executed = refused = unsent = 0;
        lost.clear();
        for (int k = 0; k < kChanges; ++k) {
            if (s.station.tables->pages.count(k + 1) == 1)
                ++executed;
            else if (!senderError[k].empty())
                ++unsent;
            else if (named.contains(senderPort[k]))
                ++refused;
            else
                lost.push_back(k);
        }
        if (lost.empty() || std::chrono::steady_clock::now() > deadline)
            break;
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(unsent, 0) << "every sender connects and writes";
    EXPECT_TRUE(lost.empty()) << executed << " executed, " << refused << " refused with a line, " << unsent
                              << " not sent, " << lost.size() << " lost without a trace\n"
                              << s.station.log.text();
}

// What follows a frame before the peer closes: the zero bytes the simulator link pads each
// instructor command with are no broken frame and leave no log line; a bad length after a frame
// still closes the connection with one.
TEST(CommandChannel, ZeroPaddingAfterAFrameIsNoBrokenFrame)
{
    dcs::Bytes badLength = Frame("STR", 1).i32(2);
    dcs::storeLE<std::int32_t>(badLength.data(), 4);
    struct Case {
        const char* what;
        dcs::Bytes after;
        const char* logged; // null: no line about the connection
    };
    const Case cases[] = {
        {"frame + 10 zero bytes, close", dcs::Bytes(10), nullptr},
        {"frame + 3 zero bytes, close", dcs::Bytes(3), nullptr},
        {"frame + bad length", badLength, "closed: frame length 4 outside 11..10000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::CommandStation station(oneConstant());
        CommandChannel channel(station.queue, station.flags, ChannelStation::loopbackOnly(), station.log, {.places = 1});
        ASSERT_TRUE(channel.open(0));
        std::thread server([&] { channel.serve(); });
        auto peer = dcs::TcpStream::connect({dcs::kLoopback, channel.port()}, 2000ms);
        ASSERT_TRUE(peer.sendAll(fixture::join({Frame("STR", 1).i32(1), c.after})));
        ::shutdown(peer.fd(), SHUT_WR);
        EXPECT_TRUE(station.queue.waitForAppended(1, 2000ms)) << "the frame is taken";
        // The manager's end of the connection closes once it has been served (and logged).
        std::optional<dcs::Bytes> got = dcs::Bytes{};
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (got && std::chrono::steady_clock::now() < deadline)
            got = peer.receiveSome(16, 100ms);
        EXPECT_FALSE(got) << "the connection was served to its end";
        const std::string log = station.log.text();
        if (c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        } else {
            EXPECT_EQ(log.find("command connection"), std::string::npos) << log;
        }
        channel.stop();
        server.join();
    }
}

// The whole controller with its command services on free ports.
class ServicedController {
public:
    explicit ServicedController(const dcs::Bytes& runFile, PointTables points = {})
        : shm("commands"), services(options())
    {
        LoadedController l;
        l.settings.stationNumber = 1;
        l.settings.stationText = "1";
        l.settings.outputDestinationAddress = "127.0.0.1";
        l.settings.simulatorHostAddress = "127.0.0.2";
        l.settings.stationStatusPort = stationStatus.port();
        l.settings.controllerStatusPort = controllerStatus.port();
        l.settings.ioValuePort = ioValue.port();
        l.settings.blockMonitorPort = blockMonitor.port();
        l.settings.nexloPort = nexlo.port();
        l.points = std::move(points);
        l.points.stationNumber = 1;
        l.blocks = readControlProgram(runFile, "ps_1.fbd", loaderTrace);
        ControllerOptions o;
        o.threads = false;
        o.pacing = false;
        o.wallClock = [] { return 1700000000; };
        controller = std::make_unique<Controller>(std::move(l), log, trace, services.hooks(), o);
        controller->start();
    }
    ~ServicedController() { controller->shutdown(); }

    static CommandServiceOptions options()
    {
        CommandServiceOptions o;
        o.commandPort = 0;
        o.inputPort = 0;
        o.peers = ChannelStation::loopbackOnly();
        return o;
    }
    // Sends `frames` on a connection of its own and waits until all `count` are queued.
    void send(const dcs::Bytes& frames, std::uint64_t count = 1)
    {
        auto c = dcs::TcpStream::connect({dcs::kLoopback, services.channel()->port()}, 2000ms);
        ASSERT_TRUE(c.sendAll(frames));
        ASSERT_TRUE(services.queue()->waitForAppended(queued += count, 2000ms));
    }

    fixture::ShmPrefix shm;
    fixture::Receiver stationStatus, controllerStatus, ioValue, blockMonitor, nexlo;
    std::ostringstream loaderTrace, trace;
    fixture::CapturedLog log;
    CommandServices services;
    std::unique_ptr<Controller> controller;
    std::uint64_t queued = 0;
};

TEST(CommandServices, MaoOnAManualAnmsChangesItsOutputInTheSameScan)
{
    fixture::RunFileBuilder b;
    b.add({TypeCode::ANMS, 1, {}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 100, 0, 100, 0}});
    ServicedController c(b.bytes());
    c.controller->scanOnce();
    auto& blocks = c.controller->tables().blocks;
    auto value = [&] { return blocks.value(TypeCode::ANMS, 0); };
    auto autoState = [&] { return blocks.runtime(TypeCode::ANMS, 0).bytes().get<std::int32_t>(anms::kAutoState); };
    ASSERT_EQ(autoState(), 1);

    c.send(fixture::join({Frame("MDS", 1).i32(0).i32(1).i32(0), Frame("MAO", 1).i32(0).i32(1).f64(1.5).f64(2)}), 2);
    c.controller->scanOnce();
    EXPECT_EQ(autoState(), 0);
    EXPECT_DOUBLE_EQ(blocks.runtime(TypeCode::ANMS, 0).bytes().get<double>(anms::kManualMemory), 1.5);
    EXPECT_DOUBLE_EQ(value().analogOutput(0), 1.5) << "the block pass of the same scan";
}

TEST(CommandServices, MdsRefusalsOfAnAnms)
{
    fixture::RunFileBuilder b;
    // Block 1 tracks (TS = 1); block 2 has its manual request MRE = 1.
    b.add({TypeCode::ANMS, 1, {}, {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 100, 0, 100, 0}});
    b.add({TypeCode::ANMS, 2, {}, {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 100, 0, 100, 0}});
    ServicedController c(b.bytes());
    c.controller->scanOnce();
    auto autoState = [&](int i) { return c.controller->tables().blocks.runtime(TypeCode::ANMS, i).bytes().get<std::int32_t>(anms::kAutoState); };
    const std::int32_t tracking = autoState(0);
    c.send(Frame("MDS", 1).i32(0).i32(1).i32(0 == tracking ? 1 : 0));
    c.controller->scanOnce();
    EXPECT_EQ(autoState(0), tracking) << "MDS on a tracking ANMS changes nothing";
    c.send(Frame("MDS", 1).i32(0).i32(2).i32(0));
    c.controller->scanOnce();
    ASSERT_EQ(autoState(1), 0);
    c.send(Frame("MDS", 1).i32(0).i32(2).i32(1));
    c.controller->scanOnce();
    EXPECT_EQ(autoState(1), 0) << "with MRE 1 the station stays manual";
}

TEST(CommandServices, InputDatagramsOnlyFromTheSimulatorHost)
{
    PointTables points;
    fixture::addAi(points, 10, 0.0);
    fixture::addAi(points, 11, 0.0);
    ServicedController c(oneConstant(), std::move(points));
    const std::uint16_t port = c.services.input()->port();
    auto packet = [](std::int16_t id, float v) {
        dcs::ByteWriter w;
        w.u16(kIoInputMagic);
        w.i16(1);
        w.u16(10);
        w.i16(1);
        w.i16(0);
        w.i16(id);
        w.f32(v);
        w.u16(1234);
        return w.take();
    };
    auto host = dcs::UdpSocket::bind(0, kOtherLoopback);
    auto stranger = dcs::UdpSocket::bind(0, dcs::kLoopback);
    ASSERT_TRUE(stranger.sendTo({dcs::kLoopback, port}, packet(11, 9.0f)));
    ASSERT_TRUE(c.services.input()->waitForDatagrams(1, 2000ms));
    // One packet in two pieces: 1000 bytes (head, 124 records for point 10, padding records)
    // and the rest.
    dcs::ByteWriter w;
    w.u16(kIoInputMagic);
    w.i16(1);
    w.u16(0);
    w.i16(126);
    for (int i = 0; i < 124; ++i) {
        w.i16(0);
        w.i16(10);
        w.f32(static_cast<float>(i));
    }
    w.i16(9); // a record without value, to end the first piece at 1000 bytes
    w.i16(0);
    w.i16(0);
    w.i16(10);
    w.f32(77.0f);
    w.u16(1234);
    const dcs::Bytes whole = w.take();
    ASSERT_EQ(whole.size(), 1014u);
    ASSERT_TRUE(host.sendTo({dcs::kLoopback, port}, dcs::ByteView(whole).first(1000)));
    ASSERT_TRUE(host.sendTo({dcs::kLoopback, port}, dcs::ByteView(whole).subspan(1000)));
    ASSERT_TRUE(c.services.input()->waitForDatagrams(3, 2000ms));
    std::lock_guard l(c.controller->lock());
    EXPECT_EQ(c.controller->tables().points.ai.states[1].value, 0.0) << "wrong sender";
    EXPECT_EQ(c.controller->tables().points.ai.states[0].value, 77.0);
}

// A packet beyond the receiver's 20000 bytes is dropped whole with one log line, however many
// of its pieces come after the limit; the next packet is taken.
TEST(InputReceiver, APacketTooLongIsLoggedOnce)
{
    PointTables points;
    fixture::addAi(points, 10, 0.0);
    std::mutex lock;
    fixture::CapturedLog log;
    InputReceiver receiver(points, lock, dcs::kLoopback, log);
    ASSERT_TRUE(receiver.open(0));
    std::atomic<std::int32_t> enabled{1};
    std::thread t([&] { receiver.serve(enabled); });
    auto host = dcs::UdpSocket::bind(0, dcs::kLoopback);
    const dcs::Bytes piece(1000, 0);
    std::uint64_t sent = 0;
    for (int i = 0; i < 25; ++i, ++sent)
        ASSERT_TRUE(host.sendTo({dcs::kLoopback, receiver.port()}, piece));
    ASSERT_TRUE(host.sendTo({dcs::kLoopback, receiver.port()}, dcs::Bytes(10, 0)));
    ++sent;
    ASSERT_TRUE(receiver.waitForDatagrams(sent, 2000ms));
    receiver.stop();
    t.join();
    const std::string text = log.text();
    EXPECT_NE(text.find("input packet longer than 20000 bytes dropped from 127.0.0.1"), std::string::npos) << text;
    EXPECT_EQ(text.find("dropped"), text.rfind("dropped")) << text;
}

} // namespace
