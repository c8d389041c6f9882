// The live-value writer's ports, area and publishing loop.
#include "sample_plant/live_values/writer.h"

#include "platform/file/file.h"
#include "platform/ipc/window_socket.h"
#include "platform/paths/paths.h"
#include "platform/registry/registry.h"
#include "protocol/network_state_area.h"
#include "station/core/block_index.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace dcs::livevalues {

namespace {

using namespace std::chrono_literals;

// The largest status datagram taken (a station report piece is at most 1000 bytes).
constexpr std::size_t kMaxStatusDatagram = 1024;
// Larger than any UDP payload, so an IO value datagram is never cut short by the buffer.
constexpr std::size_t kMaxIoDatagram = 65536;
// Longest wait for a datagram, and so also roughly how long an idle loop takes to notice `stop`.
constexpr auto kPoll = 100ms;
constexpr auto kUpdateEvery = 200ms;
constexpr auto kNotifyEvery = 1s;

} // namespace

// A failed broadcast is dropped so that the loop goes on. Close also comes through here from the
// destructor, where an escaping exception would end the process.
void NotifyOperatorStations()
{
    // To every window, as the operator stations and the diagnosis display expect it.
    try {
        ipc::broadcastMessage(ipc::WindowMessage{"NSGetData", 0, 0, {}});
    } catch (const std::exception&) {
        // no window to tell
    }
}

LiveValueWriter::LiveValueWriter(std::filesystem::path programFolder, Log& log, WriterPorts ports)
    : m_programFolder(std::move(programFolder)), m_log(log), m_ports(ports)
{
}

// Harmless after an explicit Close, which has already given up the lock and makes a second call
// return at once.
LiveValueWriter::~LiveValueWriter() { Close(); }

bool LiveValueWriter::Open()
{
    const LoadResult loaded = LoadPointDatabase(m_db, m_programFolder);
    if (!loaded.ok()) {
        m_log.message("live_value_writer: the point database cannot be read: " + loaded.message);
        return false;
    }
    // Taken before the state area is opened: while another program holds the lock, this one leaves
    // without touching the area that program publishes.
    m_lock = FileLock::tryAcquire(namedLockPath(kStateLockName));
    if (!m_lock) {
        m_log.message("live_value_writer: another program publishes the station states (it holds \"" +
                      std::string(kStateLockName) + "\")");
        return false;
    }
    try {
        m_stateArea = SharedMemory::createOrOpen(protocol::kNetworkStateAreaName, protocol::kNetworkStateAreaSize);
        // Needs the database loaded above, for the point lists and the station numbers.
        openValueAreas();
        m_stationStatus = UdpSocket::bindShared(m_ports.stationStatus);
        m_controllerStatus = UdpSocket::bindShared(m_ports.controllerStatus);
        m_ioValues = UdpSocket::bindShared(m_ports.ioValues);
    } catch (const std::exception& e) {
        m_log.message(std::string("live_value_writer: ") + e.what());
        // Frees the name for another program. Close tests the lock, so after a failed Open it does
        // nothing.
        m_lock.reset();
        return false;
    }

    m_peers.allowLoopback(true);
    allowLocalAddresses(m_peers);
    try {
        const Bytes zalto = readFile(resolvePath(m_programFolder, "Zalto.txt"));
        allowAddressLines(m_peers, std::string_view(reinterpret_cast<const char*>(zalto.data()), zalto.size()));
    } catch (const std::exception&) {
        // no address file: this host and the stations
    }
    std::vector<std::string> stations;
    for (const auto& n : m_db.listNodeProp)
        if (n)
            stations.push_back(n->m_address);
    allowStationAddresses(m_peers, m_db.networkAddress, stations);

    // Created only once everything else has succeeded, because Run takes a null m_states as "not
    // open". The Write that follows puts every station into the area as offline before the first
    // report.
    m_states = std::make_unique<StationStates>(m_db);
    m_states->Write(m_stateArea.bytes());
    // The ports are read back from the sockets, so the message names the real ones even if a port
    // of 0 left the choice to the system.
    m_log.message("live_value_writer: publishing the values and states of " +
                  std::to_string(m_states->blocks().size()) + " stations from UDP " +
                  std::to_string(m_ioValues.localPort()) + ", " + std::to_string(m_stationStatus.localPort()) +
                  " and " + std::to_string(m_controllerStatus.localPort()));
    return true;
}

