// The thread that runs the exchange beat, away from the window thread: it sleeps until the next
// beat is due and runs it; the line's requests and answers block only this thread.
#pragma once

#include "gateways/gateway/core/exchange_cycle.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace dcs::gateway {

class ExchangeWorker {
public:
    // Starts the beat now; the cycle must outlive the worker.
    explicit ExchangeWorker(ExchangeCycle& cycle);
    // Stops the thread after the beat it is in, whose wait for the slave ends at once.
    ~ExchangeWorker();
    ExchangeWorker(const ExchangeWorker&) = delete;
    ExchangeWorker& operator=(const ExchangeWorker&) = delete;

private:
    void run(std::stop_token stop);

    ExchangeCycle& m_cycle;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::jthread m_thread;
};

} // namespace dcs::gateway
