// What Nexlo does with one status datagram of a controller: on the station status port the pieces
// of a station report are joined, and a whole report goes into the station state table; on the
// controller status port the run state and status words are set. Both take datagrams from the
// peer address only, and both read only the fields they use, so that a controller of another build
// is not ignored for the sake of a field that nobody reads here.
//
// Station status piece (UDP 2672): int32 kind at 0 (1972: not a report piece; every other kind
// is), int32 station 4, int32 number of pieces 8, int32 index of the piece 12, the piece's report
// bytes from 16 up to the 4-byte trailer. The first piece clears the report; each piece is copied
// to index x 980 (a piece before the last at most 980 bytes, nothing beyond the report's 2000);
// the last one completes the report.
//
// Controller status (UDP 3333): u16 2131 at 0, int32 station 1..50 at 4, five i16 flags at 8, 10,
// 12, 14 and 16; a flag equal to 1 is on, any other value off.
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/station_status_datagram.h"
#include "simulator/addresses/address_book.h"
#include "simulator/stations/station_state.h"
#include "simulator/stations/status_words.h"

#include <array>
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
    // `sender` in host byte order. A piece of kind 1972, of a station outside 1..100, shorter
    // than its head and trailer, or whose index lies outside its number of pieces is passed over.
    // True when a whole report was taken.
    bool OnDatagram(ByteView datagram, std::uint32_t sender);

private:
    StationStateTable& m_states;
    const AddressBook& m_addresses;
    std::array<std::uint8_t, protocol::kStationReportLimit> m_report{};
};

// True when the datagram set a station's words.
bool TakeControllerStatus(StationStatusWords& words, ByteView datagram, std::uint32_t sender,
                          const AddressBook& addresses);

} // namespace dcs::simulator
