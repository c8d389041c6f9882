// The point servers on loopback: replies per connection with many clients at once, "EXT",
// start-up failures, connection failures in the log, a stop with clients connected, and the bound
// of connections with the idle time-out.
#include "gateways/qv_xdb/server/point_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <sys/socket.h>
#include <thread>

using namespace dcs;
using namespace dcs::qvxdb;

namespace server_test {

struct Lines : Log {
    std::mutex mutex;
    std::vector<std::string> lines;
    void Show(const Message& m) override
    {
        std::lock_guard lock(mutex);
        lines.push_back(m.text);
    }
    std::size_t size()
    {
        std::lock_guard lock(mutex);
        return lines.size();
    }
};

} // namespace server_test

using namespace server_test;

class PointServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No memories mapped: every known point replies as not found, except through the table
        // below; enough to tell the clients' replies apart by the write replies.
        std::vector<PointTableEntry> entries;
        for (int i = 0; i < 8; ++i)
            entries.push_back({pointName("AM" + std::to_string(i)), 100 + i, PointKind::AM, i});
        entries.push_back({pointName("AI"), 1, PointKind::AI, 0});
        table.assign(entries, "");
        table.SortPointTable();
    }
    TcpStream connect(std::uint16_t port) { return TcpStream::connect({kLoopback, port}, Millis(5000)); }

    PointTable table;
    LiveValueViews views;
    WriteLists writes{{}};
    Lines boxes, lines;
    Broadcaster broadcast{lines};
    ExportLists exports;
    PointService service{table, views, writes, broadcast, exports, lines};
};

namespace {

// A loopback slot on a port nobody listens on now.
ServerSlot loopbackSlot()
{
    TcpListener l = TcpListener::listen(0, kLoopback);
    return {"127.0.0.1", l.localPort()};
}

Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

Bytes writeRequest(const std::string& name)
{
    Bytes b(16, 0);
    b[0] = 'W';
    b[1] = 'R';
    b[2] = ' ';
    std::copy(name.begin(), name.end(), b.begin() + 3);
    storeLE<float>(b.data() + 11, 1.0f);
    return b;
}

} // namespace

TEST_F(PointServerTest, EightClientsAtOnceGetTheirOwnReplies)
{
    PointServer server(service, boxes, lines);
    ASSERT_TRUE(server.StartServer(0, loopbackSlot()));
    server.ServeClients(0);
    std::vector<std::thread> clients;
    std::atomic<int> good{0};
    for (int c = 0; c < 8; ++c)
        clients.emplace_back([&, c] {
            TcpStream s = connect(server.port(0));
            bool ok = true;
            for (int i = 0; i < 200 && ok; ++i) {
                // Clients of even number ask for an AM point (reply 1), the others for the AI (0).
                ok = s.sendAll(writeRequest(c % 2 ? "AI" : "AM" + std::to_string(c)));
                const auto r = s.receiveExact(1, Millis(5000));
                ok = ok && r && (*r)[0] == (c % 2 ? 0 : 1);
                ok = ok && s.sendAll(text("RD NOPE"));
                const auto n = s.receiveExact(4, Millis(5000));
                ok = ok && n && *n == Bytes({0x30, 0xA2, 0x07, 0xC9});
            }
            if (ok)
                ++good;
            s.sendAll(text("EXT"));
        });
    for (auto& t : clients)
        t.join();
    EXPECT_EQ(good.load(), 8);
    server.Stop();
    EXPECT_EQ(server.threads(), 0u);
    EXPECT_EQ(boxes.size(), 0u);
}

