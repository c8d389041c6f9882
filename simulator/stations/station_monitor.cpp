// The station state monitor's threads and its source switch.
#include "simulator/stations/station_monitor.h"
#include "platform/lock/file_lock.h"

#include <cerrno>
#include <cstring>

namespace dcs::simulator {

namespace {

// Keeps station states and status words current from UDP datagrams or another program's shared
// memory. Each timer tick probes a file lock: when it is free, the monitor binds its own status
// socket and runs a receiving and an ageing thread; when it is held, those end and the other
// program's area is copied into the published states. The listener for the status words runs under
// either source. m_switchMutex guards the switch, and threads are ended by setting a flag, waking
// the tick waiters and joining.
constexpr std::chrono::milliseconds kReceivePoll{200};

} // namespace

StationMonitor::StationMonitor(const AddressBook& addresses, CommMessageRing& ring, Log& log,
                               StationNumberSource stations, StationMonitorPorts ports)
    : m_addresses(addresses), m_ring(ring), m_log(log), m_stations(std::move(stations)), m_ports(ports)
{
}

StationMonitor::~StationMonitor() { Stop(); }

bool StationMonitor::Start()
{
    // Must come before the timer thread starts, because it clears m_stop; after an earlier Stop
    // that thread would otherwise end after its first tick.
    const bool listening = StartListener();
    m_timerThread = std::thread([this] { StateTimerThread(); });
    return listening;
}

bool StationMonitor::StartListener()
{
    m_stop = false;
    try {
        m_listenSocket = UdpSocket::bindShared(m_ports.controllerStatus);
        m_controllerStatusPort = m_listenSocket.localPort();
        m_listenThread = std::thread([this] { StatusListenThread(); });
    } catch (const NetError&) {
        ReportSocketError(m_ring, errno);
        return false;
    }
    return true;
}

void StationMonitor::StopOwnMonitoringNow()
{
    std::lock_guard l(m_switchMutex);
    if (m_ownMonitoring)
        StopOwnMonitoring();
}

void StationMonitor::Stop()
{
    m_stop = true;
    m_tickWake.notify_all();
    // Joined before m_switchMutex is taken: the timer thread locks it in OnStateTimer, so joining
    // while holding it could wait forever. With no traffic the listener sees m_stop within about
    // one kReceivePoll.
    for (std::thread* t : {&m_timerThread, &m_listenThread})
        if (t->joinable())
            t->join();
    m_listenSocket.close();
    m_controllerStatusPort = 0;
    std::lock_guard l(m_switchMutex);
    StopOwnMonitoring();
    m_area.close();
    m_areaMapped = false;
}

void StationMonitor::OnStateTimer()
{
    {
        std::lock_guard l(m_switchMutex);
        // The probe lives to the end of the if statement, so Nexlo holds the lock only during the
        // switch. Another program can take it between ticks, and the next tick then gives way to
        // it.
        if (auto probe = FileLock::tryAcquire(namedLockPath(kStateLockName))) {
            // No other program publishes the states: Nexlo computes them itself.
            m_area.close();
            m_areaMapped = false;
            if (!m_ownMonitoring)
                StartOwnMonitoring();
        } else {
            if (m_ownMonitoring)
                StopOwnMonitoring();
            if (!m_area.isOpen()) {
                try {
                    // On failure m_area stays closed, readArea returns at once, the published
                    // states stay as they were and the next tick tries again.
                    m_area = SharedMemory::open(kStateAreaName, kNetworkStateBytes, SharedMemory::Access::ReadOnly);
                    m_areaMapped = true;
                } catch (const ShmError&) {
                }
            }
            readArea();
        }
    }
    m_words.Decay();
}

// Callers hold m_switchMutex, since the mapping may otherwise be closed during the read.
void StationMonitor::readArea()
{
    if (!m_area.isOpen())
        return;
    const std::vector<std::int32_t> stations = m_stations();
    ReadNetworkStateBlocks(ByteView(m_area.data(), m_area.size()), stations,
                           [this](std::int32_t station, const NetworkStateBlock& b) { m_states.PublishBlock(station, b); });
}

void StationMonitor::CopySharedStates()
{
    std::lock_guard l(m_switchMutex);
    readArea();
}

void StationMonitor::AgeingTick()
{
    const std::vector<std::int32_t> stations = m_stations();
    m_states.AgeingTick(stations);
}

// Runs under m_switchMutex. If the bind or the broadcast option fails, m_ownMonitoring stays
// false, so the next tick that gets the lock tries again.
void StationMonitor::StartOwnMonitoring()
{
    try {
        m_statusSocket = UdpSocket::bindShared(m_ports.stationStatus);
    } catch (const NetError& e) {
        m_log.Show(Message{e.what(), "Create Socket Error", MessageKind::Error});
        return;
    }
    if (!m_statusSocket.setBroadcast(true)) {
        m_log.Show(Message{std::strerror(errno), "SetSockOpt Error", MessageKind::Error});
        m_statusSocket.close();
        return;
    }
    m_stationStatusPort = m_statusSocket.localPort();
    // Cleared before the threads start; left set by an earlier StopOwnMonitoring, it would end
    // both loops at once.
    m_ownStop = false;
    m_ownMonitoring = true;
    m_statusSocketThread = std::thread([this] { StatusSocketThread(); });
    m_netStateThread = std::thread([this] { NetStateThread(); });
}

// Joins while the caller holds m_switchMutex, so neither of the two threads may take that mutex.
// Harmless when nothing runs, as Stop relies on.
void StationMonitor::StopOwnMonitoring()
{
    m_ownStop = true;
    m_tickWake.notify_all();
    for (std::thread* t : {&m_statusSocketThread, &m_netStateThread})
        if (t->joinable())
            t->join();
    m_statusSocket.close();
    m_stationStatusPort = 0;
    m_ownMonitoring = false;
}

bool StationMonitor::waitTick(std::atomic<bool>& stop)
{
    std::unique_lock l(m_tickMutex);
    // wait_for returns the predicate's value: a full second without a stop gives true, a stop
    // gives false early. A wake meant for another thread leaves the predicate false and the wait
    // goes on.
    return !m_tickWake.wait_for(l, kTick, [&] { return stop.load() || m_stop.load(); });
}

void StationMonitor::StatusSocketThread()
{
    while (!m_ownStop && !m_stop) {
        std::optional<Datagram> d;
        try {
            d = m_statusSocket.receive(kMaxStationStatusDatagram, kReceivePoll);
        } catch (const NetError&) {
            std::this_thread::sleep_for(kReceivePoll);
            continue;
        }
        if (d && !d->data.empty())
            m_receiver.OnDatagram(d->data, d->sender.address);
    }
}

void StationMonitor::NetStateThread()
{
    while (waitTick(m_ownStop))
        AgeingTick();
}

void StationMonitor::StatusListenThread()
{
    while (!m_stop) {
        std::optional<Datagram> d;
        try {
            d = m_listenSocket.receive(kMaxControllerStatusDatagram, kReceivePoll);
        } catch (const NetError&) {
            ReportSocketError(m_ring, errno);
            std::this_thread::sleep_for(kReceivePoll);
            continue;
        }
        if (d)
            TakeControllerStatus(m_words, d->data, d->sender.address, m_addresses);
    }
}

void StationMonitor::StateTimerThread()
{
    // Stays false, so only m_stop ends this loop. The do-while chooses the source at once instead
    // of a second after the start.
    std::atomic<bool> never{false};
    do
        OnStateTimer();
    while (waitTick(never));
}

} // namespace dcs::simulator
