// The bounded port's pause after failed accepts (its connections are tested through the ports
// that use it).
#include "platform/net/connection_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <sys/socket.h>

namespace dcs {
namespace {

TEST(AcceptRetry, PausesGrowAndStopWhenTheSocketIsGone)
{
    AcceptRetry r;
    std::vector<long> pauses;
    for (int i = 0; i < 9; ++i)
        pauses.push_back(r.onFailure(true)->count());
    EXPECT_EQ(pauses, (std::vector<long>{10, 20, 40, 80, 160, 320, 640, 1000, 1000}));
    r.onSuccess();
    EXPECT_EQ(r.onFailure(true)->count(), 10);
    EXPECT_FALSE(r.onFailure(false));
}

// Counts what the pool tells of failed accepts.
class CountingHandler : public ConnectionHandler {
public:
    bool allowed(const Endpoint&) override { return true; }
    void serve(TcpStream&, const Endpoint&) override {}
    void refused(TcpStream&, const Endpoint&, const Refusal&) override {}
    void acceptFailed(int) override { ++failures; }
    std::atomic<int> failures{0};
};

// A listening socket whose accepts fail and go on failing (shut for reading, it stays bound): the
// handler hears of the series once, not at every retry.
TEST(ConnectionPool, ASeriesOfFailedAcceptsIsToldOnce)
{
    CountingHandler handler;
    ConnectionPool pool(handler);
    TcpListener listener = TcpListener::listen(0, kLoopback, 8);
    const int fd = listener.fd();
    pool.open(std::move(listener));
    ASSERT_EQ(::shutdown(fd, SHUT_RD), 0);
    std::thread loop([&] { pool.serve(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    pool.stop();
    loop.join();
    EXPECT_EQ(handler.failures.load(), 1);
}

} // namespace
} // namespace dcs
