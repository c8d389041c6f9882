// Idle connections and the thread count.
#include "simulator/testing/port_holders.h"

#include <filesystem>

namespace dcs::simulator::testing {

// Opens idle connections to a port, watches which of them the other end closes, and counts this
// process's threads. The returned streams own the connections, so a caller keeps the vector alive
// for as long as the port is to stay held and passes the same vector to closedByThePort.
std::vector<TcpStream> holdPort(std::uint16_t port, std::size_t n)
{
    std::vector<TcpStream> holders;
    for (std::size_t i = 0; i < n; ++i)
        holders.push_back(TcpStream::connect({kLoopback, port}, std::chrono::seconds(5)));
    return holders;
}

std::size_t closedByThePort(std::vector<TcpStream>& holders, std::chrono::milliseconds limit)
{
    // The limit is tested between passes, not within one: 50 open connections at 10 ms each make a
    // pass of about 500 ms even under a shorter limit.
    const auto end = std::chrono::steady_clock::now() + limit;
    std::vector<bool> closed(holders.size(), false);
    std::size_t n = 0;
    // One look at each at least, also with no time left.
    do {
        for (std::size_t i = 0; i < holders.size(); ++i)
            if (!closed[i] && holders[i].receiveAvailable(16, std::chrono::milliseconds(10)).state !=
                                  TcpStream::Received::State::Timeout) {
                // A closed connection is not read again, so it counts once.
                closed[i] = true;
                ++n;
            }
    } while (n < holders.size() && std::chrono::steady_clock::now() < end);
    return n;
}

std::size_t threadCount()
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

} // namespace dcs::simulator::testing
