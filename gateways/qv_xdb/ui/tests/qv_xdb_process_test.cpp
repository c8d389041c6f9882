// The program qv_xdb as a process in a fixture folder, with hand-filled live-value memories and a
// launcher window of the test: reads, writes handed to the launcher and broadcast, "EXT", the
// serial driver stand-in's blocks, and a stop by SIGTERM; a client holding more connections than
// the bound, or connections that drip bytes making no whole request, leave the next client served.
#include "qv_xdb_fixture.h"

#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/window_message.h"
#include "platform/net/net.h"
#include "platform/process/process.h"
#include "protocol/launcher_write_list.h"

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace dcs;
using namespace dcs::qvxdbtest;
using namespace std::chrono_literals;

namespace {

Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

std::filesystem::path bin(const char* name) { return std::filesystem::path(DCS_BIN_DIR) / name; }

// Connects once the server listens (timer 1 starts it a second after the start).
std::optional<TcpStream> connectWhenUp(std::uint16_t port)
{
    std::optional<TcpStream> s;
    ipctest::waitFor(
        [&] {
            try {
                s = TcpStream::connect({kLoopback, port}, 1s);
                return true;
            } catch (const NetError&) {
                return false;
            }
        },
        20s);
    return s;
}

Bytes ask(TcpStream& s, const Bytes& request, std::size_t replyBytes)
{
    EXPECT_TRUE(s.sendAll(request));
    return s.receiveExact(replyBytes, 10s).value_or(Bytes{});
}

} // namespace

TEST_F(QvXdbFixture, ServesReadsWritesBroadcastsAndSerialBlocks)
{
    writeDatabase();
    fillAreas();
    writeFile("Gateway.ini", "[GWServSock]\r\nIP2=127.0.0.1\r\nPORT2=6689\r\n");
    writeFile("IMlist1.ini", "[AM_BEGIN]\r\nAMCOUNT=1\r\nAM1=LOAD,100,0,1\r\n");
    std::filesystem::create_symlink(bin("libBrimlo.so"), home() / "libBrimlo.so");
    UdpSocket netA = UdpSocket::bind(2671, 0x7F0000FF);
    UdpSocket netB = UdpSocket::bind(2671, 0x7F0001FF);
    ipctest::LauncherEndpoint launcher;

    ChildProcess child = ChildProcess::start(bin("qv_xdb").string(), {}, {"QT_QPA_PLATFORM=offscreen"});
    std::optional<TcpStream> s = connectWhenUp(6688);
    ASSERT_TRUE(s) << "the default server 127.0.0.1:6688";
    ASSERT_TRUE(connectWhenUp(6689)) << "slot 2 in use";

    EXPECT_EQ(ask(*s, text("RD FT101"), 4), (Bytes{0x00, 0x00, 0x20, 0x41}));
    EXPECT_EQ(ask(*s, text("RD PUMP\r\n"), 2), (Bytes{0x01, 0x00}));
    EXPECT_EQ(ask(*s, text("RD NOPE"), 4), (Bytes{0x30, 0xA2, 0x07, 0xC9}));
    ASSERT_TRUE(s->sendAll(text("RDFT101")));
    EXPECT_TRUE(s->receiveSome(8, 300ms).value_or(Bytes{1}).empty()) << "\"RD\" without the blank: no reply";

    Bytes wr = text("WR LOAD");
    wr.resize(16, 0);
    storeLE<float>(wr.data() + 11, 1.5f);
    wr[15] = 1;
    EXPECT_EQ(ask(*s, wr, 1), Bytes{1});
    std::optional<ipc::WindowMessage> m = launcher.next(3s);
    ASSERT_TRUE(m) << "the write list arrives within 3 s";
    ASSERT_TRUE(ipc::isCopyData(*m, ipc::copyDataTag("FR77")));
    ASSERT_EQ(m->data.size(), 28u);
    const Bytes head = {1, 0, 0, 0, 0, 0, 0, 0, 6, 0, 16, 0, 0x70, 0x11, 1, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x3F};
    EXPECT_EQ(Bytes(m->data.begin(), m->data.begin() + 24), head);
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    EXPECT_NEAR(loadLE<std::int32_t>(m->data.data() + 24), now.count(), 30) << "the entry's time";
    const Bytes packet = {0x83, 0x1D, 0x32, 0x00, 0x0A, 0x00, 0x01, 0x00, 0x06,
                          0x00, 0x70, 0x11, 0x00, 0x00, 0xC0, 0x3F, 0x98, 0x1D};
    for (UdpSocket* net : {&netA, &netB}) {
        const auto d = net->receive(600, 5000ms);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->data, packet);
    }

    Bytes wrAi = text("WR FT101");
    wrAi.resize(16, 0);
    EXPECT_EQ(ask(*s, wrAi, 1), Bytes{0}) << "an AI point is not written";
    wr.resize(15);
    EXPECT_EQ(ask(*s, wr, 1), Bytes{0}) << "15 bytes hold no flag";

    // A serial block through the driver stand-in: list 1, AM section, one register.
    std::optional<ipc::WindowMessage> fed;
    ASSERT_TRUE(ipctest::waitFor(
        [&] {
            ChildProcess feed = ChildProcess::start(bin("brimlo_feed").string(), {"100001", "65535"}, {});
            return feed.wait(10s) == 0 && (fed = launcher.next(3s)).has_value();
        },
        20s));
    const auto list = protocol::decodeLauncherWriteList(fed->data);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->entries.size(), 1u);
    EXPECT_EQ(list->entries[0].pointNumber, 70000);
    EXPECT_EQ(list->entries[0].value, 100.0f);

    ASSERT_TRUE(s->sendAll(text("EXT")));
    EXPECT_EQ(s->receiveAvailable(8, 5s).state, TcpStream::Received::State::Closed) << "EXT closes";

    std::optional<TcpStream> connected = connectWhenUp(6688);
    ASSERT_TRUE(connected);
    EXPECT_EQ(child.terminate(10s), 0) << "SIGTERM ends it in order, clients connected";
}

