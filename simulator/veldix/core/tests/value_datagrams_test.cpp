// The value datagrams: the packing pass (one change of station 3 in 18 bytes to port 6603, 61
// changes in 60 + 1 entries, the dead band, the first three ticks sending all) and the taking of
// the controllers' datagrams (types 3, 5, 9 and 7, a wrong end word, short, lying and over-count
// datagrams, a wrong first word), then the exchange's threads on loopback: the packed datagram at
// the station's port, a wrong sender dropped, the refusal lines naming their senders, and a stop
// that ends a receive thread waiting for nothing.
#include "platform/net/net.h"
#include "simulator/addresses/address_text.h"
#include "simulator/testing/refusing_controllers.h"
#include "simulator/veldix/core/testing/veldix_fixture.h"
#include "simulator/veldix/core/value_datagrams.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

namespace dcs::veldix {
namespace {

using namespace std::chrono_literals;
using testing::eventually;
using testing::LinkFixture;
using testing::ProgramFolder;

struct Sent {
    std::uint16_t station;
    Bytes bytes;
};

class VeldixPacking : public ::testing::Test {
protected:
    void SetUp() override { links.Reset({1, 3}); }
    void addAnalog(std::int32_t station, std::int32_t number, double value)
    {
        StreamLog log;
        const std::int32_t i = links.InsertInputLink(InputTable::AI, station, log);
        ASSERT_GE(i, 0);
        links.AI[i].PointNumber = number;
        links.AI[i].Station = station;
        links.AI[i].Value = value;
        links.AI[i].LastValue = 0;
    }
    std::vector<Sent> pack(bool sendAll = false, double deadBand = 0.0001)
    {
        std::vector<Sent> sent;
        PackInputDatagrams(links, sendAll, deadBand,
                           [&](std::uint16_t station, ByteView d) { sent.push_back({station, Bytes(d.begin(), d.end())}); });
        return sent;
    }

    LinkTables links;
};

TEST_F(VeldixPacking, OneChangeIsOneDatagramOf18Bytes)
{
    addAnalog(3, 7, 1.5);
    addAnalog(1, 8, 0); // unchanged
    const auto sent = pack();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].station, 3);
    const Bytes expected = {0x12, 0x1E, 3, 0, 10, 0, 1, 0, // 7698, station 3, length 10, one entry
                            0, 0, 7, 0, 0x00, 0x00, 0xC0, 0x3F, // AI, point 7, 1.5f
                            0xD2, 0x04};                        // 1234
    EXPECT_EQ(sent[0].bytes, expected);
    EXPECT_EQ(links.AI[1].LastValue.load(), 1.5);
    EXPECT_TRUE(pack().empty()); // sent once
}

TEST_F(VeldixPacking, SixtyOneChangesMakeSixtyEntriesThenOne)
{
    for (std::int32_t n = 0; n < 61; ++n)
        addAnalog(3, 100 + n, 1.0 + n);
    const auto sent = pack();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].bytes.size(), 488u + 2);
    EXPECT_EQ(loadLE<std::uint16_t>(sent[0].bytes.data() + 4), 482); // bytes after the header
    EXPECT_EQ(loadLE<std::uint16_t>(sent[0].bytes.data() + 6), 60);
    EXPECT_EQ(loadLE<std::uint16_t>(sent[0].bytes.data() + 488), 1234);
    EXPECT_EQ(sent[1].bytes.size(), 18u);
    EXPECT_EQ(loadLE<std::uint16_t>(sent[1].bytes.data() + 10), 160); // point of the 61st
}

TEST_F(VeldixPacking, DeadBandHoldsBackAChangeEqualToIt)
{
    addAnalog(1, 1, 0.5);
    addAnalog(1, 2, 0.5000001);
    StreamLog log;
    const std::int32_t d = links.InsertInputLink(InputTable::DI, 1, log);
    links.DI[d].PointNumber = 3;
    links.DI[d].Station = 1;
    links.DI[d].Value = 1;
    const auto sent = pack(false, 0.5);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(loadLE<std::uint16_t>(sent[0].bytes.data() + 6), 2); // AI 2 and the DI change
    EXPECT_EQ(sent[0].bytes.size(), 8u + 8 + 6 + 2);
    EXPECT_EQ(loadLE<std::uint16_t>(sent[0].bytes.data() + 10), 2);
    EXPECT_EQ(loadLE<std::uint16_t>(sent[0].bytes.data() + 16), 4); // DI
    // Send-all passes every record of the station again.
    EXPECT_EQ(loadLE<std::uint16_t>(pack(true, 0.5).at(0).bytes.data() + 6), 3);
}

TEST_F(VeldixPacking, RecordsOfAnotherStationInARangeAreNotSent)
{
    addAnalog(3, 1, 2.0);
    links.AI[0].Station = 9; // written by nobody but a damaged binding
    EXPECT_TRUE(pack(true).empty());
}

