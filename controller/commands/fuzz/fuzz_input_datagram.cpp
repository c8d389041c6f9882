// Fuzz entry for the input value datagrams: the input is a sequence of pieces, each a uint16
// length and that many bytes, joined as the receiver joins them and parsed into point tables.
#include "controller/commands/input_datagrams.h"
#include "controller/testing/point_tables_fixture.h"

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
    dcs::controller::InputAssembler a;
    std::size_t at = 0;
    while (size - at >= 2) {
        const std::size_t n = std::min<std::size_t>(dcs::loadLE<std::uint16_t>(data + at) % 1001, size - at - 2);
        at += 2;
        if (n > 0 && a.add(dcs::ByteView(data + at, n)) == dcs::controller::InputAssembler::Result::Complete)
            dcs::controller::parseIoPacket(p, a.packet());
        at += n;
    }
    if (size > 0) // the whole input as one packet too
        dcs::controller::parseIoPacket(p, dcs::ByteView(data, size));
    return 0;
}
