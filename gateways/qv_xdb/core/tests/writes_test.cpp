// The write lists, the broadcast and the point service's answers to requests and register blocks,
// against hand-built bytes.
#include "gateways/qv_xdb/core/point_service.h"

#include "platform/shm/shm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <unistd.h>

using namespace dcs;
using namespace dcs::qvxdb;
using protocol::WriteListForm;

namespace writes_test {

// Feeds hand-made requests and register blocks to the point service and compares replies, write
// lists and broadcast packets with bytes written out by hand. A request's name is looked up in the
// table; a read then takes its bytes from the mapped memories, while a write goes into WriteLists.
// A queued write reaches HandedOver, in encoded form, when its list is flushed or full, so tests
// flush before they look. The clock is fixed at this constant, which appears in the lists as the
// bytes 00 00 00 65.
constexpr std::int32_t kTime = 0x65000000;

struct BroadcastLog : Log {
    std::vector<std::string> lines;
    void Show(const Message& m) override { lines.push_back(m.text); }
};

struct HandedOver {
    std::vector<Bytes> lists;
    // The returned function keeps a pointer to this object, so HandedOver must outlive the
    // WriteLists that calls it and must not be moved.
    WriteLists::Sink sink()
    {
        return [this](const protocol::LauncherWriteList& l) { lists.push_back(protocol::encodeLauncherWriteList(l)); };
    }
};

Bytes request(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Bytes 0 to 2 hold the command, the name starts at 3, the float is at 11 and the flag at 15. A
// name may have up to 8 bytes before it meets the float; a shorter one is followed by zeros. A
// size of 15 cuts off just the flag.
Bytes writeRequest(std::string_view name, float value, std::uint8_t flag, std::size_t size = 16)
{
    Bytes b(16, 0);
    std::copy(std::string_view("WR ").begin(), std::string_view("WR ").end(), b.begin());
    std::copy(name.begin(), name.end(), b.begin() + 3);
    storeLE<float>(b.data() + 11, value);
    b[15] = flag;
    b.resize(size);
    return b;
}

// A point table, hand-filled live-value memories and the service over them.
} // namespace writes_test

using namespace writes_test;

class PointServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the memories are mapped and opened, so that both use names belonging to this
        // process.
        const std::string prefix = "qvxdbcore" + std::to_string(::getpid()) + "_";
        ::setenv("DCS_SHM_PREFIX", prefix.c_str(), 1);
        // FAR has an ordinal far beyond the records the memory holds. FT101 has ordinal 1 rather
        // than 0, so a reply that ignored the ordinal would show the wrong bytes.
        std::vector<PointTableEntry> entries = {
            {pointName("FT101"), 21, PointKind::AI, 1},  {pointName("PUMP"), 40, PointKind::DI, 0},
            {pointName("LOAD"), 70000, PointKind::AM, 0}, {pointName("VALVE"), 8, PointKind::DM, 0},
            {pointName("FAR"), 99, PointKind::AI, 20000},
        };
        table.assign(entries, "127.0.0.1");
        table.SortPointTable();
        ASSERT_TRUE(views.MapLiveValueMemories());
        ai = SharedMemory::open("SharedMapping1", protocol::kPointAreaSize, SharedMemory::Access::ReadWrite);
        di = SharedMemory::open("SharedMapping5", protocol::kPointAreaSize, SharedMemory::Access::ReadWrite);
        // AI record 1 at byte 18: value bytes at 26; DI record 0 at byte 2: state at 10.
        const std::uint8_t aiValue[] = {0x00, 0x00, 0x20, 0x41}; // 10.0f
        // A 2-byte header, one AI record of 16 bytes and 8 bytes into the next record: 2 + 16 + 8
        // = 26.
        std::copy(std::begin(aiValue), std::end(aiValue), ai.data() + 26);
        ai.data()[30] = 0x77; // the alarm time behind the value is not replied
        di.data()[10] = 0x01;
        di.data()[11] = 0x00;
        // Lies directly behind the two state bytes, so a reply that is too long would show it.
        di.data()[12] = 0x55;
    }
    // Views and handles are let go before the names are removed, and the prefix is unset last
    // because the removal still needs it.
    void TearDown() override
    {
        views.Unmap();
        ai.close();
        di.close();
        for (const char* name : protocol::kPointAreaNames)
            SharedMemory::remove(name);
        ::unsetenv("DCS_SHM_PREFIX");
    }
    Bytes reply(ByteView req, int expectedLength)
    {
        // Starts with a stray byte, so the service has to replace the buffer's content, and clear
        // it when there is no reply.
        Bytes out{0xEE};
        EXPECT_EQ(service.HandleRequest(req, out), expectedLength);
        return out;
    }

    PointTable table;
    LiveValueViews views;
    SharedMemory ai, di;
    HandedOver handed;
    WriteLists writes{handed.sink(), [] { return kTime; }};
    BroadcastLog log;
    Broadcaster broadcast{log};
    ExportLists exports;
    // Built from references to the members above, so it has to stay declared after them. The same
    // holds for writes after handed and broadcast after log.
    PointService service{table, views, writes, broadcast, exports, log};
};


