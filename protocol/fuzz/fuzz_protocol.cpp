// Fuzz entry for every decoder of the protocol codecs: the input goes whole to each decoder, and
// to the two assemblers as the datagrams they join. Whatever a decoder takes must encode back to
// the very bytes it came from (the input packet, whose byte count and end word are not read, to
// the same packet); nothing may crash, throw or read outside the input.
#include "protocol/block_monitor_datagram.h"
#include "protocol/command_frame.h"
#include "protocol/controller_status_datagram.h"
#include "protocol/gateway_broadcast_packet.h"
#include "protocol/guidance_results.h"
#include "protocol/input_datagram.h"
#include "protocol/input_pieces.h"
#include "protocol/io_value_datagram.h"
#include "protocol/launcher_write_list.h"
#include "protocol/live_value_areas.h"
#include "protocol/management_info_datagram.h"
#include "protocol/network_state_area.h"
#include "protocol/nexlo_datagram.h"
#include "protocol/station_status_datagram.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using namespace dcs::protocol;

template <class T, class Encode>
void sameBytes(const DecodeResult<T>& decoded, dcs::ByteView input, Encode encode)
{
    if (!decoded)
        return;
    dcs::Bytes out;
    encode(out, *decoded);
    if (!std::ranges::equal(out, input))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const dcs::ByteView input(data, size);
    sameBytes(decodeIoValuePacket(input), input, encodeIoValuePacket);
    sameBytes(decodeNexloPacket(input), input, encodeNexloPacket);
    sameBytes(decodeBlockMonitorPacket(input), input, encodeBlockMonitorPacket);
    sameBytes(decodeStationStatusPacket(input), input, encodeStationStatusPacket);
    sameBytes(decodeStationStatusPiece(input), input, encodeStationStatusPiece);
    sameBytes(decodeControllerStatusPacket(input), input, encodeControllerStatusPacket);
    sameBytes(decodeCommandFrame(input), input, encodeCommandFrame);
    sameBytes(decodeGuidanceResults(input), input, encodeGuidanceResults);
    sameBytes(decodeLauncherWriteList(input), input,
              [](dcs::Bytes& out, const LauncherWriteList& list) { out = encodeLauncherWriteList(list); });
    sameBytes(decodeManagementInfo(input), input, encodeManagementInfo);
    sameBytes(decodeGatewayBroadcastPacket(input), input,
              [](dcs::Bytes& out, const GatewayBroadcastPacket& p) { out = encodeGatewayBroadcastPacket(p); });
    (void)decodeFrameHeader(input);
    (void)frameLength(input);

    // The simulator links' walk takes what the strict decoder takes, and says the end word is right.
    // The records are compared as the bytes they encode to: a stored value may be NaN, which
    // compares unequal to itself.
    const NexloReading reading = readNexloPacket(input);
    if (const auto strict = decodeNexloPacket(input)) {
        NexloPacket walked = *strict;
        walked.records = reading.values;
        dcs::Bytes strictBytes, walkedBytes;
        encodeNexloPacket(strictBytes, *strict);
        encodeNexloPacket(walkedBytes, walked);
        if (!reading.endWordOk || reading.dropped != 0 || walkedBytes != strictBytes)
            std::abort();
    }

    if (const auto packet = decodeIoInputPacket(input)) {
        dcs::Bytes once, twice;
        encodeIoInputPacket(once, *packet);
        const auto again = decodeIoInputPacket(once);
        if (!again)
            std::abort();
        encodeIoInputPacket(twice, *again);
        if (once != twice)
            std::abort();
    }

    // The input as a station state area: what the walk takes, written back, is walked the same.
    std::vector<NetworkStateBlock> blocks;
    NetworkStateWalk walk(input);
    while (const auto b = walk.next())
        blocks.push_back(*b);
    (void)decodeOperatorStationState(input, walk.offset());
    // The diagnosis display's walk, which takes every station number, never reads past the input.
    NetworkStateWalk every(input, StationNumberCheck::TakeEvery);
    while (const auto b = every.next())
        if (b->cards.size() != static_cast<std::size_t>(b->itemCount))
            std::abort();
    if (!blocks.empty()) {
        dcs::Bytes area(walk.offset());
        encodeNetworkState(area, decodeNetworkStateHeader(input), blocks);
        NetworkStateWalk again(area);
        for (const NetworkStateBlock& b : blocks)
            if (again.next() != b)
                std::abort();
    }

    // The input as each live-value area: every record the readers take lies inside it.
    for (std::size_t k = 0; k < kPointAreaCount; ++k) {
        const PointAreaReader points(static_cast<IoRecordKind>(k), input);
        for (std::size_t i = 0; i <= points.capacity(); ++i)
            (void)points.at(i);
    }
    const BlockAreaReader blockArea(input);
    if (blockArea.count() > blockArea.capacity())
        std::abort();
    for (std::size_t i = 0; i < blockArea.count(); ++i)
        (void)blockArea.at(i);

    // The input as datagrams of at most 1000 bytes, then as the pieces of one station report.
    InputAssembler inputs;
    for (std::size_t at = 0; at < size; at += kInputPieceSize)
        if (inputs.add(input.subspan(at, std::min(kInputPieceSize, size - at))) == InputAssembler::Result::Complete)
            (void)decodeIoInputPacket(inputs.packet());
    StationReportAssembler reports;
    for (std::size_t at = 0; at < size; at += 1000)
        if (reports.add(input.subspan(at, std::min<std::size_t>(1000, size - at))) ==
            StationReportAssembler::Result::Complete &&
            reports.report().size() > kStationReportLimit)
            std::abort();
    return 0;
}
