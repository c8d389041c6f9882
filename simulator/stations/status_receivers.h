// What Nexlo does with one status datagram of a controller: on the station status port the pieces
// of a station report are checked and joined, and a whole report goes into the station state
// table; on the controller status port the run state and status words are set. Both take
// datagrams from the peer address only.
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/station_status_datagram.h"
#include "simulator/addresses/address_book.h"
#include "simulator/stations/station_state.h"
#include "simulator/stations/status_words.h"

#include <cstdint>

namespace dcs::simulator {

constexpr std::size_t kMaxStationStatusDatagram = 1024;
constexpr std::size_t kMaxControllerStatusDatagram = 549;

class StationStatusReceiver {
public:
    StationStatusReceiver(StationStateTable& states, const AddressBook& addresses)
        : m_states(states), m_addresses(addresses)
    {
    }
    // `sender` in host byte order. A piece of a station outside 1..100 is passed over before it
    // reaches the report being joined; a piece out of order or of a wrong size drops that report.
    // True when a whole report was taken.
    bool OnDatagram(ByteView datagram, std::uint32_t sender);

private:
    StationStateTable& m_states;
    const AddressBook& m_addresses;
    protocol::StationReportAssembler m_assembler;
};

// True when the datagram set a station's words.
bool TakeControllerStatus(StationStatusWords& words, ByteView datagram, std::uint32_t sender,
                          const AddressBook& addresses);

} // namespace dcs::simulator
