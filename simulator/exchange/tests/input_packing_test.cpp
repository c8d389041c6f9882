// The packing of input datagrams against datagrams written out by hand: the entry order, the
// split before 492 bytes, the dead band and the send-all flag.
#include "simulator/exchange/input_packing.h"

#include <gtest/gtest.h>

namespace dcs::simulator {
namespace {

struct Sent {
    std::uint16_t station;
    Bytes bytes;
};

class NexloInputPacking : public ::testing::Test {
protected:
    NexloInputPacking() { links.Reset(stations); }

    LinkEntry& add(LinkKind k, std::int32_t station, std::int32_t number)
    {
        CRelationshipItem r;
        r.m_cDcsKind = "atrdAD"[k];
        r.m_wStation = static_cast<std::uint16_t>(station);
        r.m_nDcsNumber = number;
        StreamLog log;
        const std::int32_t pos = links.InsertInputLink(r, log);
        LinkEntry& e = links.table(k)[pos];
        e.m_nDcsNumber = number;
        e.m_nStation = station;
        return e;
    }
    std::vector<Sent> pack(bool sendAll, double deadBand = 0.0001)
    {
        std::vector<Sent> sent;
        PackInputDatagrams(links, sendAll, deadBand, [&](std::uint16_t station, ByteView d) {
            sent.push_back({station, Bytes(d.begin(), d.end())});
        });
        return sent;
    }

    std::vector<std::int32_t> stations = {2, 7};
    LinkTables links;
};

// Station 2: AI 5 = 1.5, TC 9 = -2.0, DI 6 = 1; station 7: RT 300 = 0.25. Each station its own
// datagram; within it AI, DI, RT, TC.
TEST_F(NexloInputPacking, EntriesInStationAndKindOrder)
{
    add(LinkTC, 2, 9).m_dValue = -2.0;
    add(LinkRT, 7, 300).m_dValue = 0.25;
    add(LinkDI, 2, 6).m_nValue = 1;
    add(LinkAI, 2, 5).m_dValue = 1.5;
    const auto sent = pack(true);
    ASSERT_EQ(sent.size(), 2u);
    const Bytes station2 = {
        0x12, 0x1E, 2, 0, 24, 0, 3, 0,      // 7698, station 2, length 32 - 8, three entries
        0, 0, 5, 0, 0x00, 0x00, 0xC0, 0x3F, // AI 5 1.5f
        4, 0, 6, 0, 1, 0,                   // DI 6 = 1
        1, 0, 9, 0, 0x00, 0x00, 0x00, 0xC0, // TC 9 -2.0f
        0xD2, 0x04,                         // 1234
    };
    EXPECT_EQ(sent[0].station, 2);
    EXPECT_EQ(sent[0].bytes, station2);
    const Bytes station7 = {0x12, 0x1E, 7, 0, 10, 0, 1, 0, 2, 0, 0x2C, 0x01, 0x00, 0x00, 0x80, 0x3E, 0xD2, 0x04};
    EXPECT_EQ(sent[1].station, 7);
    EXPECT_EQ(sent[1].bytes, station7);
}

// 61 analog changes: 60 entries make 8 + 480 + 2 = 490 bytes; the 61st would make 498, so it
// goes into a second datagram of 18 bytes. Each datagram has its own count and length.
TEST_F(NexloInputPacking, MoreThanSixtyAnalogChangesTakeSeveralDatagrams)
{
    for (std::int32_t i = 0; i < 61; ++i)
        add(LinkAI, 7, 100 + i).m_dValue = i + 1.0;
    add(LinkDI, 7, 1).m_nValue = 1;
    const auto sent = pack(false);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].bytes.size(), 490u);
    EXPECT_EQ(loadLE<std::uint16_t>(sent[0].bytes.data() + 4), 482);
    EXPECT_EQ(loadLE<std::uint16_t>(sent[0].bytes.data() + 6), 60);
    // The 61st AI (point 160) and the DI: 8 + 8 + 6 + 2.
    EXPECT_EQ(sent[1].bytes.size(), 24u);
    EXPECT_EQ(loadLE<std::uint16_t>(sent[1].bytes.data() + 4), 16);
    EXPECT_EQ(loadLE<std::uint16_t>(sent[1].bytes.data() + 6), 2);
    EXPECT_EQ(loadLE<std::int16_t>(sent[1].bytes.data() + 10), 160);
    for (const Sent& s : sent)
        EXPECT_LE(s.bytes.size(), kMaxInputDatagram);

    // 81 digital changes: 80 entries make 8 + 480 + 2 = 490 bytes, the 81st would make 496.
    for (std::int32_t i = 0; i < 81; ++i)
        add(LinkDI, 2, 200 + i).m_nValue = 1;
    const auto digital = pack(false);
    ASSERT_EQ(digital.size(), 2u);
    EXPECT_EQ(digital[0].bytes.size(), 490u);
    EXPECT_EQ(digital[1].bytes.size(), 8u + 6u + 2u);
}

// In exception report only changes beyond the dead band go out and count as sent; the send-all
// flag sends everything.
TEST_F(NexloInputPacking, DeadBandAndSendAll)
{
    LinkEntry& a = add(LinkAI, 2, 1);
    LinkEntry& b = add(LinkAI, 2, 2);
    LinkEntry& d = add(LinkDI, 2, 3);
    a.m_dSent = 10.0;
    a.m_dValue = 10.05; // within 0.1
    b.m_dSent = 10.0;
    b.m_dValue = 10.2;  // beyond
    d.m_nSent = 0;
    d.m_nValue = 1;     // every digital change
    auto sent = pack(false, 0.1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(loadLE<std::uint16_t>(sent[0].bytes.data() + 6), 2);
    EXPECT_EQ(loadLE<std::int16_t>(sent[0].bytes.data() + 10), 2);
    EXPECT_EQ(a.m_dSent.load(), 10.0);
    EXPECT_EQ(b.m_dSent.load(), 10.2);
    EXPECT_EQ(d.m_nSent.load(), 1);

    // Nothing changed: nothing is sent.
    EXPECT_TRUE(pack(false, 0.1).empty());
    // Send all: every entry.
    sent = pack(true, 0.1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(loadLE<std::uint16_t>(sent[0].bytes.data() + 6), 3);
}

} // namespace
} // namespace dcs::simulator
