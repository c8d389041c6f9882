// Encoding and decoding of the block monitoring records and datagrams.
#include "protocol/block_monitor_datagram.h"

#include "protocol/wire.h"

#include <stdexcept>

namespace dcs::protocol {

namespace {

// Block id 4, status word 4 and two counts of 2 bytes each: a record with no values.
constexpr std::size_t kMinMonitorRecordSize = 12;

std::vector<float> readAnalog(ByteReader& r, std::size_t n)
{
    std::vector<float> v(n);
    for (float& x : v)
        x = r.f32();
    return v;
}

std::vector<std::uint16_t> readDigital(ByteReader& r, std::size_t n)
{
    std::vector<std::uint16_t> v(n);
    for (std::uint16_t& x : v)
        x = r.u16();
    return v;
}

// Returns a count that is both within the limit and backed by bytes still in the reader, so the
// callers can allocate for it. 100 analog values, for example, need 400 bytes behind the count.
std::size_t readCount(ByteReader& r, std::size_t valueSize)
{
    // Taken before the read, so that a refusal points at the count and not behind it.
    const std::size_t at = r.pos();
    const std::size_t n = r.u16();
    if (n > kMaxMonitorValues)
        wire::refuse(DecodeErrorKind::BadField, at, "more than 100 output values");
    r.need(n * valueSize, "output values");
    return n;
}

BlockMonitorRecord readRecord(ByteReader& r)
{
    BlockMonitorRecord rec;
    rec.blockId = r.i32();
    rec.statusWord = r.u32();
    // The count is an argument and is therefore read before the values. The analog and digital
    // parts need separate statements in this order, which is the order on the wire.
    rec.analogOutputs = readAnalog(r, readCount(r, 4));
    rec.digitalOutputs = readDigital(r, readCount(r, 2));
    return rec;
}

} // namespace

std::size_t blockMonitorRecordSize(const BlockMonitorRecord& record)
{
    return kMinMonitorRecordSize + 4 * record.analogOutputs.size() + 2 * record.digitalOutputs.size();
}

void appendBlockMonitorRecord(Bytes& out, const BlockMonitorRecord& record)
{
    // Checked before the first append, so a rejected record leaves out unchanged. It also keeps
    // the casts of the sizes to 16 bits lossless.
    if (record.analogOutputs.size() > kMaxMonitorValues || record.digitalOutputs.size() > kMaxMonitorValues)
        throw std::invalid_argument("a block monitoring record carries at most 100 values of a kind");
    wire::append<std::int32_t>(out, record.blockId);
    wire::append<std::uint32_t>(out, record.statusWord);
    wire::append<std::uint16_t>(out, static_cast<std::uint16_t>(record.analogOutputs.size()));
    for (float v : record.analogOutputs)
        wire::append<float>(out, v);
    wire::append<std::uint16_t>(out, static_cast<std::uint16_t>(record.digitalOutputs.size()));
    for (std::uint16_t v : record.digitalOutputs)
        wire::append<std::uint16_t>(out, v);
}

void encodeBlockMonitorPacket(Bytes& out, const BlockMonitorPacket& packet)
{
    BlockMonitorPacketWriter w(out, packet.station);
    for (const BlockMonitorRecord& r : packet.records)
        w.add(r);
    // Has to follow the last add, as it completes the packet.
    w.finish();
}

DecodeResult<BlockMonitorPacket> decodeBlockMonitorPacket(ByteView datagram)
{
    return wire::decode<BlockMonitorPacket>([&] {
        const wire::RecordPacketView v = wire::openRecordPacket(datagram, kBlockMonitorFormat);
        // Bounds the reserve below by the bytes received: 30 record bytes allow a count of at most
        // 2. Records with values are longer, so readCount still checks each one.
        if (v.count > v.recordBytes / kMinMonitorRecordSize)
            wire::refuse(DecodeErrorKind::Truncated, datagram.size(), "record count larger than the record bytes hold");
        BlockMonitorPacket packet;
        packet.station = v.station;
        packet.records.reserve(v.count);
        ByteReader r = v.recordReader();
        for (std::size_t i = 0; i < v.count; ++i)
            packet.records.push_back(readRecord(r));
        // A count that is too small would otherwise drop the remaining records unnoticed.
        wire::expectEnd(r, "record bytes behind the last counted record");
        return packet;
    });
}

} // namespace dcs::protocol
