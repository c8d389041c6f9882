// The status datagrams of the controllers.
#include "simulator/stations/status_receivers.h"
#include "protocol/controller_status_datagram.h"
#include "simulator/addresses/address_text.h"

namespace dcs::simulator {

namespace {

// Checks controller datagrams and passes on what they carry. OnDatagram joins report pieces in a
// buffer kept between calls and hands the whole buffer to the state table on the last piece;
// TakeControllerStatus needs one datagram only and sets the status words. Both check the sender
// first, then cut the datagram to its maximum and check its length before reading a field.
constexpr std::int32_t kNotAReportPiece = 1972;
constexpr std::size_t kPieceHead = 16;
constexpr std::size_t kPieceTrailer = 4;
constexpr std::size_t kControllerStatusFields = 18;

} // namespace

bool StationStatusReceiver::OnDatagram(ByteView datagram, std::uint32_t sender)
{
    // One snapshot serves the whole call, so the sender check and the network numbers come from
    // the same settings.
    const auto addresses = m_addresses.snapshot();
    if (!addresses->acceptsSender(sender))
        return false;
    datagram = datagram.first(std::min(datagram.size(), kMaxStationStatusDatagram));
    if (datagram.size() < kPieceHead + kPieceTrailer)
        return false;
    const std::uint8_t* d = datagram.data();
    const auto kind = loadLE<std::int32_t>(d);
    const auto station = loadLE<std::int32_t>(d + 4);
    const auto count = loadLE<std::int32_t>(d + 8);
    const auto index = loadLE<std::int32_t>(d + 12);
    // index >= count also refuses a count of 0 or less, as index is at least 0 by then.
    if (kind == kNotAReportPiece || station < 1 || station > StationStateTable::kMaxStation || index < 0 ||
        index >= count)
        return false;
    const bool last = index == count - 1;
    if (index == 0)
        m_report.fill(0);
    // Cannot wrap, given the length check above. A 32-byte datagram leaves 32 - 16 - 4 = 12 report
    // bytes.
    std::size_t size = datagram.size() - kPieceHead - kPieceTrailer;
    if (!last)
        size = std::min(size, protocol::kStationStatusPieceData);
    // A piece whose place lies beyond the report is not copied (the index can be large).
    const auto place = static_cast<std::uint64_t>(index) * protocol::kStationStatusPieceData;
    if (place < m_report.size()) {
        size = std::min<std::size_t>(size, m_report.size() - static_cast<std::size_t>(place));
        std::copy_n(d + kPieceHead, size, m_report.begin() + static_cast<std::ptrdiff_t>(place));
    }
    if (!last)
        return false;
    // The full buffer is passed, so bytes no piece filled since index 0 read as 0.
    m_states.TakeReport(station, m_report, dottedAddress(sender), addresses->networkA, addresses->networkB);
    return true;
}

bool TakeControllerStatus(StationStatusWords& words, ByteView datagram, std::uint32_t sender,
                          const AddressBook& addresses)
{
    if (!addresses.snapshot()->acceptsSender(sender))
        return false;
    datagram = datagram.first(std::min(datagram.size(), kMaxControllerStatusDatagram));
    if (datagram.size() < kControllerStatusFields)
        return false;
    const std::uint8_t* d = datagram.data();
    protocol::ControllerStatusPacket packet;
    packet.station = loadLE<std::int32_t>(d + 4);
    if (loadLE<std::uint16_t>(d) != protocol::kControllerStatusMagic || packet.station < 1 ||
        packet.station > StationStatusWords::kStations)
        return false;
    bool* flags[] = {&packet.run, &packet.snapshotSaving, &packet.snapshotLoading, &packet.icSaving,
                     &packet.icLoading};
    // Flag i lies at 8 + 2 * i, so the last one ends at byte 18, the least length accepted above.
    for (std::size_t i = 0; i < std::size(flags); ++i)
        *flags[i] = loadLE<std::int16_t>(d + 8 + 2 * i) == 1;
    words.Take(packet);
    return true;
}

} // namespace dcs::simulator
