// Packing the input datagrams and taking the controllers' value datagrams.
#include "simulator/veldix/core/value_datagrams.h"
#include "protocol/input_datagram.h"
#include "protocol/nexlo_datagram.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <variant>

namespace dcs::veldix {

namespace {

// Moves values between the link records and the wire in both directions. PackInputDatagrams walks
// the station positions and packRange gives each moved input record to a StationDatagram, which
// collects entries and hands finished datagrams to the sink; TakeValueDatagram decodes one
// received datagram and stores its values into the output records. The link records are the shared
// state, and their stations and values are read and written as relaxed atomics, each field on its
// own. The sizes below must match what the encoder writes per entry, because the size limit is
// kept by counting and not by measuring the encoded bytes.
constexpr std::size_t kHead = 8;
constexpr std::size_t kAnalogEntry = 8;
constexpr std::size_t kDigitalEntry = 6;
constexpr std::size_t kEndWord = 2;

class StationDatagram {
public:
    StationDatagram(const PackedDatagramSink& send) : m_send(send) {}
    // Drops whatever is still collected without sending it, so the caller must flush the previous
    // station first.
    void start(std::uint16_t station)
    {
        m_packet.station = station;
        m_packet.records.clear();
        m_size = kHead;
    }
    // Sends the datagram when an entry of this size would take it past the limit.
    void makeRoom(std::size_t entry)
    {
        // The end word is counted in. From a head of 8, analog entries of 8 reach 488 after 60 of
        // them, and 488 + 8 + 2 = 498 forces a send; DI entries of 6 reach 488 after 80.
        if (m_size + entry + kEndWord > kMaxPackedBytes)
            flush();
    }
    void add(const protocol::InputRecord& r, std::size_t entry)
    {
        m_packet.records.push_back(r);
        m_size += entry;
    }
    void flush()
    {
        // An empty datagram is not sent, so a station without moved values causes no traffic.
        if (m_packet.records.empty())
            return;
        m_bytes.clear();
        protocol::encodeIoInputPacket(m_bytes, m_packet);
        // The sink gets a view of m_bytes, which the next flush overwrites, so it must use or copy
        // the bytes before it returns. The station is kept, and further records continue under it
        // in a new datagram.
        m_send(m_packet.station, m_bytes);
        m_packet.records.clear();
        m_size = kHead;
    }

private:
    const PackedDatagramSink& m_send;
    protocol::IoInputPacket m_packet;
    std::size_t m_size = kHead;
    Bytes m_bytes;
};

protocol::InputKind wireKind(InputTable t)
{
    switch (t) {
    case InputTable::DI: return protocol::InputKind::DI;
    case InputTable::RT: return protocol::InputKind::RT;
    case InputTable::TC: return protocol::InputKind::TC;
    default: return protocol::InputKind::AI;
    }
}

// The records of one station's range of an input table; DI values travel as int16, the others
// as float32.
template <class Record>
void packRange(LinkTable<Record>& table, const StationRange& range, InputTable kind, std::int32_t station,
               bool sendAll, double deadBand, StationDatagram& datagram)
{
    constexpr bool digital = std::is_same_v<Record, DigitalLink>;
    constexpr std::size_t entry = digital ? kDigitalEntry : kAnalogEntry;
    // Both ends are clamped to the table. A range of -1 to -1 gives i = 0 and last = -1, so the
    // loop does not run.
    const std::int32_t last = std::min(range.Last, table.count() - 1);
    for (std::int32_t i = std::max(range.First, 0); i <= last; ++i) {
        datagram.makeRoom(entry);
        Record& l = table[i];
        if (l.Station.load(std::memory_order_relaxed) != station)
            continue;
        const auto v = l.Value.load(std::memory_order_relaxed);
        const double moved =
            std::abs(static_cast<double>(v) - static_cast<double>(l.LastValue.load(std::memory_order_relaxed)));
        // LastValue changes only on sending, so slow drift adds up: with a dead band of 0.5 and
        // 10.0 last sent, 10.3 is held back and 10.6 goes out. A not-a-number difference compares
        // false and is sent only with sendAll.
        if (!sendAll && !(moved > deadBand))
            continue;
        protocol::InputRecord r;
        r.kind = wireKind(kind);
        r.pointNumber = static_cast<std::int16_t>(l.PointNumber);
        if constexpr (digital)
            r.digitalValue = static_cast<std::int16_t>(v);
        else
            r.analogValue = toFloat32(v);
        datagram.add(r, entry);
        // Stores the value that was packed, not a fresh read, so a change made meanwhile still
        // counts as movement in the next pass.
        l.LastValue.store(v, std::memory_order_relaxed);
    }
}

} // namespace

void PackInputDatagrams(LinkTables& links, bool sendAll, double deadBand, const PackedDatagramSink& send)
{
    StationDatagram datagram(send);
    for (std::size_t p = 0; p < links.positions(); ++p) {
        const std::int32_t station = links.station(p);
        datagram.start(static_cast<std::uint16_t>(station));
        packRange(links.AI, links.range(InputTable::AI, p), InputTable::AI, station, sendAll, deadBand, datagram);
        packRange(links.DI, links.range(InputTable::DI, p), InputTable::DI, station, sendAll, deadBand, datagram);
        packRange(links.RT, links.range(InputTable::RT, p), InputTable::RT, station, sendAll, deadBand, datagram);
        packRange(links.TC, links.range(InputTable::TC, p), InputTable::TC, station, sendAll, deadBand, datagram);
        datagram.flush();
    }
}

std::size_t TakeValueDatagram(LinkTables& links, ByteView datagram, RefusalLimiter& refusals, std::uint32_t sender)
{
    const protocol::NexloReading reading =
        protocol::readNexloPacket(datagram.first(std::min(datagram.size(), kReceiveBufferBytes)));
    std::size_t stored = 0;
    for (const protocol::IoRecord& record : reading.values) {
        if (const auto* a = std::get_if<protocol::AnalogIoRecord>(&record)) {
            // The lookup uses the point number alone: if two stations report the same number, both
            // write this record and the later datagram wins.
            const std::int32_t i = links.aoMap.find(a->pointId);
            if (i < 0 || i >= links.AO.count())
                continue;
            links.AO[i].Station.store(reading.station, std::memory_order_relaxed);
            links.AO[i].Value.store(a->value, std::memory_order_relaxed);
            ++stored;
        } else if (const auto* d = std::get_if<protocol::DigitalIoRecord>(&record)) {
            const std::int32_t i = links.doMap.find(d->pointId);
            if (i < 0 || i >= links.DO.count())
                continue;
            links.DO[i].Station.store(reading.station, std::memory_order_relaxed);
            links.DO[i].Value.store(d->value, std::memory_order_relaxed);
            ++stored;
        }
    }
    if (!reading.endWordOk)
        refusals.refuse("end word", sender, kWrongEndWordText);
    return stored;
}

} // namespace dcs::veldix
