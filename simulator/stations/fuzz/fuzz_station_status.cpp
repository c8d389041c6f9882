// Fuzz entry for the taking of station status datagrams: the input is a row of datagrams, each a
// u16 length (little-endian) and that many bytes (cut at the input's end), given to the receiver
// as from the peer; every piece is bounded before any byte is joined, and nothing may crash or
// read outside a datagram or the report.
#include "simulator/stations/status_receivers.h"

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::simulator;
    static AddressBook* addresses = [] {
        auto* a = new AddressBook;
        a->update([](ControllerAddresses& v) {
            v.peerAddress = "127.0.0.1";
            v.setNetworkFrom("127.0.0.1");
        });
        return a;
    }();
    StationStateTable states;
    StationStatusReceiver receiver(states, *addresses);
    const dcs::ByteView input(data, size);
    std::size_t at = 0;
    while (size - at >= 2) {
        const std::size_t length = std::min<std::size_t>(dcs::loadLE<std::uint16_t>(data + at), size - at - 2);
        receiver.OnDatagram(input.subspan(at + 2, length), 0x7F000001); // 127.0.0.1
        at += 2 + length;
    }
    return 0;
}
