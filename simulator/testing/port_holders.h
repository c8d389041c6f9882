// Connections that hold a port of the program under test open without sending anything, as a
// forgotten or hostile peer does, and the count of this process's threads that they must not grow.
#pragma once

#include "platform/net/net.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dcs::simulator::testing {

// `n` connections to `port` of loopback, in order; throws NetError when one cannot connect.
std::vector<TcpStream> holdPort(std::uint16_t port, std::size_t n);
// How many of `holders` the port has closed (its end seen) within `limit`.
std::size_t closedByThePort(std::vector<TcpStream>& holders, std::chrono::milliseconds limit);
// The threads of this process (/proc/self/task).
std::size_t threadCount();

} // namespace dcs::simulator::testing
