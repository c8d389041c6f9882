// The live-value writer, the stand-in for the plant's program that publishes what the controllers
// report: it creates the eighteen live-value areas and keeps the point and block areas current
// from the controllers' IO value datagrams (UDP 2666); while it runs it holds the lock
// "NetStateThreadRun" and keeps the station and network state area "NSShareMapping" current from
// the controllers' status datagrams (UDP 2672 and 3333), and tells every window (the operator
// stations and the diagnosis display) with a broadcast "NSGetData" when a state changes and once
// a second. Datagrams are taken from this host, the
// addresses of "Zalto.txt" and the project's stations.
#pragma once

#include "platform/lock/file_lock.h"
#include "platform/log/log.h"
#include "platform/net/net.h"
#include "platform/peers/peer_filter.h"
#include "platform/shm/shm.h"
#include "pointdb/point_database.h"
#include "sample_plant/live_values/live_values.h"
#include "sample_plant/live_values/station_states.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <memory>

namespace dcs::livevalues {

inline constexpr const char* kStateLockName = "NetStateThreadRun";

struct WriterPorts {
    std::uint16_t stationStatus = 2672;
    std::uint16_t controllerStatus = 3333;
    std::uint16_t ioValues = 2666;
};

class LiveValueWriter {
public:
    LiveValueWriter(std::filesystem::path programFolder, Log& log, WriterPorts ports = {});
    ~LiveValueWriter();
    LiveValueWriter(const LiveValueWriter&) = delete;
    LiveValueWriter& operator=(const LiveValueWriter&) = delete;

    // Reads the point database and the faceplate files, takes the lock, creates the areas and
    // binds the ports; false (with a message) when one of them cannot be had.
    bool Open();
    // Receives and publishes until `stop` is set.
    void Run(const std::atomic<bool>& stop);
    // Every station offline in the area, the stations told, the lock released.
    void Close();

private:
    enum class Port { StationStatus, ControllerStatus, IoValues };
    void receive(UdpSocket& socket, Port port);
    void openValueAreas();
    void publish();

    std::filesystem::path m_programFolder;
    Log& m_log;
    WriterPorts m_ports;
    PointDatabase m_db;
    std::unique_ptr<StationStates> m_states;
    PeerFilter m_peers;
    std::optional<FileLock> m_lock;
    SharedMemory m_stateArea;
    std::array<SharedMemory, protocol::kPointAreaCount> m_pointAreas;
    std::array<SharedMemory, protocol::kBlockAreaCount> m_blockAreas;
    std::unique_ptr<LiveValues> m_values;
    UdpSocket m_stationStatus, m_controllerStatus, m_ioValues;
};

// Broadcasts "NSGetData" to every window.
void NotifyOperatorStations();

} // namespace dcs::livevalues
