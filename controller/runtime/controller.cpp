/*
 * Runs one station: start() opens the sockets and shared memories and starts the threads, and
 * shutdown() ends them in order. Each scan runs and fills its packets under m_lock, sends them
 * after giving the lock up, and then sets m_sendPackage, which wakes the send thread for a pass of
 * its own. m_signalMutex is separate from m_lock and covers changes to the conditions on which
 * both threads sleep. An exception in either thread ends in threadFailed(), which stops the scans
 * but leaves the joining to shutdown().
 */
#include "controller/runtime/controller.h"

#include "controller/load/startup.h"
#include "controller/publish/station_memory.h"
#include "controller/scan/scan_schedule.h"
#include "platform/clock/realtime.h"
#include "platform/log/log.h"

#include <array>
#include <exception>
#include <span>
#include <string>

namespace dcs::controller {

namespace {

std::unique_ptr<ControllerTables> makeTables(LoadedController&& loaded)
{
    auto t = std::make_unique<ControllerTables>();
    t->settings = std::move(loaded.settings);
    t->points = std::move(loaded.points);
    t->blocks = std::move(loaded.blocks);
    // Built from the blocks at their new place, after the move; `loaded` must not be read any more
    // by then.
    t->index = BlockIdIndex(t->blocks);
    return t;
}

// A datagram socket with the broadcast option, or a closed one after the messages.
UdpSocket datagramSocket(Log& log, const char* createFailed, const char* optionFailed)
{
    UdpSocket s;
    try {
        // A failure here does not stop the start-up: the caller gets a closed socket, which send()
        // passes over, and the station scans without these datagrams.
        s = UdpSocket::sender();
    } catch (const NetError&) {
        log.message(createFailed);
        return s;
    }
    if (!s.setBroadcast(true)) {
        log.message(optionFailed);
        s.close();
    }
    return s;
}

} // namespace

// Members are initialised in the order the class declares them, not in the order of this list.
// m_scan takes the tables, the flags and the clock, so these must stay declared before it.
Controller::Controller(LoadedController loaded, Log& log, std::ostream& trace, ControllerHooks hooks,
                       ControllerOptions options)
    : m_log(log),
      m_hooks(std::move(hooks)),
      m_options(std::move(options)),
      m_tables(makeTables(std::move(loaded))),
      m_scan(*m_tables, m_flags, trace, m_options.wallClock),
      m_algorithms(algorithmTable()),
      m_evaluator(m_options.wallClock)
{
    // The hook runs inside m_scan.run() with m_lock held, so it must not take lock() itself: the
    // mutex is not recursive.
    if (m_hooks.processCommands)
        m_scan.processCommands = [this](ControllerTables&) { m_hooks.processCommands(*this); };
}

// Destroying a std::thread that is still joinable terminates the process, so the threads have to
// be joined before the members go.
Controller::~Controller() { shutdown(); }

void Controller::openSockets()
{
    m_destination = parseAddress(settings().outputDestinationAddress);
    if (!m_destination)
        m_log.message("no valid destination address \"" + settings().outputDestinationAddress +
                      "\" in Zalto.txt: no datagram is sent");
    m_statusSocketA = datagramSocket(m_log, "套接字bcStatus创建失败", "创建bcStaus外部套接字失败!");
    m_statusSocketB = datagramSocket(m_log, "套接字bcStatus创建失败", "创建bcStaus外部套接字失败!");
    m_nexloSocket = datagramSocket(m_log, "套接字IO创建失败", "创建IO外部套接字失败!");
    m_sendSocket = datagramSocket(m_log, "Error Create Send Socket!", "Error setsockopt Socket!");
}

bool Controller::start()
{
    // Commands can arrive from here on, while memories() is still null. The steps below therefore
    // take m_lock for what they change in the tables and memories.
    if (m_hooks.startCommandChannel)
        m_hooks.startCommandChannel(*this);
    openSockets();
    {
        std::lock_guard l(m_lock);
        m_memories = StationMemories::create(m_tables->points.stationNumber, m_tables->blocks, m_log);
        m_scan.memories = m_memories.get();
    }
    const bool ok = m_memories != nullptr;
    if (ok) {
        // Must come before the scan thread starts, which returns at once when it finds the timer
        // off.
        m_timerOn = true;
        if (m_options.threads) {
            if (m_sendSocket.isOpen())
                m_sendThread = std::thread([this] { guarded("send", [this] { sendThread(); }); });
            m_scanThread = std::thread([this] { guarded("scan", [this] { scanThread(); }); });
        }
    }
    {
        std::lock_guard l(m_lock);
        m_tables->ramps.clear();
    }
    m_flags.receiveEnabled = 1;
    // Reached without the shared memories too: the station then takes input although it does not
    // scan.
    if (m_hooks.startInputReceiver)
        m_hooks.startInputReceiver(*this);
    return ok;
}

void Controller::send(UdpSocket& socket, std::uint16_t port, std::span<const std::uint8_t> data)
{
    if (socket.isOpen() && m_destination)
        socket.sendTo({*m_destination, port}, data); // a failed send loses this datagram only
}

void Controller::pause(std::chrono::milliseconds d)
{
    if (m_options.pacing && !stopping())
        std::this_thread::sleep_for(d);
}

void Controller::scanOnce()
{
    const ControllerSettings& s = settings();
    std::vector<std::uint8_t> stationStatus, controllerStatus;
    {
        std::lock_guard l(m_lock);
        m_scan.run();
        stationStatus = stationStatusPacket(s.stationNumber);
        controllerStatus = controllerStatusPacket(s.stationNumber, m_flags);
        // Only this method uses m_scanDatagrams, so the list can be sent below without the lock.
        m_scanDatagrams.clear();
        if (m_memories)
            buildNexloPackets(*m_tables, m_memories->nexloMemory(), m_scanDatagrams, &m_log, m_nexloOverflowReported);
    }
    // Sent without m_lock, because the pauses would hold up command and input writers: two
    // exchange datagrams alone make 5 + 2 * 2 = 9 ms.
    send(m_statusSocketA, static_cast<std::uint16_t>(s.stationStatusPort), stationStatus);
    pause(std::chrono::milliseconds(5));
    send(m_statusSocketB, static_cast<std::uint16_t>(s.controllerStatusPort), controllerStatus);
    for (std::size_t i = 0; i < m_scanDatagrams.size(); ++i) {
        send(m_nexloSocket, static_cast<std::uint16_t>(s.nexloPort), m_scanDatagrams[i]);
        pause(std::chrono::milliseconds(2));
    }
    ++m_scanCount;
    {
        // Setting the flag under the mutex keeps it from falling between the send thread's test of
        // its condition and its going to sleep, where the wake-up would be lost.
        std::lock_guard l(m_signalMutex);
        m_sendPackage = true;
    }
    m_signal.notify_all();
}

void Controller::sendPass()
{
    if (!m_sendSocket.isOpen())
        return;
    const ControllerSettings& s = settings();
    std::size_t ioPackets = 0;
    {
        std::lock_guard l(m_lock);
        m_sendDatagrams.clear();
        buildIoPackets(*m_tables, m_evaluator, m_sendDatagrams);
        // Marks where the monitoring packets begin. With 2 IO packets and 1 monitoring packet,
        // indexes 0 and 1 go to ioValuePort and index 2 to blockMonitorPort.
        ioPackets = m_sendDatagrams.size();
        buildBlockMonitorPackets(*m_tables, m_algorithms, m_sendDatagrams);
    }
    for (std::size_t i = 0; i < m_sendDatagrams.size() && !stopping(); ++i) {
        send(m_sendSocket, static_cast<std::uint16_t>(i < ioPackets ? s.ioValuePort : s.blockMonitorPort),
             m_sendDatagrams[i]);
        pause(std::chrono::milliseconds(5));
    }
}

void Controller::threadFailed(const char* thread, const char* what)
{
    m_log.message(std::string(thread) + " thread ended by an error: " + what + "; the scans stop");
    {
        std::lock_guard l(m_signalMutex);
        m_timerOn = false;
    }
    m_signal.notify_all();
    m_flags.receiveEnabled = 0;
    // The exchange lets only the first failure report when both threads fail. The callback runs on
    // the failing thread, so it must not call shutdown() directly, which would join that thread
    // from within itself.
    if (!m_failed.exchange(true) && m_options.onFatal)
        m_options.onFatal();
}

// The threads' bodies run inside a catch: an error there must not end the process unlogged.
template <class Body>
void Controller::guarded(const char* thread, Body body)
{
    try {
        body();
    } catch (const std::exception& e) {
        threadFailed(thread, e.what());
    } catch (...) {
        threadFailed(thread, "unknown error");
    }
}

void Controller::scanThread()
{
    if (m_options.scanPriority > 0) {
        if (const std::string why = makeThreadRealtime(m_options.scanPriority); !why.empty())
            m_log.message("scan thread without real-time priority " + std::to_string(m_options.scanPriority) +
                          ": " + why);
    }
    SteadyTime due = firstScanDue(std::chrono::steady_clock::now(), settings().stationNumber);
    while (true) {
        {
            std::unique_lock l(m_signalMutex);
            // Wakes kWakeAhead early, since a timed wait may overrun. The rest of the time goes to
            // warmRecords() and then to yielding until the due time itself.
            m_signal.wait_until(l, due - kWakeAhead, [this] { return stopping() || !m_timerOn; });
            if (stopping() || !m_timerOn)
                return;
        }
        warmRecords(due);
        while (std::chrono::steady_clock::now() < due)
            std::this_thread::yield();
        scanOnce();
        due = nextGridPoint(due, std::chrono::steady_clock::now(), kScanPeriod);
    }
}

void Controller::warmRecords(SteadyTime until)
{
    // The records have left the caches in the half second since the last scan (other programs
    // ran): they are fetched again while the thread waits for the grid point anyway, so that
    // the scan's own time does not depend on what ran before it. Prefetches read nothing the
    // other threads write (they are no accesses), and the arenas never move.
    std::array<std::span<const std::uint8_t>, 3> arenas;
    {
        std::lock_guard l(m_lock);
        arenas = m_tables->blocks.arenas();
    }
    constexpr std::size_t kLine = 64, kClockEvery = 64 * 1024;
    for (const std::span<const std::uint8_t> arena : arenas)
        for (std::size_t at = 0; at < arena.size(); at += kLine) {
            __builtin_prefetch(arena.data() + at);
            // With 64-byte lines the clock is read once in 1024 prefetches, and also at the start
            // of each arena, so a late call gives up after its first line.
            if (at % kClockEvery == 0 && std::chrono::steady_clock::now() >= until)
                return;
        }
}

void Controller::sendThread()
{
    while (true) {
        {
            std::unique_lock l(m_signalMutex);
            m_signal.wait(l, [this] { return stopping() || m_sendPackage; });
            if (stopping())
                return;
            m_sendPackage = false; // signals given during the pass bring exactly one more pass
        }
        sendPass();
    }
}

void Controller::stopCommand()
{
    {
        std::lock_guard l(m_signalMutex);
        m_timerOn = false;
    }
    // Both threads may wait on m_signal. Waking just one could pick the send thread, which would
    // go back to sleep because its condition does not look at m_timerOn.
    m_signal.notify_all();
    m_flags.receiveEnabled = 0;
}

void Controller::startWorker(std::function<void()> body, std::function<void()> wake)
{
    // shutdown() sets m_stopping before it takes this mutex, so a worker is either refused below
    // or already in the list that shutdown() joins.
    std::lock_guard l(m_workersMutex);
    // Once shutdown() has begun no thread starts: it could not be woken or joined any more.
    if (m_stopping)
        return;
    // Threads that have ended are joined here, so that short-lived workers (one per command
    // connection or state-file job) do not pile up until shutdown.
    std::erase_if(m_workers, [](Worker& w) {
        if (!w.done->load())
            return false;
        w.thread.join();
        return true;
    });
    // A wake function stays in the list after its worker has ended and is still called at
    // shutdown, so it must bear a late call.
    if (wake)
        m_wakers.push_back(std::move(wake));
    auto done = std::make_shared<std::atomic<bool>>(false);
    m_workers.push_back(Worker{std::thread([body = std::move(body), done] {
                                   body();
                                   done->store(true);
                               }),
                               done});
}

void Controller::shutdown()
{
    {
        std::lock_guard l(m_signalMutex);
        if (m_stopping.exchange(true))
            return;
        m_timerOn = false;
    }
    m_signal.notify_all();
    m_flags.receiveEnabled = 0;
    std::vector<Worker> workers;
    {
        std::lock_guard l(m_workersMutex);
        // Called with m_workersMutex held: a wake function must not call startWorker().
        for (auto& wake : m_wakers)
            wake();
        // The joins run on this local list without the mutex, so that a worker just calling
        // startWorker() gets through, is refused and can end.
        workers.swap(m_workers);
    }
    for (auto& w : workers)
        if (w.thread.joinable())
            w.thread.join();
    if (m_scanThread.joinable())
        m_scanThread.join();
    if (m_sendThread.joinable())
        m_sendThread.join();
    // Shared memories outlive the process: a station started later, or one that goes on, must not
    // take these values for current ones. Readers keep their outputs, as during a restart.
    std::lock_guard l(m_lock);
    // Comes after the joins, since a scan still running could publish its counts again over the
    // zeros.
    if (m_memories)
        m_memories->withdrawNetOutputs();
}

} // namespace dcs::controller
