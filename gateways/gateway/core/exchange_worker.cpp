// The exchange thread.
#include "gateways/gateway/core/exchange_worker.h"

namespace dcs::gateway {

// Runs the cycle's beats on its own thread until destruction. Start comes before the thread
// exists, so its first Advance finds the time origin set.
ExchangeWorker::ExchangeWorker(ExchangeCycle& cycle) : m_cycle(cycle)
{
    m_cycle.Start(ExchangeCycle::Clock::now());
    m_thread = std::jthread([this](std::stop_token stop) { run(stop); });
}

ExchangeWorker::~ExchangeWorker()
{
    m_thread.request_stop();
    m_cycle.StopWaiting(); // a read that waits for the slave ends now
    m_wake.notify_all();
}

void ExchangeWorker::run(std::stop_token stop)
{
    auto next = m_cycle.Advance(ExchangeCycle::Clock::now());
    while (!stop.stop_requested()) {
        {
            std::unique_lock lock(m_mutex);
            // The predicate is always false, so a stray wake-up runs no beat early; the stop check
            // below tells a stop from a due beat.
            if (m_wake.wait_until(lock, stop, next, [] { return false; }))
                break;
        }
        if (stop.stop_requested())
            break;
        next = m_cycle.Advance(ExchangeCycle::Clock::now());
    }
}

} // namespace dcs::gateway
