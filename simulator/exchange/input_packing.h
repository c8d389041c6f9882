// One pass of the packing of input datagrams: per process station in table order, the entries of
// its AI, DI, RT and TC ranges that changed by more than the dead band since they were last sent
// (every entry while the send-all flag is set) go into input datagrams of at most 492 bytes; a
// datagram that the next entry would make longer is sent and a new one begun for the station.
#pragma once

#include "platform/bytes/bytes.h"
#include "simulator/links/link_tables.h"

#include <cstdint>
#include <functional>

namespace dcs::simulator {

constexpr std::size_t kMaxInputDatagram = 492;

// Sends one finished datagram to the station's input port.
using InputDatagramSink = std::function<void(std::uint16_t station, ByteView datagram)>;

// Sent entries take their current value as last sent value.
void PackInputDatagrams(LinkTables& links, bool sendAll, double deadBand, const InputDatagramSink& send);

} // namespace dcs::simulator
