// The monitoring datagrams: which are taken (hand-built bytes), the bound of the buffer, and what a
// record writes into a block (values, output states of each kind, nothing past its tables, nothing
// from another station's datagram).
#include "diagram/blocks/analog/choice_hi.h"
#include "diagram/blocks/control/control_step.h"
#include "diagram/online/monitor_buffer.h"
#include "diagram/online/monitor_decoding.h"
#include "diagram/online/tests/online_fixture.h"

#include <gtest/gtest.h>

namespace dcs::diagram::test {
namespace {

void put16(Bytes& b, int v)
{
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// One record: block 5, state word, the given counts and values (1.5 as float32: 00 00 C0 3F).
Bytes record(int block, std::uint32_t word, int analog, int digital)
{
    Bytes r;
    put32(r, static_cast<std::uint32_t>(block));
    put32(r, word);
    put16(r, analog);
    for (int i = 0; i < analog; ++i)
        r.insert(r.end(), {0x00, 0x00, 0xC0, 0x3F});
    put16(r, digital);
    for (int i = 0; i < digital; ++i)
        put16(r, 1);
    return r;
}

// A datagram: magic, station, n = record bytes + 2, count, records, trailer 1214.
Bytes datagram(int magic, int station, const Bytes& records, int count, int nAdjust = 0)
{
    Bytes d;
    put16(d, magic);
    put16(d, station);
    put16(d, static_cast<int>(records.size()) + 2 + nAdjust);
    put16(d, count);
    d.insert(d.end(), records.begin(), records.end());
    put16(d, 1214);
    return d;
}

TEST(MonitorDatagrams, ValidationTable)
{
    const Bytes good = datagram(7656, 3, record(5, 0, 1, 1), 1);
    ASSERT_EQ(good.size(), 28u);
    struct Case {
        const char* name;
        Bytes bytes;
        std::string sender;
        bool debugOn;
        MonitorVerdict verdict;
    } cases[] = {
        {"good", good, "127.0.0.1", true, MonitorVerdict::Taken},
        {"wrong sender", good, "127.0.0.2", true, MonitorVerdict::WrongSender},
        {"debugging off", good, "127.0.0.1", false, MonitorVerdict::DebugOff},
        {"wrong magic", datagram(7657, 3, record(5, 0, 1, 1), 1), "127.0.0.1", true, MonitorVerdict::Malformed},
        {"other station", datagram(7656, 4, record(5, 0, 1, 1), 1), "127.0.0.1", true, MonitorVerdict::WrongStation},
        {"n shorter than the datagram", datagram(7656, 3, record(5, 0, 1, 1), 1, -2), "127.0.0.1", true,
         MonitorVerdict::Malformed},
        {"n longer than the datagram", datagram(7656, 3, record(5, 0, 1, 1), 1, 40), "127.0.0.1", true,
         MonitorVerdict::Malformed},
        {"101 analog values", datagram(7656, 3, record(5, 0, 101, 0), 1), "127.0.0.1", true,
         MonitorVerdict::Malformed},
        {"count past the records", datagram(7656, 3, record(5, 0, 1, 1), 2), "127.0.0.1", true,
         MonitorVerdict::Malformed},
        {"cut short", Bytes(good.begin(), good.begin() + 12), "127.0.0.1", true, MonitorVerdict::Malformed},
    };
    for (const auto& c : cases) {
        MonitorBuffer buffer;
        EXPECT_EQ(buffer.Take(c.bytes, c.sender, "127.0.0.1", c.debugOn, 3), c.verdict) << c.name;
        EXPECT_EQ(buffer.Count(), c.verdict == MonitorVerdict::Taken ? 1u : 0u) << c.name;
    }
}

TEST(MonitorDatagrams, BufferIsBoundedAndKeepsWhatItHolds)
{
    // 38 records of 14 bytes: n = 534 bytes a datagram; 374 fit in 200000 bytes.
    Bytes records;
    for (int i = 0; i < 38; ++i) {
        const Bytes r = record(i + 1, 0, 0, 1);
        records.insert(records.end(), r.begin(), r.end());
    }
    const Bytes d = datagram(7656, 3, records, 38);
    MonitorBuffer buffer;
    int taken = 0;
    for (int i = 0; i < 400; ++i)
        if (buffer.Take(d, "127.0.0.1", "127.0.0.1", true, 3) == MonitorVerdict::Taken)
            ++taken;
    EXPECT_EQ(taken, 374);
    EXPECT_EQ(buffer.Bytes(), 374u * 534u);
    EXPECT_EQ(buffer.Take(d, "127.0.0.1", "127.0.0.1", true, 3), MonitorVerdict::BufferFull);
    EXPECT_EQ(buffer.TakeAll().size(), 374u);
    EXPECT_TRUE(buffer.Empty());
    EXPECT_EQ(buffer.Take(d, "127.0.0.1", "127.0.0.1", true, 3), MonitorVerdict::Taken) << "room again after a tick";
}

// A datagram of the document's station (1 unless set).
protocol::BlockMonitorPacket packet(std::vector<protocol::BlockMonitorRecord> records)
{
    return protocol::BlockMonitorPacket{1, std::move(records)};
}

TEST(MonitorDecoding, ValuesAndStatesGoToTheBlockInArrivalOrder)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    auto& hi = b.Place<CChoiceHi>(1, 100, -100); // one analog, one digital output
    doc.SetChanged(0);
    hi.m_outputStates = {2, 2};
    // Output 1: no bits, then the forced bit (17) alone; output 2: both bits (18, 19) each time
    // leave it as it was.
    const std::vector<protocol::BlockMonitorPacket> packets = {
        packet({{1, (1u << 18) | (1u << 19), {1.0f}, {0}}}),
        packet({{1, (1u << 17) | (1u << 18) | (1u << 19), {2.5f}, {1}}, {99, 0, {7.0f}, {}}}),
        // Station 2's block 1 is another block.
        protocol::BlockMonitorPacket{2, {{1, 0, {9.0f}, {0}}}},
    };
    EXPECT_EQ(ApplyMonitorPackets(doc, packets), 2) << "the unknown block 99 and station 2's datagram are skipped";
    EXPECT_EQ(hi.m_aoValues[0], 2.5) << "the later record wins";
    EXPECT_EQ(hi.m_doValues[0], 1);
    EXPECT_EQ(hi.m_outputStates, (std::vector<int>{1, 2}));
    EXPECT_EQ(doc.m_changed, 1);
    // Held alone (16) gives 2; no bits give 0.
    ApplyOutputStates(hi, 1u << 16, 1, 1);
    EXPECT_EQ(hi.m_outputStates, (std::vector<int>{2, 0}));
}

TEST(MonitorDecoding, KindsReportTheirOwnOutputs)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    auto& step = b.Place<CControlStep>(1, 200, -100); // 14 outputs
    step.m_outputStates.assign(14, 2);
    // Ten values: outputs 7..10 from bits 16..23 (7 forced, 8 held, 9 and 10 normal), 1..6 untouched.
    ApplyOutputStates(step, (1u << 17) | (1u << 18), 3, 7);
    EXPECT_EQ(step.m_outputStates, (std::vector<int>{2, 2, 2, 2, 2, 2, 1, 2, 0, 0, 2, 2, 2, 2}));

