/*
 * Runs the sockets against each other over loopback, with real system calls. Listeners and
 * receivers bind port 0 and pass on the port from localPort(), so the tests need no fixed port.
 * They cover the datagram path, the TCP path from connect to the peer's close, the states a
 * receive can report, and the listening queue under a burst of connections.
 */
#include "platform/net/net.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

using namespace dcs;
using namespace std::chrono_literals;

TEST(Net, UdpDatagramCarriesBytesAndSender)
{
    auto rx = UdpSocket::bind(0, kLoopback);
    // The sending side is bound too, so that it has a known port to compare with the sender found
    // in the datagram.
    auto tx = UdpSocket::bind(0, kLoopback);
    const Bytes msg = {1, 2, 3, 0, 255};
    ASSERT_TRUE(tx.sendTo({kLoopback, rx.localPort()}, msg));
    auto d = rx.receive(2048, 2000ms);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->data, msg);
    EXPECT_EQ(d->sender, (Endpoint{kLoopback, tx.localPort()}));
    EXPECT_FALSE(rx.receive(2048, 10ms));
}

TEST(Net, ShutdownWakesBlockedUdpReceiver)
{
    auto rx = UdpSocket::bind(0, kLoopback);
    // Starts out holding a value, so the check at the end shows that receive really returned
    // nullopt.
    std::optional<Datagram> got = Datagram{};
    std::thread t([&] { got = rx.receive(100, 10000ms); });
    // Gives the thread time to enter receive before the shutdown.
    std::this_thread::sleep_for(50ms);
    rx.shutdown();
    t.join();
    EXPECT_FALSE(got);
}

TEST(Net, TcpExchangeAndPeerClose)
{
    auto l = TcpListener::listen(0, kLoopback);
    std::thread client([port = l.localPort()] {
        auto c = TcpStream::connect({kLoopback, port}, 2000ms);
        const Bytes hello = {'M', 'S', 'F', 0, 1};
        // The stream closes as the lambda ends. The bytes sent before stay readable, and only
        // after them does the server see the close.
        c.sendAll(hello);
    });
    auto s = l.accept(2000ms);
    ASSERT_TRUE(s);
    auto got = s->receiveExact(5, 2000ms);
    client.join();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, (Bytes{'M', 'S', 'F', 0, 1}));
    EXPECT_EQ(s->peer().address, kLoopback);
    EXPECT_FALSE(s->receiveExact(1, 2000ms)); // client closed
}

TEST(Net, ConnectToClosedPortFails)
{
    // The port comes from a listener that is gone when the inner block ends, so the connect below
    // finds nobody listening there.
    std::uint16_t port;
    {
        auto l = TcpListener::listen(0, kLoopback);
        port = l.localPort();
    }
    EXPECT_THROW(TcpStream::connect({kLoopback, port}, 1000ms), NetError);
    // Host byte order: 192, 168, 1 and 20 are C0, A8, 01 and 14.
    EXPECT_EQ(parseAddress("192.168.1.20"), 0xC0A80114u);
    EXPECT_FALSE(parseAddress(""));
}

TEST(Net, LocalAddressesIncludeLoopback)
{
    const auto addresses = localIPv4Addresses();
    ASSERT_TRUE(addresses);
    EXPECT_NE(std::find(addresses->begin(), addresses->end(), kLoopback), addresses->end());
}

TEST(Net, ReceiveTellsCloseFromResetAndListenTellsTheFailedStep)
{
    auto listener = TcpListener::listen(0, kLoopback);
    try {
        // SO_REUSEADDR does not let two live listeners share a port, so the socket is made and the
        // bind is what fails.
        TcpListener::listen(listener.localPort(), kLoopback);
        ADD_FAILURE() << "the port is taken";
    } catch (const ListenError& e) {
        EXPECT_EQ(e.step(), ListenError::Step::Bind);
    }
    using State = TcpStream::Received::State;
    // The same exchange twice, ended once by an ordinary close and once by a reset.
    for (const bool reset : {false, true}) {
        auto client = TcpStream::connect({kLoopback, listener.localPort()}, 2000ms);
        auto served = listener.accept(2000ms);
        ASSERT_TRUE(served);
        // Nothing has been sent yet, so a quiet open connection must read as Timeout and not as
        // Closed.
        EXPECT_EQ(served->receiveAvailable(16, 10ms).state, State::Timeout);
        ASSERT_TRUE(client.sendAll(Bytes{7}));
        const auto data = served->receiveAvailable(16, 2000ms);
        EXPECT_EQ(data.state, State::Data);
        EXPECT_EQ(data.data, Bytes{7});
        if (reset) {
            // Lingering switched on with a time of 0 makes close() send a reset instead of an
            // orderly end. The server's recv then fails rather than returning 0.
            linger hard{1, 0};
            ::setsockopt(client.fd(), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        }
        client.close();
        EXPECT_EQ(served->receiveAvailable(16, 2000ms).state, reset ? State::Failed : State::Closed);
    }
}

// A burst of one-shot connections, far more than a short listening queue holds, waits whole in the
// queue while nothing accepts (none is left to the system's SYN cookies, whose bytes can be lost
// without a trace), and each is then taken with its bytes.
TEST(Net, ABurstOfOneShotConnectionsWaitsWholeInTheListeningQueue)
{
    // Must stay at 256 or less: each connection sends its own number as one byte, and the set at
    // the end tells them apart by it.
    constexpr int kBurst = 200;
    // The system cuts every listening queue to its bound: below the burst, it cannot hold it whole.
    if (int bound = 0; (std::ifstream("/proc/sys/net/core/somaxconn") >> bound) && bound < kBurst)
        GTEST_SKIP() << "net.core.somaxconn is " << bound << ", below the burst of " << kBurst
                     << ": no listening queue of this system holds it whole";
    auto listener = TcpListener::listen(0, kLoopback, kOneShotBacklog);
    // The connections the queue holds, complete and not yet accepted.
    const auto queued = [&listener] {
        tcp_info info{};
        socklen_t length = sizeof info;
        if (::getsockopt(listener.fd(), IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
            return -1;
        // For a listening socket Linux reports here the length of the accept queue. The -1 above
        // can match no expected count.
        return static_cast<int>(info.tcpi_unacked);
    };
    // Keeps the client ends open until the test is over.
    std::vector<TcpStream> clients;
    for (int i = 0; i < kBurst; ++i) {
        try {
            clients.push_back(TcpStream::connect({kLoopback, listener.localPort()}, 5000ms));
        } catch (const NetError& e) {
            FAIL() << "connection " << i << " not made while the queue holds " << queued() << ": " << e.what();
        }
        ASSERT_TRUE(clients.back().sendAll(Bytes{static_cast<std::uint8_t>(i)}));
    }
    // A client's connect can return a moment before the server side has queued the connection, so
    // the count gets up to 5 s to reach the burst.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (queued() < kBurst && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(queued(), kBurst);
    std::set<std::uint8_t> received;
    for (int i = 0; i < kBurst; ++i) {
        auto served = listener.accept(2000ms);
        ASSERT_TRUE(served) << "connection " << i;
        const auto byte = served->receiveExact(1, 2000ms);
        ASSERT_TRUE(byte) << "connection " << i;
        received.insert(byte->front());
    }
    // The numbers 0 to 199 must all be there. A lost or doubled byte would leave the set smaller.
    EXPECT_EQ(received.size(), static_cast<std::size_t>(kBurst));
}
