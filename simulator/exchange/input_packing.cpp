// Packing the input datagrams of one pass.
#include "simulator/exchange/input_packing.h"
#include "protocol/input_datagram.h"

#include <cmath>

namespace dcs::simulator {

namespace {

// Goes through the stations and, for each, gathers the input values that changed enough, or every
// value when sendAll is set, into size-limited datagrams handed to the sink. PackInputDatagrams
// chooses the entries and records what was sent; StationDatagram counts bytes and flushes when
// full. The sizes here must match what the encoder writes, since the limit is checked before
// encoding.
constexpr std::size_t kHead = 8;
constexpr std::size_t kEndWord = 2;
constexpr std::size_t kAnalogEntry = 8;
constexpr std::size_t kDigitalEntry = 6;

class StationDatagram {
public:
    StationDatagram(std::uint16_t station, const InputDatagramSink& send) : m_send(send)
    {
        m_packet.station = station;
    }
    // Sends the datagram first when the entry would make it too long.
    void add(const protocol::InputRecord& r, std::size_t entrySize)
    {
        // m_size covers head and entries; the end word is added only for this check. Two analog
        // entries and one digital make 8 + 16 + 6 = 30, or 32 with the end word.
        if (m_size + entrySize + kEndWord > kMaxInputDatagram)
            finish();
        m_packet.records.push_back(r);
        m_size += entrySize;
    }
    void finish()
    {
        // A station with nothing to send gets no datagram.
        if (m_packet.records.empty())
            return;
        m_bytes.clear();
        protocol::encodeIoInputPacket(m_bytes, m_packet);
        m_send(m_packet.station, m_bytes);
        m_packet.records.clear();
        m_size = kHead;
    }

private:
    const InputDatagramSink& m_send;
    protocol::IoInputPacket m_packet;
    std::size_t m_size = kHead;
    Bytes m_bytes;
};

protocol::InputKind inputKindOf(LinkKind k)
{
    switch (k) {
    case LinkTC: return protocol::InputKind::TC;
    case LinkRT: return protocol::InputKind::RT;
    case LinkDI: return protocol::InputKind::DI;
    default: return protocol::InputKind::AI;
    }
}

} // namespace

void PackInputDatagrams(LinkTables& links, bool sendAll, double deadBand, const InputDatagramSink& send)
{
    const auto stations = links.stations();
    for (std::size_t p = 0; p < stations.size(); ++p) {
        const auto station = static_cast<std::uint16_t>(stations[p]);
        StationDatagram datagram(station, send);
        for (const LinkKind k : {LinkAI, LinkDI, LinkRT, LinkTC}) {
            LinkTable& t = links.table(k);
            const StationRange& range = links.range(k, p);
            for (std::int32_t i = std::max(range.first, 0); i <= range.last && i < t.count(); ++i) {
                LinkEntry& e = t[i];
                // The range may also span entries of other stations.
                if (e.m_nStation != stations[p])
                    continue;
                protocol::InputRecord r;
                r.kind = inputKindOf(k);
                r.pointNumber = static_cast<std::int16_t>(e.m_nDcsNumber);
                if (k == LinkDI) {
                    const std::int32_t v = e.m_nValue.load(std::memory_order_relaxed);
                    const std::int32_t sent = e.m_nSent.load(std::memory_order_relaxed);
                    // A change equal to the dead band is not sent.
                    if (!sendAll && !(std::fabs(static_cast<double>(v) - sent) > deadBand))
                        continue;
                    r.digitalValue = static_cast<std::int16_t>(v);
                    e.m_nSent.store(v, std::memory_order_relaxed);
                    datagram.add(r, kDigitalEntry);
                } else {
                    const double v = e.m_dValue.load(std::memory_order_relaxed);
                    const double sent = e.m_dSent.load(std::memory_order_relaxed);
                    // Compares with the last value sent, not the last pass, so slow drift adds up:
                    // with a dead band of 0.5, going from 10.0 to 10.3 to 10.6 sends at 10.6.
                    if (!sendAll && !(std::fabs(v - sent) > deadBand))
                        continue;
                    r.analogValue = static_cast<float>(v);
                    e.m_dSent.store(v, std::memory_order_relaxed);
                    datagram.add(r, kAnalogEntry);
                }
            }
        }
        // Flushes the partly filled datagram, which would otherwise be lost although its values
        // are already marked as sent.
        datagram.finish();
    }
}

} // namespace dcs::simulator
