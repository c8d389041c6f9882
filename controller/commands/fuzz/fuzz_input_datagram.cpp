// Fuzz entry for the input value datagrams: the input is a sequence of pieces, each a uint16
// length and that many bytes, joined as the receiver joins them, decoded and applied to point
// tables made afresh for every input.
#include "controller/commands/input_datagrams.h"
#include "controller/testing/point_tables_fixture.h"
#include "protocol/input_pieces.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dcs::controller::PointTables p;
    p.stationNumber = 1;
    fixture::addAi(p, 1, 0);
    fixture::addAi(p, 2, 0);
    p.rt.records.emplace_back();
    p.rt.states.emplace_back();
    p.di.records.emplace_back();
    p.di.states.emplace_back();
    dcs::protocol::InputAssembler a;
    std::size_t at = 0;
    while (size - at >= 2) {
        const std::size_t n = std::min<std::size_t>(dcs::loadLE<std::uint16_t>(data + at) % 1001, size - at - 2);
        at += 2;
        if (a.add(dcs::ByteView(data + at, n)) == dcs::protocol::InputAssembler::Result::Complete)
            dcs::controller::parseIoPacket(p, a.packet());
        at += n;
    }
    if (size > 0) // the whole input as one packet too
        dcs::controller::parseIoPacket(p, dcs::ByteView(data, size));
    return 0;
}