TEST_F(PointServerTest, ExtClosesAndOtherWordsKeepTheConnection)
{
    PointServer server(service, boxes, lines);
    ASSERT_TRUE(server.StartServer(0, loopbackSlot()));
    server.ServeClients(0);
    TcpStream s = connect(server.port(0));
    ASSERT_TRUE(s.sendAll(text("RD")));
    EXPECT_TRUE(s.receiveSome(16, Millis(200)).value_or(Bytes{1}).empty()) << "no reply to \"RD\"";
    ASSERT_TRUE(s.sendAll(text("RDM")));
    EXPECT_TRUE(s.receiveSome(16, Millis(200)).value_or(Bytes{1}).empty());
    ASSERT_TRUE(s.sendAll(text("RD AI")));
    EXPECT_EQ(s.receiveExact(4, Millis(5000)).value_or(Bytes{}).size(), 4u) << "the connection stayed";
    ASSERT_TRUE(s.sendAll(text("EXT")));
    const auto closed = s.receiveAvailable(16, Millis(5000));
    EXPECT_EQ(closed.state, TcpStream::Received::State::Closed);
    // A client that resets its connection leaves a line, no box.
    {
        TcpStream r = connect(server.port(0));
        ASSERT_TRUE(r.sendAll(text("RD AI")));
        ASSERT_TRUE(r.receiveExact(4, Millis(5000)));
        linger hard{1, 0};
        ::setsockopt(r.fd(), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    }
    EXPECT_TRUE([&] {
        for (int i = 0; i < 500 && lines.size() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return lines.size() > 0;
    }()) << "the reset is logged";
    server.Stop();
    EXPECT_EQ(boxes.size(), 0u);
}

TEST_F(PointServerTest, StartFailuresShowTheirMessages)
{
    PointServer server(service, boxes, lines);
    EXPECT_FALSE(server.StartServer(0, {"127.0.0.1", 70000}));
    EXPECT_FALSE(server.StartServer(1, {"-1", 6688}));
    EXPECT_FALSE(server.StartServer(2, {"192.0.2.1", 6688})) << "an address of no interface here";
    ASSERT_EQ(boxes.lines.size(), 3u);
    EXPECT_EQ(boxes.lines[0], "地址绑定失败: 127.0.0.1");
    EXPECT_EQ(boxes.lines[1], "地址绑定失败: -1");
    EXPECT_EQ(boxes.lines[2], "地址绑定失败: 192.0.2.1");
    ASSERT_TRUE(server.StartServer(0, loopbackSlot()));
    EXPECT_FALSE(server.StartServer(1, {"127.0.0.1", server.port(0)})) << "the port is taken";
}

TEST_F(PointServerTest, StopWithClientsConnectedEndsEveryThread)
{
    PointServer server(service, boxes, lines);
    ASSERT_TRUE(server.StartServer(0, loopbackSlot()));
    server.ServeClients(0);
    std::vector<TcpStream> clients;
    for (int i = 0; i < 4; ++i) {
        clients.push_back(connect(server.port(0)));
        ASSERT_TRUE(clients.back().sendAll(text("RD AI")));
        ASSERT_TRUE(clients.back().receiveExact(4, Millis(5000)));
    }
    EXPECT_GE(server.threads(), 5u);
    server.Stop();
    EXPECT_EQ(server.threads(), 0u);
    for (TcpStream& c : clients)
        EXPECT_NE(c.receiveAvailable(16, Millis(5000)).state, TcpStream::Received::State::Data);
}

TEST_F(PointServerTest, ClientsBeyondTheBoundAreClosedAndIdleConnectionsEnd)
{
    PointServer server(service, boxes, lines, {3, Millis(1500)});
    ASSERT_TRUE(server.StartServer(0, loopbackSlot()));
    server.ServeClients(0);
    // Three held connections fill the slot; each was served once.
    std::vector<TcpStream> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(connect(server.port(0)));
        ASSERT_TRUE(held.back().sendAll(text("RD AI")));
        ASSERT_TRUE(held.back().receiveExact(4, Millis(5000)));
    }
    const auto idleSince = std::chrono::steady_clock::now();
    // Ten more are closed at once, and no thread is left for them.
    for (int i = 0; i < 10; ++i) {
        TcpStream extra = connect(server.port(0));
        extra.sendAll(text("RD AI"));
        EXPECT_NE(extra.receiveAvailable(16, Millis(5000)).state, TcpStream::Received::State::Data)
            << "client " << i << " beyond the bound";
    }
    EXPECT_LE(server.threads(), 4u);
    // A client that keeps asking stays beyond the idle time-out, once a place is free.
    std::optional<TcpStream> busy;
    while (!busy && std::chrono::steady_clock::now() - idleSince < std::chrono::seconds(10)) {
        TcpStream s = connect(server.port(0));
        if (s.sendAll(text("RD AI")) && s.receiveExact(4, Millis(5000)))
            busy = std::move(s);
        else
            std::this_thread::sleep_for(Millis(100));
    }
    ASSERT_TRUE(busy) << "a new client is served once the held connections were idle too long";
    EXPECT_GE(std::chrono::steady_clock::now() - idleSince, Millis(1400));
    for (TcpStream& h : held)
        EXPECT_NE(h.receiveAvailable(16, Millis(5000)).state, TcpStream::Received::State::Data) << "closed when idle";
    for (int i = 0; i < 8; ++i) {
        std::this_thread::sleep_for(Millis(400));
        ASSERT_TRUE(busy->sendAll(text("RD AI")));
        ASSERT_TRUE(busy->receiveExact(4, Millis(5000))) << "request " << i << " of a client that keeps asking";
    }
    std::lock_guard lock(lines.mutex);
    const auto count = [&](const char* what) {
        return std::count_if(lines.lines.begin(), lines.lines.end(),
                             [&](const std::string& l) { return l.find(what) != std::string::npos; });
    };
    EXPECT_EQ(count("refused: 3 connections open"), 1) << "the first refusal of a full slot is logged";
    EXPECT_EQ(count("closed: no whole request within 1.5 s"), 3);
}

// Clients that connect while the server has not yet taken the ones before (a burst, or a server
// slowed by a busy host) wait in the listening queue with their requests, and each is answered once
// the server takes it: a short queue dropped the handshakes beyond it, so that their connects waited
// for the system's retry a second later, and requests sent at once came only at a retransmission,
// seconds late, by which time the server could have closed the connection for want of a request.
TEST_F(PointServerTest, ABurstOfClientsWaitsInTheListeningQueueWithItsRequests)
{
    constexpr int kClients = 40;
    PointServer server(service, boxes, lines, {kClients, Millis(6000)});
    ASSERT_TRUE(server.StartServer(0, loopbackSlot()));
    // Nobody accepts yet: every connection has to wait in the queue.
    std::vector<TcpStream> clients;
    for (int i = 0; i < kClients; ++i) {
        std::optional<TcpStream> s;
        try {
            s = TcpStream::connect({kLoopback, server.port(0)}, Millis(500));
        } catch (const NetError& e) {
            FAIL() << "connection " << i << " found no place in the queue: " << e.what();
        }
        ASSERT_TRUE(s->sendAll(text("RD AI")));
        clients.push_back(std::move(*s));
    }
    server.ServeClients(0);
    for (int i = 0; i < kClients; ++i)
        EXPECT_TRUE(clients[static_cast<std::size_t>(i)].receiveExact(4, Millis(5000))) << "client " << i;
    server.Stop();
}
