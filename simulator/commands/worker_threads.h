// Short-lived worker threads of one owner (a dispatcher per request, a sender per frame): each
// started thread is joined, those that have ended when the next one starts, the rest when the owner
// waits for them or ends.
#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace dcs::simulator {

class WorkerThreads {
public:
    WorkerThreads() = default;
    ~WorkerThreads() { joinAll(); }
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // Starts `body` on a thread of its own; a worker may start further workers.
    void start(std::function<void()> body);
    // Waits until every worker, also those started meanwhile, has ended.
    void joinAll();

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex m_mutex;
    std::list<Worker> m_workers;
};

} // namespace dcs::simulator
