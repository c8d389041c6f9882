// Test support: threads that keep every processor busy while they live, so that a process under
// test runs its threads late and in shuffled order, as on a loaded host.
#pragma once

#include <atomic>
#include <thread>
#include <vector>

namespace dcs::processtest {

class BusyThreads {
public:
    // `count` spinning threads; by default twice the processors, at least four.
    explicit BusyThreads(unsigned count = 0);
    ~BusyThreads();
    BusyThreads(const BusyThreads&) = delete;
    BusyThreads& operator=(const BusyThreads&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

} // namespace dcs::processtest
