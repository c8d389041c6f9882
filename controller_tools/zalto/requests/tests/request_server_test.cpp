// The accept thread on loopback: one receive per connection handed over, refused peers closed
// unread and logged once.
#include "controller_tools/zalto/requests/request_server.h"
#include "controller_tools/zalto/core/tests/zalto_fixture.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace dcs;
using namespace dcs::zalto;
using namespace std::chrono_literals;

// Passes frames from the server's thread to the test's thread: the server's callback calls add,
// the test calls waitFor, and m_mutex guards the list between them.
class Received {
public:
    void add(Bytes b)
    {
        std::lock_guard lock(m_mutex);
        m_frames.push_back(std::move(b));
        m_changed.notify_all();
    }
    // Returns a copy of all frames so far, not just n of them, and also returns when the time runs
    // out. Callers must therefore check the size before they index.
    std::vector<Bytes> waitFor(std::size_t n, std::chrono::milliseconds timeout = 3000ms)
    {
        std::unique_lock lock(m_mutex);
        // The predicate is tested before the first wait, so a frame that was added earlier is not
        // missed, and a spurious wake-up does not end the wait.
        m_changed.wait_for(lock, timeout, [&] { return m_frames.size() >= n; });
        return m_frames;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Bytes> m_frames;
};

Bytes frame(char a, char b, char c, std::int32_t p1, std::int32_t p2)
{
    Bytes f(19, 0);
    storeLE<std::int32_t>(f.data(), 19);
    f[4] = static_cast<std::uint8_t>(a);
    f[5] = static_cast<std::uint8_t>(b);
    f[6] = static_cast<std::uint8_t>(c);
    storeLE<std::int32_t>(f.data() + 7, 51);
    storeLE<std::int32_t>(f.data() + 11, p1);
    storeLE<std::int32_t>(f.data() + 15, p2);
    return f;
}

PeerFilter loopbackOnly()
{
    PeerFilter f;
    f.allowLoopback(true);
    return f;
}

TEST(RequestServer, OneReceivePerConnectionIsHandedOver)
{
    // The log and the collector are declared before the server, so they are destroyed after it and
    // its callback never refers to a dead object.
    fixture::RecordingLog log;
    Received received;
    // Port 0 lets the system choose a free port, which is why the address below is built from
    // server.port().
    RequestServer server(listenForRequests(0), loopbackOnly(), log, [&](Bytes b) { received.add(std::move(b)); },
                         300ms);
    const Endpoint at{kLoopback, server.port()};
    const Bytes run = frame('R', 'U', 'N', 1, 7);
    {
        // Two frames back to back: they arrive together, and the one receive holds both.
        auto c = TcpStream::connect(at, 2000ms);
        Bytes two = run;
        two.insert(two.end(), run.begin(), run.end());
        ASSERT_TRUE(c.sendAll(two));
        EXPECT_FALSE(c.receiveSome(10, 2000ms)) << "the manager closes without an answer";
    }
    auto frames = received.waitFor(1);
    ASSERT_EQ(frames.size(), 1u);
    // 38 is twice 19: the server hands over what it received without splitting it by the length
    // field.
    EXPECT_EQ(frames[0].size(), 38u);
    {
        // A frame in two pieces: only the first piece counts.
        auto c = TcpStream::connect(at, 2000ms);
        // The first piece is the length and the code, 7 bytes. The pause lets the server receive
        // it alone before the rest is sent.
        ASSERT_TRUE(c.sendAll(dcs::ByteView(run).first(7)));
        std::this_thread::sleep_for(100ms);
        // The result is ignored, since the server may already have closed the connection.
        c.sendAll(dcs::ByteView(run).subspan(7));
    }
    {
        // A peer that sends nothing: nothing received when the wait ends.
        auto c = TcpStream::connect(at, 2000ms);
        // Waiting inside the block keeps the connection open, so the server sees a silent peer and
        // not one that hung up.
        frames = received.waitFor(3);
    }
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1], Bytes(run.begin(), run.begin() + 7));
    EXPECT_TRUE(frames[2].empty());
    EXPECT_TRUE(log.shown().empty());
}

TEST(RequestServer, RefusedPeerIsClosedUnreadAndLoggedOnce)
{
    fixture::RecordingLog log;
    Received received;
    // A default PeerFilter does not allow even loopback, so the test's own connections are
    // refused.
    RequestServer server(listenForRequests(0), PeerFilter{}, log, [&](Bytes b) { received.add(std::move(b)); });
    for (int i = 0; i < 2; ++i) {
        auto c = TcpStream::connect({kLoopback, server.port()}, 2000ms);
        c.sendAll(frame('R', 'U', 'N', -1, -1));
        EXPECT_FALSE(c.receiveSome(10, 2000ms)) << "closed";
    }
    // This wait is meant to run its full 300 ms: an empty list at its end shows that neither
    // connection's bytes were handed over.
    EXPECT_TRUE(received.waitFor(1, 300ms).empty());
    ASSERT_EQ(log.shown().size(), 1u);
    EXPECT_EQ(log.shown()[0].text, "Zalto: requests from 127.0.0.1 are refused (not an allowed peer)");
}

TEST(RequestServer, SecondListenerOnThePortFailsWithTheSystemsText)
{
    auto first = listenForRequests(0);
    try {
        // The first listener must still be alive here, as it is what holds the port.
        listenForRequests(first.localPort());
        FAIL() << "a second listener on the port";
    } catch (const NetError& e) {
        EXPECT_NE(std::string(e.what()).find("Address already in use"), std::string::npos) << e.what();
    }
}

} // namespace
