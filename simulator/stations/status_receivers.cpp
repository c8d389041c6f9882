// The status datagrams of the controllers.
#include "simulator/stations/status_receivers.h"
#include "protocol/controller_status_datagram.h"
#include "simulator/addresses/address_text.h"

namespace dcs::simulator {

bool StationStatusReceiver::OnDatagram(ByteView datagram, std::uint32_t sender)
{
    const auto addresses = m_addresses.snapshot();
    if (!addresses->acceptsSender(sender))
        return false;
    datagram = datagram.first(std::min(datagram.size(), kMaxStationStatusDatagram));
    const auto piece = protocol::decodeStationStatusPiece(datagram);
    if (piece.ok() && (piece->station < 1 || piece->station > StationStateTable::kMaxStation))
        return false;
    if (m_assembler.add(datagram) != protocol::StationReportAssembler::Result::Complete)
        return false;
    m_states.TakeReport(m_assembler.station(), m_assembler.report(), dottedAddress(sender), addresses->networkA,
                        addresses->networkB);
    return true;
}

bool TakeControllerStatus(StationStatusWords& words, ByteView datagram, std::uint32_t sender,
                          const AddressBook& addresses)
{
    if (!addresses.snapshot()->acceptsSender(sender))
        return false;
    const auto packet = protocol::decodeControllerStatusPacket(datagram);
    if (!packet || packet->station < 1 || packet->station > StationStatusWords::kStations)
        return false;
    words.Take(*packet);
    return true;
}

} // namespace dcs::simulator