TEST(QvXdbWriteLists, ListsAreHandedOverInTheirFormsAndAtTheLimitAtOnce)
{
    HandedOver handed;
    WriteLists lists(handed.sink(), [] { return kTime; });
    lists.FlushWriteList(WriteListForm::AM);
    EXPECT_TRUE(handed.lists.empty()) << "an empty list hands nothing over";

    lists.QueueDmWrite(8, 1.7);
    lists.QueueDmWrite(70000, -0.5);
    lists.FlushWriteList(WriteListForm::DM);
    ASSERT_EQ(handed.lists.size(), 1u);
    // The DM count is the second 32-bit word of the header. Each entry takes 18 bytes: 7, the
    // length 14 of what follows, the point number, four zero bytes, a 16-bit state and the time.
    // 70000 is 0x11170, stored as 70 11 01 00.
    const Bytes dm = {0, 0, 0, 0, 2, 0, 0, 0,                                                 //
                      7, 0, 14, 0, 8, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0x65,                 //
                      7, 0, 14, 0, 0x70, 0x11, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x65};
    EXPECT_EQ(handed.lists[0], dm) << "1.7 is written as 1, -0.5 as 0";
    lists.FlushWriteList(WriteListForm::DM);
    EXPECT_EQ(handed.lists.size(), 1u) << "the flush emptied the list";

    // One short of the limit: 255 queued writes must not hand anything over yet.
    for (int i = 0; i < 255; ++i)
        lists.QueueAmWrite(i, 1.0f);
    EXPECT_EQ(handed.lists.size(), 1u);
    lists.QueueAmWrite(255, 2.0f);
    ASSERT_EQ(handed.lists.size(), 2u) << "the 256th write is handed over at once";
    EXPECT_EQ(handed.lists[1].size(), 8u + 20u * 256u);
    // The automatic hand-over emptied the list, so this flush adds nothing.
    lists.FlushWriteList(WriteListForm::AM);
    EXPECT_EQ(handed.lists.size(), 2u);
}

TEST(QvXdbWriteLists, LowWordTruncatesTowardZero)
{
    struct Case {
        double value;
        std::int16_t word;
    };
    // 70000 - 65536 = 4464, and 65535 has all 16 bits set, which is -1 as a signed word. -1e12
    // gives 0 like NaN and infinity, although its own low 16 bits are not zero.
    for (const Case c : {Case{1.7, 1}, {-0.5, 0}, {-1.9, -1}, {70000.0, 4464}, {65535.0, -1}, {NAN, 0},
                         {INFINITY, 0}, {-1e12, 0}})
        EXPECT_EQ(lowWordOf(c.value), c.word) << c.value;
}

TEST(QvXdbBroadcast, DestinationsAreTheTwoNetworksOfTheBaseAddress)
{
    const auto d = broadcastDestinations("192.168.1.7");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].addressText(), "192.168.1.255");
    EXPECT_EQ(d[1].addressText(), "192.168.2.255");
    EXPECT_EQ(d[0].port, 2671);
    // The second network is the third number plus one; after 255 there is none, so one destination
    // remains.
    EXPECT_EQ(broadcastDestinations("10.0.255.1").size(), 1u);
    EXPECT_TRUE(broadcastDestinations("").empty());
}

