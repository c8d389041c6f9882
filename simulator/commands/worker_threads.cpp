// Worker threads joined by their owner.
#include "simulator/commands/worker_threads.h"

namespace dcs::simulator {

// Starts workers and joins them with the mutex released, so a running worker can still call
// start() while another thread waits in joinAll().
void WorkerThreads::start(std::function<void()> body)
{
    std::list<Worker> ended;
    {
        std::lock_guard l(m_mutex);
        for (auto it = m_workers.begin(); it != m_workers.end();) {
            auto next = std::next(it);
            if (it->done->load())
                ended.splice(ended.end(), m_workers, it);
            it = next;
        }
        auto done = std::make_shared<std::atomic<bool>>(false);
        m_workers.push_back(Worker{std::thread([body = std::move(body), done] {
                                       body();
                                       // Set as the worker's last act, so joining a worker found
                                       // done takes hardly any time.
                                       done->store(true);
                                   }),
                                   done});
    }
    for (Worker& w : ended)
        w.thread.join();
}

void WorkerThreads::joinAll()
{
    // Workers being joined may add others to m_workers, so the swap repeats until a pass finds the
    // list empty.
    while (true) {
        std::list<Worker> all;
        {
            std::lock_guard l(m_mutex);
            all.swap(m_workers);
        }
        if (all.empty())
            return;
        for (Worker& w : all)
            w.thread.join();
    }
}

} // namespace dcs::simulator
