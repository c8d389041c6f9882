// The network state supervision: source choice, status datagrams, the network-state thread and
// the copy of another program's status area.
#include "simulator/veldix/core/network_supervision.h"

#include "platform/bytes/bytes.h"
#include "platform/lock/file_lock.h"
#include "protocol/network_state_area.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace dcs::veldix {

namespace {

// Keeps the published state tables fed from one of two sources and switches between them as the
// lock probe finds the lock held or free. In shared mode OnNSGetData copies the mapped area. In
// own mode one thread reads the status socket and ages the stations. m_switchMutex guards the
// choice, the mapping and the start and end of that thread, while m_assemblerMutex covers the
// datagrams being joined into a report. A database load must stop the thread first and call
// AfterDatabaseRead afterwards.
constexpr std::int32_t kStationReportKind = 1;

// The third number of a dotted address.
int thirdOctet(std::uint32_t address) { return static_cast<int>((address >> 8) & 0xFF); }

} // namespace

// Blocks and stations are paired by position only. With stations 3, 5, 9 and a second block of 61
// cards, station 3 is published, 5 and 9 are left alone, and the result is 1.
std::size_t CopyStationStates(ByteView area, std::span<const std::int32_t> stationNumbers,
                              StationStateTables& tables)
{
    // The smaller size keeps the subspan inside an area shorter than the layout; bytes beyond the
    // layout are not walked.
    protocol::NetworkStateWalk walk(area.subspan(0, std::min(area.size(), protocol::kNetworkStateAreaSize)));
    std::size_t copied = 0;
    for (const std::int32_t n : stationNumbers) {
        const auto block = walk.next();
        if (!block || block->itemCount > kMaxStatusAreaCards)
            break;
        tables.PublishBlock(n, *block);
        ++copied;
    }
    return copied;
}

NetworkSupervision::NetworkSupervision(Log& log, const simulator::AddressBook& addresses,
                                       std::function<std::vector<StationAddressText>()> stations,
                                       std::function<void(const std::string&)> setTitle, SupervisionPorts ports)
    : m_log(log), m_addresses(addresses), m_stations(std::move(stations)), m_setTitle(std::move(setTitle)),
      m_ports(ports)
{
}

std::vector<std::int32_t> NetworkSupervision::stationNumbers() const
{
    std::vector<std::int32_t> numbers;
    if (m_stations)
        for (const auto& s : m_stations())
            numbers.push_back(s.station);
    return numbers;
}

void NetworkSupervision::ChooseStatusSource(bool tick)
{
    bool shared = false;
    {
        // Held by someone else: another program publishes the states. Ours is let go at once.
        auto probe = FileLock::tryAcquire(namedLockPath(kNetStateLockName));
        shared = !probe.has_value();
    }
    // The probe's lock is already released here. After Stop the m_stop check keeps a late tick
    // from starting the thread again.
    std::lock_guard l(m_switchMutex);
    if (m_stop)
        return;
    if (shared) {
        if (tick && m_setTitle)
            m_setTitle(kSharedTitle);
        // Joining while m_switchMutex is held works because the thread's own code here takes only
        // m_assemblerMutex. Code added to that thread must not lock m_switchMutex.
        StopOwnThread();
        if (!m_area.isOpen()) {
            try {
                m_area = SharedMemory::open(protocol::kNetworkStateAreaName, protocol::kNetworkStateAreaSize,
                                            SharedMemory::Access::ReadOnly);
            } catch (const ShmError&) {
                // Not there yet: the published states keep their values; the next tick tries again.
            }
        }
        m_source = Source::Shared;
    } else {
        if (tick && m_setTitle)
            m_setTitle(kOwnTitle);
        m_area.close();
        if (!m_ownRunning)
            StartOwnThread();
        m_source = Source::Own;
    }
}

void NetworkSupervision::OnNSGetData()
{
    if (m_source == Source::None)
        ChooseStatusSource(false);
    // Locked only after ChooseStatusSource has returned, since that call takes the same
    // non-recursive mutex. Holding it keeps the mapping from being closed during the copy.
    std::lock_guard l(m_switchMutex);
    if (!m_area.isOpen())
        return;
    const auto numbers = stationNumbers();
    CopyStationStates(ByteView(m_area.data(), m_area.size()), numbers, m_tables);
}