// The spans point into the mapped areas, so these must stay open as long as m_values is used. The
// members are declared in that order, and m_values is destroyed first.
void LiveValueWriter::openValueAreas()
{
    AreaSpans spans;
    for (std::size_t k = 0; k < protocol::kPointAreaCount; ++k) {
        m_pointAreas[k] = SharedMemory::createOrOpen(protocol::kPointAreaNames[k], protocol::kPointAreaSize);
        spans.points[k] = m_pointAreas[k].bytes().first(protocol::kPointAreaSize);
    }
    for (std::size_t k = 0; k < protocol::kBlockAreaCount; ++k) {
        m_blockAreas[k] = SharedMemory::createOrOpen(protocol::kBlockAreaNames[k], protocol::kBlockAreaSizes[k]);
        spans.blocks[k] = m_blockAreas[k].bytes().first(protocol::kBlockAreaSizes[k]);
    }
    // The block positions as the operator stations index them.
    auto index = std::make_unique<station::StationTables>();
    for (const auto& n : m_db.listNodeProp)
        if (n)
            index->stationNumbers.push_back(n->m_station);
    station::LoadBlockIndex(*index, m_programFolder, m_log);
    // The index ends with this method, so LiveValues has to take the positions over in its
    // constructor.
    m_values = std::make_unique<LiveValues>(m_db, *index, spans);
}

void LiveValueWriter::receive(UdpSocket& socket, Port port)
{
    // Everything that waits, without blocking; a failed receive loses that datagram only.
    try {
        while (auto d = socket.receive(port == Port::IoValues ? kMaxIoDatagram : kMaxStatusDatagram, 0ms)) {
            // The sender is checked before the content is looked at. A datagram from elsewhere is
            // dropped and the loop goes on emptying the socket.
            if (!m_peers.allowed(d->sender.address))
                continue;
            // A report's age counts from when it is read here, not from when the controller sent
            // it.
            const auto now = std::chrono::steady_clock::now();
            switch (port) {
            case Port::StationStatus:
                m_states->TakeStationStatus(d->data, d->sender.address, now);
                break;
            case Port::ControllerStatus:
                m_states->TakeControllerStatus(d->data, d->sender.address, now);
                break;
            case Port::IoValues:
                m_values->TakeIoValues(d->data);
                break;
            }
        }
    } catch (const NetError&) {
    }
}

// The area is written before the broadcast, so a window that reads on receiving the message finds
// the new states.
void LiveValueWriter::publish()
{
    m_states->Write(m_stateArea.bytes());
    NotifyOperatorStations();
}

void LiveValueWriter::Run(const std::atomic<bool>& stop)
{
    if (!m_states)
        return;
    auto lastUpdate = std::chrono::steady_clock::now();
    auto lastNotify = lastUpdate;
    publish();
    while (!stop) {
        pollfd fds[3] = {{m_stationStatus.fd(), POLLIN, 0}, {m_controllerStatus.fd(), POLLIN, 0},
                         {m_ioValues.fd(), POLLIN, 0}};
        // A timeout (0) or an interrupted call (-1) skips the sockets but still reaches the time
        // check below, so stations go offline even when nothing arrives.
        if (::poll(fds, 3, static_cast<int>(kPoll.count())) > 0) {
            if (fds[0].revents != 0)
                receive(m_stationStatus, Port::StationStatus);
            if (fds[1].revents != 0)
                receive(m_controllerStatus, Port::ControllerStatus);
            // Values go into their areas as they are received; only the station states wait for
            // publish.
            if (fds[2].revents != 0)
                receive(m_ioValues, Port::IoValues);
        }
        const auto now = std::chrono::steady_clock::now();
        // However many datagrams arrive, the states are worked out at most once in 200 ms.
        if (now - lastUpdate < kUpdateEvery)
            continue;
        lastUpdate = now;
        // Update must stand first: with the conditions swapped, a due notification would skip it
        // and publish old states. A change also restarts the second, so after one at 400 ms the
        // next regular message is due at about 1400 ms.
        if (m_states->Update(now) || now - lastNotify >= kNotifyEvery) {
            publish();
            lastNotify = now;
        }
    }
}

// The lock serves as the sign that the writer is open. It is released last, after the offline
// states are written and told, so that no other program can begin publishing in the area before
// this one has finished with it.
void LiveValueWriter::Close()
{
    if (!m_lock)
        return;
    if (m_states && m_stateArea.isOpen()) {
        m_states->Withdraw();
        publish();
    }
    m_stationStatus.close();
    m_controllerStatus.close();
    m_ioValues.close();
    m_stateArea.close();
    m_lock.reset();
}

} // namespace dcs::livevalues