    CQvObj device;
    device.SetPins(0, 0, 0, 9);
    device.m_typeCode = 93;
    device.m_outputStates.assign(9, 1);
    ApplyOutputStates(device, 0, 0, 9);
    EXPECT_EQ(device.m_outputStates, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1, 1})) << "outputs 1 to 3 only";
    device.m_typeCode = 94;
    ApplyOutputStates(device, 0, 0, 9);
    EXPECT_EQ(device.m_outputStates[3], 0) << "the electrical drive reports 4";
    EXPECT_EQ(device.m_outputStates[4], 1);
}

TEST(MonitorDecoding, RecordsWithMoreValuesThanOutputsAreClamped)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    auto& hi = b.Place<CChoiceHi>(1, 100, -100);
    protocol::BlockMonitorRecord big{1, 0xFFFFFFFFu, std::vector<float>(100, 3.0f), std::vector<std::uint16_t>(100, 1)};
    EXPECT_EQ(ApplyMonitorPackets(doc, std::vector{packet({big})}), 1);
    EXPECT_EQ(hi.m_aoValues.size(), 1u);
    EXPECT_EQ(hi.m_doValues.size(), 1u);
    EXPECT_EQ(hi.m_outputStates.size(), 2u);
    EXPECT_EQ(hi.m_aoValues[0], 3.0);
    // A record for sequence number 0 never reaches a line (whose tables are empty).
    auto line = std::make_shared<CQvObj>();
    line->m_lineNumber = 1;
    doc.AddObject(line);
    EXPECT_EQ(ApplyMonitorPackets(doc, std::vector{packet({{0, 0, {1.0f}, {}}})}), 0);
}

} // namespace
} // namespace dcs::diagram::test
