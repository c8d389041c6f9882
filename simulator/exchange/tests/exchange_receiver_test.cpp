// Taking the controllers' exchange datagrams: values of the points the output relations use,
// nothing else, the point number's low 16 bits, and the end word message, at most once a second
// for each sender.
#include "simulator/exchange/exchange_receiver.h"
#include "protocol/nexlo_datagram.h"
#include "simulator/messages/comm_message_ring.h"

#include <gtest/gtest.h>

namespace dcs::simulator {
namespace {

class NexloExchangeReceiver : public ::testing::Test {
protected:
    NexloExchangeReceiver() : ring(refresh)
    {
        ring.setTarget([this](int slot) { posted.push_back(ring.slotText(slot)); });
        // AO 4 and 41, DO 61 in use.
        for (const std::int32_t n : {4, 41}) {
            CRelationshipItem r;
            r.m_cDcsKind = 'A';
            r.m_nDcsNumber = n;
            const std::int32_t pos = links.InsertOutputLink(r, log);
            links.table(LinkAO)[pos].m_nDcsNumber = n;
        }
        links.table(LinkDO).openAt(0);
        links.table(LinkDO)[0].m_nDcsNumber = 61;
        links.m_aoIndex[4] = 0;
        links.m_aoIndex[41] = 1;
        links.m_doIndex[61] = 0;
        links.m_nMinAO = 4;
        links.m_nMaxAO = 41;
        links.m_nMinDO = links.m_nMaxDO = 61;
    }

    static Bytes datagram(const std::vector<protocol::IoRecord>& records, std::uint16_t station = 3)
    {
        Bytes out;
        protocol::encodeNexloPacket(out, {station, records});
        return out;
    }
    static protocol::IoRecord ao(std::int32_t id, float v) { return protocol::AnalogIoRecord{protocol::IoRecordKind::AO, id, 0, v, 0}; }
    static protocol::IoRecord dout(std::int32_t id, std::int16_t v) { return protocol::DigitalIoRecord{protocol::IoRecordKind::DO, id, 0, v, 0}; }

    std::size_t take(ByteView d, std::uint32_t sender = kController)
    {
        return TakeExchangeDatagram(links, d, refusals, sender);
    }
    // The refusals' clock stands still until the test moves it on.
    void nextSecond() { now += std::chrono::seconds(1); }

    static constexpr std::uint32_t kController = 0x7F000001;
    std::atomic<bool> refresh{true};
    CommMessageRing ring;
    std::vector<std::string> posted;
    RefusalLimiter::Clock::time_point now{};
    RefusalLimiter refusals{[this](const std::string& l) { ring.PostCommMessage(l); }, [this] { return now; }};
    StreamLog log;
    LinkTables links;
};

TEST_F(NexloExchangeReceiver, ValuesOfUsedPointsAreStored)
{
    // AO 41 by its low 16 bits (0x10029), AO 5 and DO 62 unused, DO 61 used.
    const Bytes d = datagram({ao(0x10029, 2.5f), ao(5, 9.0f), dout(62, 1), dout(61, 1), ao(4, -1.0f)});
    EXPECT_EQ(take(d), 3u);
    EXPECT_EQ(links.table(LinkAO)[1].m_dValue.load(), 2.5);
    EXPECT_EQ(links.table(LinkAO)[1].m_nStation, 3);
    EXPECT_EQ(links.table(LinkAO)[0].m_dValue.load(), -1.0);
    EXPECT_EQ(links.table(LinkDO)[0].m_nValue.load(), 1);
    EXPECT_TRUE(posted.empty());

    // A DO number that no relation uses changes nothing; nor does one outside 0..9999 (a
    // negative low half).
    EXPECT_EQ(take(datagram({dout(60, 0), ao(0xFFFF, 1.0f)})), 0u);
    EXPECT_EQ(links.table(LinkDO)[0].m_nValue.load(), 1);
}

// A wrong end word is reported; the values read before it stay. Short and lying datagrams store
// nothing beyond what they hold.
TEST_F(NexloExchangeReceiver, DamagedDatagramsAreReadWithinTheirBytes)
{
    Bytes d = datagram({ao(4, 6.0f)});
    d[d.size() - 1] ^= 0xFF;
    EXPECT_EQ(take(d), 1u);
    EXPECT_EQ(links.table(LinkAO)[0].m_dValue.load(), 6.0);
    EXPECT_EQ(posted, (std::vector<std::string>{std::string(kWrongEndWordText) + " from 127.0.0.1"}));

    posted.clear();
    Bytes lying = datagram({ao(41, 8.0f)});
    storeLE<std::int16_t>(lying.data() + 6, 30000); // count far beyond the bytes
    nextSecond();
    EXPECT_EQ(take(lying), 1u);
    nextSecond();
    EXPECT_EQ(take(ByteView(lying).first(10)), 0u);
    nextSecond();
    EXPECT_EQ(take(Bytes{0xFE}), 0u);
    EXPECT_EQ(posted.size(), 3u);
}

// A flood of datagrams with a wrong end word from one controller leaves one line a second with the
// count of the others; another sender's line is not held back by it.
TEST_F(NexloExchangeReceiver, AFloodOfWrongEndWordsLeavesOneLineASecond)
{
    const Bytes bad = {0xFE};
    for (int i = 0; i < 1000; ++i)
        take(bad);
    take(bad, kController + 1);
    nextSecond();
    refusals.flush();
    const std::string said = kWrongEndWordText;
    EXPECT_EQ(posted, (std::vector<std::string>{said + " from 127.0.0.1", said + " from 127.0.0.2",
                                                said + " … and 998 more like it from 127.0.0.1"}));
}

} // namespace
} // namespace dcs::simulator