// Builds a controller value datagram record by record.
struct NexloBytes {
    ByteWriter w;
    explicit NexloBytes(std::int16_t count, std::uint16_t station = 4)
    {
        w.u16(7678);
        w.u16(station);
        w.u16(0);
        w.i16(count);
    }
    NexloBytes& ao(std::int32_t point, float v)
    {
        w.u16(3), w.u16(12), w.i32(point), w.i32(0), w.f32(v);
        return *this;
    }
    NexloBytes& dout(std::int32_t point, std::int16_t v)
    {
        w.u16(5), w.u16(10), w.i32(point), w.i32(0), w.i16(v);
        return *this;
    }
    NexloBytes& raw(std::uint16_t type, std::uint16_t size, std::size_t bytes)
    {
        w.u16(type), w.u16(size), w.zeros(bytes);
        return *this;
    }
    Bytes end(std::uint16_t word = 1424)
    {
        w.u16(word);
        return w.take();
    }
};

class VeldixReceive : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.writeDatabase(testing::testDatabase());
        folder.write("MMI.LST", "AI,S_AO,AO_X,13\r\nAI,S_AOY,AO_Y,14\r\nDI,S_DO,DO_X,15\r\n");
        f = std::make_unique<LinkFixture>(folder);
        ASSERT_TRUE(f->link->OpenDocument(startDocumentPath(folder.root())));
    }
    LinkTables& links() { return f->link->links(); }
    // Each datagram a second after the last: every refusal is logged.
    std::size_t take(const Bytes& d)
    {
        now += std::chrono::seconds(1);
        return TakeValueDatagram(links(), d, refusals, kController);
    }
    int wrongEndWords() const
    {
        const auto lines = f->logLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), std::string(kWrongEndWordText) + " from 127.0.0.1"));
    }

    static constexpr std::uint32_t kController = 0x7F000001;
    ProgramFolder folder;
    std::unique_ptr<LinkFixture> f;
    RefusalLimiter::Clock::time_point now{};
    RefusalLimiter refusals{[this](const std::string& l) { f->link->messageLog().AddLogText(l); },
                            [this] { return now; }};
};

TEST_F(VeldixReceive, RecordsOfEveryTypeAreWalked)
{
    // AO 51, a type-9 record, DO 61 with a negative value, an unknown type 7 of 6 bytes, AO 52;
    // AO 53 has no link.
    const Bytes d = NexloBytes(6).ao(51, 12.5f).raw(9, 12, 12).dout(61, -2).raw(7, 6, 6).ao(53, 1.0f).ao(52, 7.0f).end();
    EXPECT_EQ(take(d), 3u);
    EXPECT_EQ(links().AO[0].Value.load(), 12.5);
    EXPECT_EQ(links().AO[0].Station.load(), 4);
    EXPECT_EQ(links().AO[1].Value.load(), 7.0);
    EXPECT_EQ(links().DO[0].Value.load(), -2);
    EXPECT_EQ(wrongEndWords(), 0);
}

TEST_F(VeldixReceive, BadDatagramsAreReadNoFurtherThanTheirBytes)
{
    // A wrong end word: the records before it stay taken, one log line.
    EXPECT_EQ(take(NexloBytes(1).ao(51, 3.0f).end(1425)), 1u);
    EXPECT_EQ(links().AO[0].Value.load(), 3.0);
    EXPECT_EQ(wrongEndWords(), 1);
    // Over-count: three records announced, one there.
    EXPECT_EQ(take(NexloBytes(3).ao(51, 4.0f).end()), 1u);
    EXPECT_EQ(links().AO[0].Value.load(), 4.0);
    EXPECT_EQ(wrongEndWords(), 2);
    // A record that claims more bytes than were received.
    Bytes lying = NexloBytes(2).ao(51, 5.0f).raw(7, 400, 4).end();
    EXPECT_EQ(take(lying), 1u);
    EXPECT_EQ(wrongEndWords(), 3);
    // Cut inside a record, inside the header, a single byte.
    const Bytes whole = NexloBytes(1).ao(52, 6.0f).end();
    for (std::size_t n : {whole.size() - 3, std::size_t{5}, std::size_t{1}})
        EXPECT_EQ(take(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n))), 0u) << n;
    EXPECT_EQ(links().AO[1].Value.load(), 0.0);
    EXPECT_EQ(wrongEndWords(), 6);
    // Another first word: logged unless the second word is 1424.
    take(Bytes{1, 0, 0x90, 0x05});
    EXPECT_EQ(wrongEndWords(), 6);
    take(Bytes{1, 0, 2, 0});
    EXPECT_EQ(wrongEndWords(), 7);
}

// A flood of datagrams with a wrong end word from one controller leaves one line a second with the
// count of the others.
TEST_F(VeldixReceive, AFloodOfWrongEndWordsLeavesOneLineASecond)
{
    const Bytes bad = NexloBytes(1).ao(51, 3.0f).end(1425);
    for (int i = 0; i < 1000; ++i)
        TakeValueDatagram(links(), bad, refusals, kController);
    EXPECT_EQ(wrongEndWords(), 1);
    now += std::chrono::seconds(1);
    refusals.flush();
    const auto lines = f->logLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         std::string(kWrongEndWordText) + " … and 998 more like it from 127.0.0.1"),
              1);
}


