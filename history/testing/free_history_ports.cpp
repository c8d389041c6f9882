// History ports for a test.
#include "history/testing/free_history_ports.h"

#include "platform/net/net.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <stdexcept>
#include <vector>

namespace dcs::history::testing {

namespace {

// Blocks of 100 from offset 10000: the highest port (offset + 760) stays below 32768, where the
// ports of outgoing connections begin.
constexpr int kFirstOffset = 10000;
constexpr int kBlocks = 220;

bool blockFree(const protocol::HistoryPorts& p)
{
    std::vector<TcpListener> held;
    try {
        for (const std::uint16_t port : {p.request, p.trend, p.shift, p.dayMonth, p.year, p.instant, p.recall})
            held.push_back(TcpListener::listen(port, kLoopback, 1));
    } catch (const NetError&) {
        return false;
    }
    return true;
}

} // namespace

int freeHistoryPortOffset()
{
    // Each process starts at a block of its own and each call in it takes the next one.
    static std::atomic<int> calls{0};
    const int start = static_cast<int>(::getpid()) + calls.fetch_add(1) * 7;
    for (int i = 0; i < kBlocks; ++i) {
        const int offset = kFirstOffset + ((start + i) % kBlocks) * 100;
        if (blockFree(protocol::HistoryPorts::withOffset(offset)))
            return offset;
    }
    throw std::runtime_error("no free block of history ports on loopback");
}

} // namespace dcs::history::testing
