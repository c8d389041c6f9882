// Fuzz entry for the taking of the controllers' exchange datagrams: any bytes go to the receive
// handler over link tables with AO and DO entries in use; nothing may crash or read outside them.
#include "simulator/exchange/exchange_receiver.h"
#include "simulator/messages/comm_message_ring.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dcs::simulator;
    static LinkTables* links = [] {
        auto* t = new LinkTables;
        for (const LinkKind k : {LinkAO, LinkDO}) {
            for (std::int32_t i = 0; i < 8; ++i) {
                t->table(k).openAt(i);
                t->table(k)[i].m_nDcsNumber = i * 3;
                (k == LinkAO ? t->m_aoIndex : t->m_doIndex)[3 * static_cast<std::size_t>(i)] = i;
            }
        }
        t->m_nMinAO = t->m_nMinDO = 0;
        t->m_nMaxAO = t->m_nMaxDO = 21;
        return t;
    }();
    static std::atomic<bool> refresh{true};
    static CommMessageRing ring(refresh);
    static dcs::RefusalLimiter refusals([](const std::string& line) { ring.PostCommMessage(line); });
    TakeExchangeDatagram(*links, dcs::ByteView(data, size), refusals, 0x7F000001);
    return 0;
}
