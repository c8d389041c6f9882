// The controller station state monitor: the run state and status words from the controller status
// datagrams (UDP 3333), and the station states either from another program's station state area
// ("NSShareMapping", while that program holds the lock "NetStateThreadRun") or from Nexlo's own
// monitoring: the station status datagrams (UDP 2672) and the ageing once a second. Which source
// is used is decided again on every state tick (once a second), which also ages the status words.
#pragma once

#include "platform/log/log.h"
#include "platform/net/net.h"
#include "platform/shm/shm.h"
#include "simulator/addresses/address_book.h"
#include "simulator/messages/comm_message_ring.h"
#include "simulator/stations/station_state.h"
#include "simulator/stations/status_receivers.h"
#include "simulator/stations/status_words.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace dcs::simulator {

constexpr const char* kStateLockName = "NetStateThreadRun";
constexpr const char* kStateAreaName = "NSShareMapping";

struct StationMonitorPorts {
    std::uint16_t stationStatus = 2672;    // 0: any (tests)
    std::uint16_t controllerStatus = 3333;
};

// The station numbers of the station list, read on every tick.
using StationNumberSource = std::function<std::vector<std::int32_t>()>;

class StationMonitor {
public:
    static constexpr std::chrono::milliseconds kTick{1000};

    StationMonitor(const AddressBook& addresses, CommMessageRing& ring, Log& log, StationNumberSource stations,
                   StationMonitorPorts ports = {});
    ~StationMonitor();
    StationMonitor(const StationMonitor&) = delete;
    StationMonitor& operator=(const StationMonitor&) = delete;

    // The controller status listener and the state tick. False when the listener's socket cannot
    // be had (its error is in the message list); the state tick runs all the same.
    bool Start();
    // The controller status listener alone, for a program whose own timer calls OnStateTimer.
    bool StartListener();
    // Ends the threads and the own monitoring, unmaps the other program's area.
    void Stop();
    // Ends the own monitoring (its socket and ageing thread) and waits for it; the next state tick
    // chooses the source again. The listener and the other program's area stay.
    void StopOwnMonitoringNow();

    // One state tick: the source chosen by the lock probe (own monitoring started, or the other
    // program's area mapped and read), the status words aged.
    void OnStateTimer();
    // "NSGetData": the published states copied again from the other program's area, when it is
    // the source.
    void CopySharedStates();
    // One second of the own monitoring's ageing (its thread runs it while the monitoring runs).
    void AgeingTick();

    bool ownMonitoring() const { return m_ownMonitoring.load(); }
    bool sharedArea() const { return m_areaMapped.load(); }
    // The bound ports (0 while not bound).
    std::uint16_t stationStatusPort() const { return m_stationStatusPort.load(); }
    std::uint16_t controllerStatusPort() const { return m_controllerStatusPort.load(); }

    StationStateTable& states() { return m_states; }
    const StationStateTable& states() const { return m_states; }
    StationStatusWords& words() { return m_words; }
    const StationStatusWords& words() const { return m_words; }

private:
    void readArea();
    void StartOwnMonitoring();
    void StopOwnMonitoring();
    void StatusSocketThread();
    void NetStateThread();
    void StatusListenThread();
    void StateTimerThread();
    bool waitTick(std::atomic<bool>& stop);

    const AddressBook& m_addresses;
    CommMessageRing& m_ring;
    Log& m_log;
    StationNumberSource m_stations;
    StationMonitorPorts m_ports;

    StationStateTable m_states;
    StationStatusWords m_words;
    StationStatusReceiver m_receiver{m_states, m_addresses};

    std::mutex m_switchMutex; // the source switch
    std::atomic<bool> m_ownMonitoring{false};
    std::atomic<bool> m_ownStop{false};
    UdpSocket m_statusSocket;
    std::thread m_statusSocketThread, m_netStateThread;
    SharedMemory m_area;
    std::atomic<bool> m_areaMapped{false};
    std::atomic<std::uint16_t> m_stationStatusPort{0};
    std::atomic<std::uint16_t> m_controllerStatusPort{0};

    std::atomic<bool> m_stop{false};
    UdpSocket m_listenSocket;
    std::thread m_listenThread, m_timerThread;
    std::mutex m_tickMutex;
    std::condition_variable m_tickWake;
};

} // namespace dcs::simulator