// One client opens sixty connections and asks on each: the server serves four of them (those it
// takes first; they keep asking, so that none ends by the time-out meanwhile) and closes the others
// unanswered. Once the four stop asking, they are closed at the time-out and the next client is served.
TEST_F(QvXdbFixture, HeldConnectionsBeyondTheBoundLeaveTheNextClientServed)
{
    writeDatabase();
    fillAreas();
    writeFile("Gateway.ini", "[GWServSock]\r\nIP=127.0.0.1\r\nPORT=6688\r\n");
    ipctest::LauncherEndpoint launcher;
    ChildProcess child = ChildProcess::start(bin("qv_xdb").string(), {},
                                             {"QT_QPA_PLATFORM=offscreen", "DCS_QVXDB_MAX_CONNECTIONS=4",
                                              "DCS_QVXDB_IDLE_TIMEOUT_S=6"});
    std::optional<TcpStream> first = connectWhenUp(6688);
    ASSERT_TRUE(first);
    struct Held {
        TcpStream stream;
        enum { Waiting, Served, Refused } state = Waiting;
        std::chrono::steady_clock::time_point asked{};
    };
    std::vector<Held> held;
    held.push_back({std::move(*first)});
    for (int i = 1; i < 60; ++i)
        held.push_back({TcpStream::connect({kLoopback, 6688}, 10s)});
    for (Held& h : held) {
        h.stream.sendAll(text("RD FT101"));
        h.asked = std::chrono::steady_clock::now();
    }
    int served = 0, refused = 0, servedThenClosed = 0;
    const bool settled = ipctest::waitFor(
        [&] {
            int waiting = 0;
            for (Held& h : held) {
                using State = TcpStream::Received::State;
                const TcpStream::Received r = h.stream.receiveAvailable(8, 1ms);
                const bool closed = r.state == State::Closed || r.state == State::Failed;
                if (h.state == Held::Waiting && r.state == State::Data) {
                    h.state = Held::Served;
                    ++served;
                } else if (h.state == Held::Waiting && closed) {
                    h.state = Held::Refused;
                    ++refused;
                } else if (h.state == Held::Served && closed) {
                    h.state = Held::Refused;
                    ++servedThenClosed;
                }
                if (h.state == Held::Served && std::chrono::steady_clock::now() - h.asked > 1s) {
                    h.stream.sendAll(text("RD FT101"));
                    h.asked = std::chrono::steady_clock::now();
                }
                waiting += h.state == Held::Waiting ? 1 : 0;
            }
            return waiting == 0;
        },
        30s);
    ASSERT_TRUE(settled) << served << " served, " << refused << " refused";
    EXPECT_EQ(served, 4) << "the bound holds";
    EXPECT_EQ(refused, 56);
    EXPECT_EQ(servedThenClosed, 0) << "a connection that keeps asking stays";

    // The four stop asking: the next client is served once they were closed at the time-out.
    const auto since = std::chrono::steady_clock::now();
    EXPECT_TRUE(ipctest::waitFor(
        [&] {
            TcpStream s = TcpStream::connect({kLoopback, 6688}, 5s);
            return s.sendAll(text("RD FT101")) && s.receiveExact(4, 2s) == Bytes{0x00, 0x00, 0x20, 0x41};
        },
        30s));
    EXPECT_GE(std::chrono::steady_clock::now() - since, 4s) << "the four held their places until the time-out";
    for (Held& h : held) {
        if (h.state == Held::Served) {
            EXPECT_TRUE(ipctest::waitFor(
                [&] { return h.stream.receiveAvailable(8, 100ms).state != TcpStream::Received::State::Data; }, 10s))
                << "closed by the server";
        }
    }
    EXPECT_EQ(child.terminate(10s), 0);
}