void NetworkSupervision::AfterDatabaseRead()
{
    const auto stations = m_stations ? m_stations() : std::vector<StationAddressText>{};
    // The tables come first, because choosing the source may start the thread that works on them.
    m_tables.InitStationStates(stations);
    ChooseStatusSource(false);
}

bool NetworkSupervision::OpenStatusSocket()
{
    try {
        m_statusSocket = UdpSocket::bindShared(m_ports.status);
    } catch (const NetError& e) {
        m_log.Show(Message{e.what(), "Create Socket Error", MessageKind::Error});
        return false;
    }
    if (!m_statusSocket.setBroadcast(true)) {
        // The errno text is built before close, which could change errno.
        m_log.Show(Message{std::error_code(errno, std::generic_category()).message(), "SetSockOpt Error",
                           MessageKind::Error});
        m_statusSocket.close();
        return false;
    }
    m_statusPort = m_statusSocket.localPort();
    return true;
}

void NetworkSupervision::StartOwnThread()
{
    if (!m_statusSocket.isOpen())
        OpenStatusSocket();
    // Set before the thread exists, or its loop could see false and end at once. The thread starts
    // even without a socket, so the ticks still run.
    m_ownRunning = true;
    m_ownThread = std::thread([this] { NetStateThread(); });
}

void NetworkSupervision::StopOwnThread()
{
    m_ownRunning = false;
    // The join comes before the socket is closed because the thread reads from it. joinable makes
    // a repeated stop harmless.
    if (m_ownThread.joinable())
        m_ownThread.join();
    m_statusSocket.close();
    m_statusPort = 0;
}

void NetworkSupervision::Stop()
{
    // Never set back to false, so a stopped object stays stopped. It also lets the thread's loop
    // end while this call still waits for the mutex.
    m_stop = true;
    std::lock_guard l(m_switchMutex);
    StopOwnThread();
    m_area.close();
    m_source = Source::None;
}

bool NetworkSupervision::OnReceive(ByteView datagram, std::uint32_t sender)
{
    const auto addresses = m_addresses.snapshot();
    // Checked before the assembler sees the datagram, so a foreign sender cannot disturb a report
    // that is partly joined.
    if (!addresses->acceptsSender(sender))
        return false;
    std::lock_guard l(m_assemblerMutex);
    if (m_assembler.add(datagram) != protocol::StationReportAssembler::Result::Complete)
        return false;
    const ByteView report = m_assembler.report();
    const std::int32_t station = m_assembler.station();
    // The size test must precede the four-byte read. The bytes 01 00 00 00 give kind 1, and the
    // range test keeps a station number from the datagram from reaching the tables unchecked.
    if (report.size() < 4 || loadLE<std::int32_t>(report.data()) != kStationReportKind ||
        !StationStateTables::inRange(station))
        return false;
    m_tables.TakeStationReport(station, Endpoint{sender, 0}.addressText(), thirdOctet(sender), addresses->networkA,
                               addresses->networkB);
    return true;
}

void NetworkSupervision::NetStateTick()
{
    const auto numbers = stationNumbers();
    m_tables.NetStateTick(numbers);
}

void NetworkSupervision::NetStateThread()
{
    // The status socket is read between the ticks; its datagrams and the ticks are handled here
    // one after the other.
    auto next = std::chrono::steady_clock::now() + kNetStateTick;
    while (m_ownRunning && !m_stop) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= next) {
            NetStateTick();
            next += kNetStateTick;
            // Ticks missed during a long delay are dropped, not made up in a burst. Due at 1000 ms
            // but handled at 1600, the next is 1850; handled at 1100, it stays 1250.
            if (next < now)
                next = now + kNetStateTick;
            continue;
        }
        // The cast cuts fractions, so 1 ms is added to avoid a zero wait just before the tick: 0.4
        // ms left gives 1 ms. The cap of 50 ms bounds how long a stop request goes unseen.
        const auto wait = std::min<Millis>(std::chrono::duration_cast<Millis>(next - now) + Millis(1), Millis(50));
        if (!m_statusSocket.isOpen()) {
            std::this_thread::sleep_for(wait);
            continue;
        }
        std::optional<Datagram> d;
        try {
            d = m_statusSocket.receive(kMaxStatusDatagram, wait);
        } catch (const NetError&) {
            // The pause keeps a lasting socket error from spinning the loop; an exception leaving
            // the thread would end the process.
            std::this_thread::sleep_for(wait);
            continue;
        }
        if (d)
            OnReceive(d->data, d->sender.address);
    }
}

} // namespace dcs::veldix
