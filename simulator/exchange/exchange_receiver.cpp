// Taking the controllers' AO and DO values into the output link tables.
#include "simulator/exchange/exchange_receiver.h"
#include "protocol/nexlo_datagram.h"

#include <variant>

namespace dcs::simulator {

// Decodes one datagram into a station and typed records, then stores the AO and DO values that
// have an entry. The entryOf lambda is the gate for both kinds: it checks the number against the
// range of its kind before looking up the entry, and a null result skips the record. Records are
// applied in order, so for a repeated point the last value stays, though each store is counted.
std::size_t TakeExchangeDatagram(LinkTables& links, ByteView datagram, RefusalLimiter& refusals, std::uint32_t sender)
{
    const protocol::NexloReading reading =
        protocol::readNexloPacket(datagram.first(std::min(datagram.size(), kMaxExchangeDatagram)));
    std::size_t stored = 0;
    const auto entryOf = [&](LinkKind kind, std::int32_t pointId) -> LinkEntry* {
        // The upper bits are dropped and the sign kept: 0x10005 gives 5, 0xFFFF gives -1.
        const std::int32_t number = static_cast<std::int16_t>(pointId & 0xFFFF);
        const bool ao = kind == LinkAO;
        if (number < (ao ? links.m_nMinAO : links.m_nMinDO) || number > (ao ? links.m_nMaxAO : links.m_nMaxDO))
            return nullptr;
        return links.outputEntry(kind, number);
    };
    for (const protocol::IoRecord& record : reading.values) {
        if (const auto* a = std::get_if<protocol::AnalogIoRecord>(&record)) {
            if (LinkEntry* e = entryOf(LinkAO, a->pointId)) {
                // Relaxed order makes the value itself atomic but does not order it with the
                // station stored next.
                e->m_dValue.store(a->value, std::memory_order_relaxed);
                e->m_nStation = reading.station;
                ++stored;
            }
        } else if (const auto* d = std::get_if<protocol::DigitalIoRecord>(&record)) {
            if (LinkEntry* e = entryOf(LinkDO, d->pointId)) {
                e->m_nValue.store(d->value, std::memory_order_relaxed);
                e->m_nStation = reading.station;
                ++stored;
            }
        }
    }
    if (!reading.endWordOk)
        refusals.refuse("end word", sender, kWrongEndWordText);
    return stored;
}

} // namespace dcs::simulator