// Sixteen connections (the default bound) that each drip a byte a second, below the time-out of
// 3 s, hold every place; as none of them makes a whole request, each is closed at the time-out and
// a new client is served.
TEST_F(QvXdbFixture, DrippingConnectionsLeaveTheNextClientServedWithinTheDeadline)
{
    writeDatabase();
    fillAreas();
    writeFile("Gateway.ini", "[GWServSock]\r\nIP=127.0.0.1\r\nPORT=6688\r\n");
    ipctest::LauncherEndpoint launcher;
    ChildProcess child = ChildProcess::start(bin("qv_xdb").string(), {},
                                             {"QT_QPA_PLATFORM=offscreen", "DCS_QVXDB_IDLE_TIMEOUT_S=3"});
    const auto since = std::chrono::steady_clock::now(); // no connection is served before this
    std::optional<TcpStream> first = connectWhenUp(6688);
    ASSERT_TRUE(first);
    std::vector<TcpStream> drips;
    drips.push_back(std::move(*first));
    for (int i = 1; i < 16; ++i)
        drips.push_back(TcpStream::connect({kLoopback, 6688}, 10s));
    {
        std::jthread drip([&](std::stop_token stop) {
            std::mutex m;
            std::condition_variable_any tick;
            std::unique_lock lock(m);
            while (!stop.stop_requested()) {
                for (TcpStream& d : drips)
                    d.sendAll(text("R"));
                tick.wait_for(lock, stop, 1s, [] { return false; });
            }
        });
        EXPECT_TRUE(ipctest::waitFor(
            [&] {
                TcpStream s = TcpStream::connect({kLoopback, 6688}, 5s);
                return s.sendAll(text("RD FT101")) && s.receiveExact(4, 2s) == Bytes{0x00, 0x00, 0x20, 0x41};
            },
            20s))
            << "a new client is served while the others drip";
    }
    EXPECT_GE(std::chrono::steady_clock::now() - since, 2900ms) << "the drips held the places until the deadline";
    for (TcpStream& d : drips)
        EXPECT_TRUE(ipctest::waitFor(
            [&] { return d.receiveAvailable(8, 100ms).state != TcpStream::Received::State::Timeout; }, 10s))
            << "closed by the server";
    EXPECT_EQ(child.terminate(10s), 0);
}