TEST(QvXdbBroadcast, PacketsGoToBothNetworksAndNothingWithoutAddress)
{
    UdpSocket a = UdpSocket::bind(0, 0x7F0000FF);
    UdpSocket b = UdpSocket::bind(a.localPort(), 0x7F0001FF);
    BroadcastLog log;
    Broadcaster broadcaster(log);
    ASSERT_TRUE(broadcaster.OpenBroadcastSocket("127.0.0.9", a.localPort()));
    broadcaster.SendBroadcast();
    EXPECT_FALSE(a.receive(64, Millis(50))) << "nothing is sent without entries";
    broadcaster.AddBroadcastEntry(70000, 6, 1.5);
    broadcaster.AddBroadcastEntry(1, 4, 1.0); // a DI entry is not broadcast
    broadcaster.SendBroadcast();
    // The entry in the middle carries kind 6, the low 16 bits of 70000 (0x1170, stored as 70 11)
    // and 1.5 as a float32.
    const Bytes expected = {0x83, 0x1D, 0x32, 0x00, 0x0A, 0x00, 0x01, 0x00, 0x06,
                            0x00, 0x70, 0x11, 0x00, 0x00, 0xC0, 0x3F, 0x98, 0x1D};
    for (UdpSocket* s : {&a, &b}) {
        // A long wait where a packet is due, against 50 ms where none is, so a slow machine does
        // not fail the test.
        const auto d = s->receive(600, Millis(5000));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->data, expected);
    }
    broadcaster.SendBroadcast();
    EXPECT_FALSE(a.receive(64, Millis(50))) << "the send emptied the packets";

    Broadcaster nowhere(log);
    ASSERT_TRUE(nowhere.OpenBroadcastSocket(""));
    nowhere.AddBroadcastEntry(1, 7, 1.0);
    nowhere.SendBroadcast();
    nowhere.AddBroadcastEntry(1, 7, 1.0);
    nowhere.SendBroadcast();
    // The log is shared with the first broadcaster, so a single line also shows that its sends
    // logged nothing.
    EXPECT_EQ(log.lines.size(), 1u) << "logged once";
}

TEST_F(PointServiceTest, ReadsReplyTheRecordsValueBytes)
{
    EXPECT_EQ(reply(request("RD FT101"), 4), (Bytes{0x00, 0x00, 0x20, 0x41}));
    EXPECT_EQ(reply(request("RD  FT101\r\n"), 4), (Bytes{0x00, 0x00, 0x20, 0x41}));
    EXPECT_EQ(reply(request("RD PUMP"), 2), (Bytes{0x01, 0x00}));
    const Bytes notFound = {0x30, 0xA2, 0x07, 0xC9};
    EXPECT_EQ(reply(request("RD NOPE"), 4), notFound);
    EXPECT_EQ(reply(request("RD FAR"), 4), notFound) << "a record beyond the memory is not read";
    Bytes withZero = request("RD PUMP");
    // The name ends at the zero byte; the X behind it must not become part of the lookup.
    withZero.insert(withZero.end(), {0, 'X'});
    EXPECT_EQ(reply(withZero, 2), (Bytes{0x01, 0x00}));
    for (const char* other : {"RDFT101", "RD", "RDM FT101", "WRM", "XYZ", ""})
        EXPECT_TRUE(reply(request(other), 0).empty()) << other;
    // The vector serves only as the output buffer here; what counts is the returned code.
    EXPECT_EQ(service.HandleRequest(request("EXT"), withZero), kCloseConnection);
}

TEST_F(PointServiceTest, WritesQueueAmAndDmPointsOnly)
{
    EXPECT_EQ(reply(writeRequest("LOAD", 1.5f, 1), 1), Bytes{1});
    EXPECT_EQ(reply(writeRequest("VALVE", 1.7f, 0), 1), Bytes{1});
    EXPECT_EQ(reply(writeRequest("FT101", 3.0f, 1), 1), Bytes{0}) << "an AI point is not written";
    EXPECT_EQ(reply(writeRequest("NOPE", 3.0f, 1), 1), Bytes{0});
    EXPECT_EQ(reply(writeRequest("LOAD", 9.0f, 1, 15), 1), Bytes{0}) << "15 bytes hold no flag";
    writes.FlushWriteList(WriteListForm::AM);
    writes.FlushWriteList(WriteListForm::DM);
    ASSERT_EQ(handed.lists.size(), 2u);
    // In an AM list the count comes first in the header, unlike in a DM list. An entry has 20
    // bytes, with 1.5 as 00 00 C0 3F before the time. The count of 1 shows that the 15-byte
    // request queued nothing.
    const Bytes am = {1, 0, 0, 0, 0, 0, 0, 0, 6, 0, 16, 0, 0x70, 0x11, 1, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x3F, 0, 0, 0, 0x65};
    EXPECT_EQ(handed.lists[0], am);
    EXPECT_EQ(handed.lists[1].size(), 26u);
    // Eight header bytes and 12 bytes into the entry lead to the state: 1.7 was cut to 1.
    EXPECT_EQ(handed.lists[1][20], 1);
}

