// The running controller of one station: its tables under one lock, its flags, shared memories,
// datagram sockets and threads.
//
// Threads: the scan thread (a scan every 500 ms on the station's grid of the steady clock, see
// scan_schedule.h), the send thread (woken at the end of every scan: IO value and block
// monitoring passes), and the workers that later parts start through startWorker() (command
// listener and connections, input receiver, state-file threads). Every thread ends on shutdown(), which joins them all before
// the tables are freed.
//
// The lock: `lock()` guards `tables()` (points, blocks, instance cache, ramp list, page counters).
// The scan holds it from the commands to the publishing of its datagrams' contents; the send
// pass holds it while it builds (not while it sends); command and input writers take it for
// each change. The flags are atomics and need no lock.
#pragma once

#include "controller/tables/controller_state.h"
#include "controller/publish/output_datagrams.h"
#include "controller/scan/scan.h"
#include "platform/log/log.h"
#include "platform/net/net.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace dcs::controller {

struct LoadedController;
class StationMemories;
class Controller;

// Where later parts plug in. Each is optional.
struct ControllerHooks {
    // Scan step 1, with the controller lock held: executes the queued command frames.
    std::function<void(Controller&)> processCommands;
    // Start-up, after the loaders and before the shared memories: starts the command channel.
    std::function<void(Controller&)> startCommandChannel;
    // Last start-up step: starts the input receiver.
    std::function<void(Controller&)> startInputReceiver;
};

struct ControllerOptions {
    // Calendar time (alarm time stamps, calendar blocks).
    SecondsClock wallClock = systemSecondsClock();
    // Start the send and scan threads (off in tests that drive scanOnce()/sendPass() themselves).
    bool threads = true;
    // Pause between datagrams as the receivers expect (5 ms, 2 ms after exchange datagrams).
    bool pacing = true;
    // Real-time priority (1..99) of the scan thread, so that its scans start on time beside the
    // other work of the host; 0 keeps ordinary scheduling.
    int scanPriority = 0;
    // Called once, from the failing thread, when an error ends the scan or the send thread (after
    // the log line; the scans have stopped). The process ends itself through it.
    std::function<void()> onFatal;
};

// Exit status of a controller process whose scan or send thread ended by an error.
inline constexpr int kExitThreadFailed = 3;

class Controller {
public:
    // `trace` receives the lines of the block routines (standard output in the process).
    Controller(LoadedController loaded, Log& log, std::ostream& trace, ControllerHooks hooks = {},
               ControllerOptions options = {});
    ~Controller(); // shutdown()
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    // Start-up after the loaders, in order: command channel hook, datagram sockets, shared
    // memories, send thread, scan timer, empty AO ramp list, receiving enabled, input receiver
    // hook. Returns false when the shared memories cannot be had: then no send thread and no
    // scan timer run, and the process stays up without scanning.
    bool start();

    // One scan: commands, peer values, block pass, ramps, pulses, station-to-station values,
    // status and exchange datagrams, then the send thread's signal. The scan thread calls it.
    void scanOnce();
    // One IO value and block monitoring pass, as the send thread runs it after each scan.
    void sendPass();

    // The stop command: the scan timer stops for good and input receiving ends; the process stays.
    void stopCommand();
    // Orderly end: stop flag, wake and join every thread (workers' wake functions shut their
    // sockets), then the own shared-memory area withdraws its values (counts 0). Idempotent.
    void shutdown();
    // Whether an error has ended the scan or the send thread.
    bool failed() const { return m_failed.load(); }

    // Runs `body` on a thread that shutdown() wakes with `wake` and then joins. `body` should
    // return once stopping() is true. Nothing starts once shutdown() has begun; threads that have
    // ended are joined when the next one starts.
    void startWorker(std::function<void()> body, std::function<void()> wake = {});

    std::mutex& lock() { return m_lock; }
    ControllerTables& tables() { return *m_tables; }
    ControllerFlags& flags() { return m_flags; }
    const ControllerSettings& settings() const { return m_tables->settings; }
    Log& log() { return m_log; }
    Scan& scan() { return m_scan; }
    bool stopping() const { return m_stopping.load(); }
    bool scanning() const { return m_timerOn.load(); }
    std::uint64_t scanCount() const { return m_scanCount.load(); }
    StationMemories* memories() { return m_memories.get(); }

private:
    void openSockets();
    void send(UdpSocket& socket, std::uint16_t port, std::span<const std::uint8_t> data);
    void pause(std::chrono::milliseconds d);
    void scanThread();
    // Fetches the block records into the caches until `until` at the latest.
    void warmRecords(SteadyTime until);
    void sendThread();
    // The end of a thread by an error: logged, scans stopped, onFatal called once.
    void threadFailed(const char* thread, const char* what);
    template <class Body>
    void guarded(const char* thread, Body body);

    Log& m_log;
    ControllerHooks m_hooks;
    ControllerOptions m_options;
    std::unique_ptr<ControllerTables> m_tables;
    ControllerFlags m_flags;
    std::mutex m_lock;
    Scan m_scan;
    const AlgorithmTable& m_algorithms;
    PointStatusEvaluator m_evaluator;
    std::unique_ptr<StationMemories> m_memories;
    bool m_nexloOverflowReported = false;

    std::optional<std::uint32_t> m_destination;
    UdpSocket m_statusSocketA, m_statusSocketB, m_nexloSocket, m_sendSocket;
    DatagramList m_scanDatagrams, m_sendDatagrams;

    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_timerOn{false};
    std::atomic<bool> m_failed{false};
    std::atomic<std::uint64_t> m_scanCount{0};
    std::mutex m_signalMutex;
    std::condition_variable m_signal; // SendPackage and the timer's wake-up
    bool m_sendPackage = false;

    std::thread m_scanThread, m_sendThread;
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done; // set when the body has returned
    };
    std::mutex m_workersMutex;
    std::vector<Worker> m_workers;
    std::vector<std::function<void()>> m_wakers;
};

} // namespace dcs::controller