TEST(VeldixExchangeThreads, PackedDatagramReachesTheStationPortAndOtherSendersAreDropped)
{
    ProgramFolder folder;
    folder.writeDatabase(testing::testDatabase());
    folder.write("MMI.LST", "AO,S_AI,AI_B,11\r\nAI,S_AO,AO_X,13\r\nAI,S_AOY,AO_Y,14\r\n");
    // A listener in place of station 3's controller; the input ports begin 3 below it.
    UdpSocket controller = UdpSocket::bind(0, kLoopback);
    const std::uint16_t port = controller.localPort();
    ASSERT_GT(port, 3);
    LinkFixture f(folder, "127.0.0.1", "127.0.0.1", ProgramPorts{0, 0, static_cast<std::uint16_t>(port - 3)});
    VeldixLink& link = *f.link;
    ASSERT_TRUE(link.OpenDocument(startDocumentPath(folder.root())));
    ASSERT_FALSE(link.OpenSockets());
    link.OnCommStart();
    link.OnTimer();
    const auto d = controller.receive(1024, 10000ms);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->data.size(), 18u);
    EXPECT_EQ(loadLE<std::uint16_t>(d->data.data() + 2), 3);

    // AO 52 from 127.0.0.2, which is not the peer, then AO 51 from the peer: when the second has
    // been taken, the first has been dropped.
    UdpSocket stranger = UdpSocket::bind(0, 0x7F000002);
    UdpSocket peer = UdpSocket::sender();
    stranger.sendTo({kLoopback, link.sockets().receivePort()}, NexloBytes(1).ao(52, 42.0f).end());
    peer.sendTo({kLoopback, link.sockets().receivePort()}, NexloBytes(1).ao(51, 43.0f).end());
    EXPECT_TRUE(eventually([&] { return link.links().AO[0].Value.load() == 43.0; }));
    EXPECT_EQ(link.links().AO[1].Value.load(), 0.0);

    // Nothing is sent any more: the stop ends the receive thread within its waits.
    const auto before = std::chrono::steady_clock::now();
    link.OnCommStop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
    EXPECT_TRUE(f.hasLogLine("收包线程终止"));
    EXPECT_TRUE(f.hasLogLine("打包线程终止"));
    EXPECT_TRUE(f.hasLogLine("停止数据收发。"));
}

// Datagrams with a wrong end word from two controllers on loopback: each line of the receive
// thread names its sender, the first of a sender's at once and the count of the rest after it.
TEST(VeldixExchangeThreads, EachRefusalLineNamesItsSender)
{
    ProgramFolder folder;
    folder.writeDatabase(testing::testDatabase());
    folder.write("MMI.LST", "AI,S_AO,AO_X,13\r\n");
    UdpSocket inputs = UdpSocket::bind(0, kLoopback); // the packed datagrams go here
    LinkFixture f(folder, "127.0.0.1", "127.0.0.1", ProgramPorts{0, 0, static_cast<std::uint16_t>(inputs.localPort() - 3)});
    VeldixLink& link = *f.link;
    link.addresses().update([](simulator::ControllerAddresses& a) { a.peerAddress = simulator::kLocalBroadcastAddress; });
    ASSERT_TRUE(link.OpenDocument(startDocumentPath(folder.root())));
    ASSERT_FALSE(link.OpenSockets());
    link.OnCommStart();

    const Bytes bad = NexloBytes(1).ao(51, 3.0f).end(1425);
    ASSERT_TRUE(simulator::testing::SendFromEachController(link.sockets().receivePort(), bad));
    EXPECT_TRUE(eventually([&] { return simulator::testing::EachControllerCounted(f.logLines(), kWrongEndWordText); }))
        << ::testing::PrintToString(f.logLines());
    link.OnCommStop();
    EXPECT_EQ(simulator::testing::RefusalLineFaults(f.logLines(), kWrongEndWordText), "");
}

TEST(VeldixExchangeThreads, OpeningADocumentStopsTheExchangeFirst)
{
    ProgramFolder folder;
    folder.writeDatabase(testing::testDatabase());
    folder.write("MMI.LST", "AO,S_AI,AI_B,11\r\n");
    LinkFixture f(folder);
    VeldixLink& link = *f.link;
    ASSERT_TRUE(link.OpenDocument(startDocumentPath(folder.root())));
    ASSERT_FALSE(link.OpenSockets());
    link.OnCommStart();
    ASSERT_TRUE(link.exchange().ExchangeRunning());
    ASSERT_TRUE(link.OpenDocument(startDocumentPath(folder.root())));
    EXPECT_FALSE(link.exchange().ExchangeRunning());
    EXPECT_TRUE(f.hasLogLine("收包线程终止"));
    EXPECT_TRUE(f.hasLogLine("停止数据收发。"));
    EXPECT_EQ(link.links().AI.count(), 1);
}

} // namespace
} // namespace dcs::veldix