TEST_F(PointServiceTest, RegisterBlocksMapThroughTheExportLists)
{
    exports[1].am = {{"LOAD", 200.0, -100.0, 0}, {"VALVE", 10.0, 0.0, 0}, {"NOPE", 1.0, 0.0, 0},
                     {"FT101", 1.0, 0.0, 0},     {"LOAD", 200.0, -100.0, 0}, {"LOAD", 200.0, -100.0, 1}};
    exports[1].dm = {{"LOAD", 0}, {"VALVE", 1}};
    // 200006 splits into list 2, section 0 and count 6; 210002 below is list 2, section 1, count
    // 2. List 2 is exports[1].
    const RegisterBlockCode code = decodeRegisterBlockCode(200006);
    EXPECT_EQ(code.list, 2);
    EXPECT_EQ(code.section, 0);
    EXPECT_EQ(code.count, 6);

    const std::vector<std::uint16_t> regs = {0, 65535, 7, 7, 65535, 32768, 9, 9, 9, 9};
    service.OnRegisterBlock(200010, regs); // 10 registers for 6 entries
    writes.FlushWriteList(WriteListForm::AM);
    writes.FlushWriteList(WriteListForm::DM);
    ASSERT_EQ(handed.lists.size(), 2u);
    const auto am = protocol::decodeLauncherWriteList(handed.lists[0]);
    ASSERT_TRUE(am);
    // Registers go by entry position, and a skipped name still uses up its own. The three LOAD
    // entries therefore take registers 0, 4 and 5.
    ASSERT_EQ(am->entries.size(), 3u) << "unknown and AI names write nothing";
    EXPECT_EQ(am->entries[0].value, -100.0f) << "raw 0 gives the lower end";
    EXPECT_EQ(am->entries[1].value, 200.0f) << "raw 65535 gives the upper end";
    // 300 * 32768 / 65535 is about 150.002, so the value is about 50.002.
    EXPECT_NEAR(am->entries[2].value, -100.0 + 300.0 * 32768 / 65535, 1e-3);
    const auto dm = protocol::decodeLauncherWriteList(handed.lists[1]);
    ASSERT_TRUE(dm);
    ASSERT_EQ(dm->entries.size(), 1u);
    // VALVE has the range 0 to 10 and register 1 holds 65535, the upper end.
    EXPECT_EQ(dm->entries[0].state, 10) << "a DM point in the AM section takes the scaled value";

    handed.lists.clear();
    service.OnRegisterBlock(210002, regs); // the DM section
    writes.FlushWriteList(WriteListForm::AM);
    writes.FlushWriteList(WriteListForm::DM);
    ASSERT_EQ(handed.lists.size(), 2u);
    const auto raw = protocol::decodeLauncherWriteList(handed.lists[0]);
    ASSERT_TRUE(raw);
    ASSERT_EQ(raw->entries.size(), 1u);
    EXPECT_EQ(raw->entries[0].value, 0.0f) << "the AM point named in the DM section takes the raw value";
    // The raw 65535 is not scaled here, and its low word as a signed number is -1.
    EXPECT_EQ(protocol::decodeLauncherWriteList(handed.lists[1])->entries[0].state, -1);

    handed.lists.clear();
    // These codes give list 5 and list 0, one on each side of the valid range.
    service.OnRegisterBlock(500003, regs);
    service.OnRegisterBlock(3, regs);
    writes.FlushWriteList(WriteListForm::AM);
    EXPECT_TRUE(handed.lists.empty()) << "lists outside 1..4 change nothing";
}
