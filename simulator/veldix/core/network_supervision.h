// The supervision of the controller stations' network state, with its source chosen again on
// every supervision tick: while another program of the station holds the lock
// "NetStateThreadRun", that program's status area "NSShareMapping" is mapped read-only and copied
// on each "NSGetData" (shared mode, title "(Ignivo启动)"); otherwise the link listens itself to
// the status datagrams on UDP 2672 (from the peer address only) and its network-state thread ages
// the stations every 250 ms (own mode, title "(Ignivo关闭)").
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/log/log.h"
#include "platform/net/net.h"
#include "platform/shm/shm.h"
#include "protocol/station_status_datagram.h"
#include "simulator/addresses/address_book.h"
#include "simulator/veldix/core/station_states.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dcs::veldix {

inline constexpr const char* kNetStateLockName = "NetStateThreadRun";
inline constexpr const char* kSharedTitle = "VELDIX_COM_W8DCS(Ignivo启动)";
inline constexpr const char* kOwnTitle = "VELDIX_COM_W8DCS(Ignivo关闭)";
// A block of the status area with more cards than this lies outside the layout the link reads.
inline constexpr std::int32_t kMaxStatusAreaCards = 60;

// Copies the blocks of a status area for the entries of `stationNumbers` in order into the
// published records of those stations. The walk stops at a block with more than 60 cards (or a
// negative count, or one that passes the area's end); the later stations keep their values.
// Returns the number of blocks copied.
std::size_t CopyStationStates(ByteView area, std::span<const std::int32_t> stationNumbers,
                              StationStateTables& tables);

struct SupervisionPorts {
    std::uint16_t status = protocol::kStationStatusPort; // 0: any (tests)
};

class NetworkSupervision {
public:
    static constexpr std::chrono::milliseconds kNetStateTick{250};
    static constexpr std::size_t kMaxStatusDatagram = 1024;
    enum class Source { None, Shared, Own };

    // `stations` gives the station list with the records' address texts; `setTitle` is called
    // by the supervision tick on the main thread.
    NetworkSupervision(Log& log, const simulator::AddressBook& addresses,
                       std::function<std::vector<StationAddressText>()> stations,
                       std::function<void(const std::string&)> setTitle, SupervisionPorts ports = {});
    ~NetworkSupervision() { Stop(); }
    NetworkSupervision(const NetworkSupervision&) = delete;
    NetworkSupervision& operator=(const NetworkSupervision&) = delete;

    // The lock probe and the switch between the sources; with the title when `tick`.
    void ChooseStatusSource(bool tick);
    // The supervision tick (timer 2, 500 ms).
    void OnSupervisionTick() { ChooseStatusSource(true); }
    // "NSGetData": the area copied again in shared mode.
    void OnNSGetData();
    // A database load: the own thread stopped before, the tables set up and the source chosen after.
    void BeforeDatabaseRead() { StopOwnThread(); }
    void AfterDatabaseRead();
    // Closing: the own thread ended and its socket closed, the area unmapped.
    void Stop();

    // One datagram of the status socket; true when a whole kind-1 report was taken.
    bool OnReceive(ByteView datagram, std::uint32_t sender);
    // One pass of the network-state thread.
    void NetStateTick();

    Source source() const { return m_source.load(); }
    bool ownThreadRunning() const { return m_ownRunning.load(); }
    std::uint16_t statusPort() const { return m_statusPort.load(); }
    StationStateTables& tables() { return m_tables; }
    const StationStateTables& tables() const { return m_tables; }

private:
    bool OpenStatusSocket();
    void StartOwnThread();
    void StopOwnThread();
    void NetStateThread();
    std::vector<std::int32_t> stationNumbers() const;

    Log& m_log;
    const simulator::AddressBook& m_addresses;
    std::function<std::vector<StationAddressText>()> m_stations;
    std::function<void(const std::string&)> m_setTitle;
    SupervisionPorts m_ports;
    StationStateTables m_tables;

    std::mutex m_switchMutex; // the source, the area and the own thread
    std::atomic<Source> m_source{Source::None};
    SharedMemory m_area;
    UdpSocket m_statusSocket;
    std::atomic<std::uint16_t> m_statusPort{0};
    std::thread m_ownThread;
    std::atomic<bool> m_ownRunning{false};
    std::atomic<bool> m_stop{false};
    std::mutex m_assemblerMutex;
    protocol::StationReportAssembler m_assembler;
};

} // namespace dcs::veldix
