// Encoding, decoding and packing of the gateway's broadcast packets.
#include "protocol/gateway_broadcast_packet.h"

#include "protocol/wire.h"

namespace dcs::protocol {

namespace {

// Gathers point entries into a limited number of packets and converts single packets to bytes and
// back. The size of an entry depends on its kind, and that one rule feeds the size field written,
// the check of the size field read and the fill level while packing. Entries go into the newest
// packet until it is full, then into a fresh one; once the last allowed packet is full, further
// entries are turned away until reset().
std::size_t entrySize(const BroadcastEntry& e) { return e.kind == kBroadcastKindAM ? kBroadcastAmEntry : kBroadcastDmEntry; }

} // namespace

std::size_t GatewayBroadcastPacket::size() const
{
    // A packet without entries has size 2, the same start value that add() gives m_currentSize, so
    // the two counts agree.
    std::size_t n = 2;
    for (const BroadcastEntry& e : entries)
        n += entrySize(e);
    return n;
}

Bytes encodeGatewayBroadcastPacket(const GatewayBroadcastPacket& packet)
{
    Bytes out;
    const std::size_t size = packet.size();
    out.reserve(kBroadcastHead + size);
    wire::append<std::int16_t>(out, kBroadcastMagic);
    wire::append<std::int16_t>(out, kBroadcastConstant);
    // Size and count travel as int16, so neither may exceed 32767.
    wire::append<std::int16_t>(out, static_cast<std::int16_t>(size));
    wire::append<std::int16_t>(out, static_cast<std::int16_t>(packet.entries.size()));
    for (const BroadcastEntry& e : packet.entries) {
        const bool am = e.kind == kBroadcastKindAM;
        // Any kind but AM is written as DM, as entrySize() counts it.
        wire::append<std::int16_t>(out, am ? kBroadcastKindAM : kBroadcastKindDM);
        wire::append<std::uint16_t>(out, e.point);
        if (am)
            wire::append<float>(out, e.value);
        else
            wire::append<std::int16_t>(out, e.state);
    }
    wire::append<std::int16_t>(out, kBroadcastEndWord);
    return out;
}

DecodeResult<GatewayBroadcastPacket> decodeGatewayBroadcastPacket(ByteView data)
{
    return wire::decode<GatewayBroadcastPacket>([&] {
        ByteReader r(data);
        if (r.i16() != kBroadcastMagic)
            wire::refuse(DecodeErrorKind::BadField, 0, "magic");
        if (r.i16() != kBroadcastConstant)
            wire::refuse(DecodeErrorKind::BadField, 2, "constant");
        const std::int16_t size = r.i16();
        const std::int16_t count = r.i16();
        // A negative count would skip the loop and pass for an empty packet.
        if (count < 0)
            wire::refuse(DecodeErrorKind::BadField, 6, "negative entry count");
        GatewayBroadcastPacket packet;
        for (std::int16_t i = 0; i < count; ++i) {
            const std::size_t at = r.pos();
            BroadcastEntry e;
            e.kind = r.i16();
            if (e.kind != kBroadcastKindAM && e.kind != kBroadcastKindDM)
                wire::refuse(DecodeErrorKind::BadField, at, "entry kind");
            e.point = r.u16();
            if (e.kind == kBroadcastKindAM)
                e.value = r.f32();
            else
                e.state = r.i16();
            packet.entries.push_back(e);
        }
        // The reader already stands behind the word, hence the 2 taken off.
        if (r.i16() != kBroadcastEndWord)
            wire::refuse(DecodeErrorKind::BadField, r.pos() - 2, "end word");
        // The count drives the loop, so the size can be compared only once the entries are known.
        // A negative size converts to a huge unsigned number and never matches.
        if (static_cast<std::size_t>(size) != packet.size())
            wire::refuse(DecodeErrorKind::BadField, 4, "size field");
        wire::expectEnd(r, "bytes behind the end word");
        return packet;
    });
}

bool GatewayBroadcastPackets::add(const BroadcastEntry& entry)
{
    if (entry.kind != kBroadcastKindAM && entry.kind != kBroadcastKindDM)
        return false;
    if (m_full)
        return false;
    // The level is tested before the entry is added, so a packet one byte below the limit still
    // takes a whole entry and ends above it.
    if (m_packets.empty() || m_currentSize >= kBroadcastFullSize) {
        if (m_packets.size() == kBroadcastPacketCount) {
            // The entry that finds no room is dropped; the packets already filled stay as they
            // are.
            m_full = true;
            return false;
        }
        m_packets.emplace_back();
        m_currentSize = 2;
    }
    m_packets.back().entries.push_back(entry);
    m_currentSize += entrySize(entry);
    return true;
}

void GatewayBroadcastPackets::reset()
{
    m_packets.clear();
    m_currentSize = 0;
    m_full = false;
}

} // namespace dcs::protocol
