// Threads that keep every processor busy.
#include "platform/process/testing/busy_threads.h"

#include <algorithm>
#include <cstdint>

namespace dcs::processtest {

BusyThreads::BusyThreads(unsigned count)
{
    // hardware_concurrency() may return 0 when the number is not known; the 4 covers that.
    if (count == 0)
        count = std::max(4u, 2 * std::thread::hardware_concurrency());
    for (unsigned i = 0; i < count; ++i)
        m_threads.emplace_back([this] {
            volatile std::uint64_t n = 0;
            while (!m_stop.load(std::memory_order_relaxed))
                n = n + 1;
        });
}

BusyThreads::~BusyThreads()
{
    // Set before the joins: each thread spins until it sees the flag, so join() would otherwise
    // never return.
    m_stop = true;
    for (std::thread& t : m_threads)
        t.join();
}

} // namespace dcs::processtest
