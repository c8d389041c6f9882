// The value exchange on loopback: simulator values go out as input datagrams, controller values
// come back into the simulator's areas, other senders are not heard, the refusal lines name their
// senders; the start refused by the check's errors; the send mode kept across a quick stop.
#include "protocol/input_datagram.h"
#include "platform/shm/shared_cell.h"
#include "protocol/nexlo_datagram.h"
#include "simulator/addresses/address_text.h"
#include "simulator/exchange/exchange_receiver.h"
#include "simulator/exchange/value_exchange.h"
#include "simulator/links/tests/link_fixture.h"
#include "simulator/testing/recording_log.h"
#include "simulator/testing/refusing_controllers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace dcs::simulator {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class NexloValueExchange : public ::testing::Test {
protected:
    NexloValueExchange() : ring(settings.dynamicRefresh)
    {
        std::random_device rd;
        folder = fs::temp_directory_path() / ("nexlo_value_exchange_" + std::to_string(rd()));
        fs::create_directories(folder);
        ring.setTarget([this](int slot) {
            std::lock_guard l(m_mutex);
            m_posted.push_back(ring.slotText(slot));
        });
        addresses.update([](ControllerAddresses& a) {
            a.controllerAddress = a.broadcastAddress = a.peerAddress = "127.0.0.1";
        });
        stations.g_processStations[0] = 1;
        stations.g_nProcessStations = 1;
        f.stations = {1};
        f.point(f.points.m_listAI, 1, 1);
        f.point(f.points.m_listDI, 3, 1);
        f.point(f.points.m_listAO, 4, 1);
        settings.periodMs = 50;
    }
    ~NexloValueExchange() override
    {
        exchange.OnStopExchange();
        ring.clearTarget();
        fs::remove_all(folder);
    }

    ExchangeSources sources()
    {
        return ExchangeSources{f.table, f.points, stations, [this] { return f.sim; },
                               SimulatorValues{analog, digital}, folder,
                               [this](const fs::path& p) { opened.push_back(p); }, {}};
    }
    // The stand-in areas are read and written as the simulator host's are, one whole value at a
    // time, while the exchange's timer thread works on them.
    double analogAt(std::size_t i) { return loadSharedCell<double>(analog, i); }
    std::vector<std::string> posted()
    {
        std::lock_guard l(m_mutex);
        return m_posted;
    }
    template <class F>
    bool eventually(F done, std::chrono::milliseconds limit = 5s)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (done())
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return done();
    }

    fs::path folder;
    testing::LinkFixture f;
    StationLists stations;
    ExchangeSettings settings;
    CommMessageRing ring;
    AddressBook addresses;
    testing::RecordingLog log;
    UdpSocket inputs = UdpSocket::bind(0, kLoopback);
    ValueExchange exchange{settings, ring, addresses, log,
                           ExchangePorts{0, static_cast<std::uint16_t>(inputs.localPort() - 1)}};
    Bytes analog = Bytes(8 * 10, 0);
    Bytes digital = Bytes(10, 0);
    std::vector<fs::path> opened;

private:
    std::mutex m_mutex;
    std::vector<std::string> m_posted;
};

TEST_F(NexloValueExchange, ValuesTravelBothWaysAndOnlyThePeerIsHeard)
{
    f.relate('a', 1, 'A', 1);
    f.relate('d', 3, 'D', 2);
    f.relate('A', 4, 'A', 5);
    ASSERT_TRUE(exchange.OpenSockets());
    ASSERT_TRUE(exchange.OnStartExchange(sources()));
    EXPECT_TRUE(exchange.running());

    storeSharedCell(analog, 1, 5.5);
    storeSharedCell<std::uint8_t>(digital, 2, 1);
    bool seen = false;
    for (int i = 0; i < 100 && !seen; ++i) {
        const auto d = inputs.receive(1000, 100ms);
        if (!d)
            continue;
        const auto packet = protocol::decodeIoInputPacket(d->data);
        ASSERT_TRUE(packet.ok());
        EXPECT_EQ(packet->station, 1);
        seen = packet->records.size() == 2 && packet->records[0].analogValue == 5.5f &&
               packet->records[1].kind == protocol::InputKind::DI && packet->records[1].digitalValue == 1;
    }
    EXPECT_TRUE(seen);

    auto sender = UdpSocket::sender();
    const auto sendAo = [&](float value) {
        Bytes out;
        protocol::encodeNexloPacket(out, {1, {protocol::AnalogIoRecord{protocol::IoRecordKind::AO, 4, 0, value, 0}}});
        sender.sendTo({kLoopback, exchange.receivePort()}, out);
    };
    EXPECT_TRUE(eventually([&] {
        sendAo(3.25f);
        return analogAt(5) == 3.25;
    }));

    // Another peer address: the datagram from 127.0.0.1 is not heard.
    addresses.update([](ControllerAddresses& a) { a.peerAddress = "127.0.0.2"; });
    sendAo(9.0f);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(analogAt(5), 3.25);

    exchange.OnStopExchange();
    EXPECT_FALSE(exchange.running());
    const auto lines = posted();
    for (const char* line : {"数据收发开始。", "收包线程启动", "收包线程终止", "打包线程终止", "停止数据收发。"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// Controllers' datagrams with a wrong end word from two loopback addresses: each line of the
// receive thread names its sender, the first of a sender's at once and the count of the rest after it.
TEST_F(NexloValueExchange, EachRefusalLineNamesItsSender)
{
    addresses.update([](ControllerAddresses& a) { a.peerAddress = kLocalBroadcastAddress; }); // every loopback sender
    f.relate('a', 1, 'A', 1);
    ASSERT_TRUE(exchange.OpenSockets());
    ASSERT_TRUE(exchange.OnStartExchange(sources()));

    // Station 1, no record, end word 1425.
    const Bytes bad = {0xFE, 0x1D, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x91, 0x05};
    ASSERT_TRUE(testing::SendFromEachController(exchange.receivePort(), bad));
    EXPECT_TRUE(eventually([&] { return testing::EachControllerCounted(posted(), kWrongEndWordText); }, 10s))
        << ::testing::PrintToString(posted());
    exchange.OnStopExchange();
    EXPECT_EQ(testing::RefusalLineFaults(posted(), kWrongEndWordText), "");
}

// 61 analog entries of one station, all sent in the first ticks: 60 of them fill a datagram of
// 490 bytes, the 61st goes in a second one of 18.
TEST_F(NexloValueExchange, SixtyOneAnalogEntriesGoInTwoDatagrams)
{
    for (std::int32_t n = 101; n <= 161; ++n) {
        f.point(f.points.m_listAI, n, 1);
        f.relate('a', n, 'A', 1);
    }
    ASSERT_TRUE(exchange.OpenSockets());
    ASSERT_TRUE(exchange.OnStartExchange(sources()));
    const auto first = inputs.receive(1000, 2000ms);
    const auto second = inputs.receive(1000, 2000ms);
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(first->data.size(), 490u);
    EXPECT_EQ(loadLE<std::uint16_t>(first->data.data() + 6), 60);
    EXPECT_EQ(second->data.size(), 18u);
    EXPECT_EQ(loadLE<std::uint16_t>(second->data.data() + 4), 10);
    EXPECT_EQ(loadLE<std::int16_t>(second->data.data() + 10), 161);
}

// With errors the user is asked whether to see the log; No cancels the start, and more than ten
// errors cancel it in any case.
TEST_F(NexloValueExchange, ErrorsOfTheCheckCanRefuseTheStart)
{
    // Relations to DCS points that do not exist: each gives one error (its index) and nothing more.
    f.relate('a', 1, 'A', 1);
    f.relate('a', 500, 'A', 20);
    ASSERT_TRUE(exchange.OpenSockets());
    log.setDefaultAnswer(Answer::No);
    EXPECT_FALSE(exchange.OnStartExchange(sources()));
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"检测发现 1 个错误，是否查看错误信息？"}));
    EXPECT_TRUE(opened.empty());

    log.clear();
    log.setDefaultAnswer(Answer::Yes);
    for (int i = 0; i < 11; ++i)
        f.relate('a', 501 + i, 'A', 30 + i); // the relation disabled before is a note now
    EXPECT_FALSE(exchange.OnStartExchange(sources()));
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"检测发现 11 个错误，是否查看错误信息？"}));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], folder / kCheckLogFile);
    EXPECT_FALSE(exchange.running());
}

TEST_F(NexloValueExchange, AStopWithinTheFirstTicksKeepsExceptionReport)
{
    f.relate('a', 1, 'A', 1);
    settings.OnCommand(ExchangeSettings::ExceptionReport);
    settings.periodMs = 500;
    ASSERT_TRUE(exchange.OpenSockets());
    ASSERT_TRUE(exchange.OnStartExchange(sources()));
    exchange.OnValueTimer();
    EXPECT_EQ(settings.sendAll, 1);
    exchange.OnStopExchange();
    EXPECT_EQ(settings.sendAll, 0);
    ASSERT_TRUE(exchange.OnStartExchange(sources()));
    EXPECT_EQ(settings.sendMode, 0);
}

// A receive thread that outlasts the stop's patience: the caller hears of it, and the stop still
// returns only after the thread has ended (no thread outlives the stop). With no patience at all
// the thread, once it waits on its socket (for 100 ms at a time), has nearly always not ended yet;
// one that has not begun yet may end at once on a busy host, so the stop waits for its beginning.
TEST_F(NexloValueExchange, AStopPastItsPatienceWarnsAndStillWaits)
{
    f.relate('a', 1, 'A', 1);
    ASSERT_TRUE(exchange.OpenSockets());
    const auto count = [this](const char* line) {
        const auto lines = posted();
        return std::count(lines.begin(), lines.end(), line);
    };
    const auto receiveEnds = [&] { return count("收包线程终止"); };
    int warned = 0;
    for (int run = 1; run <= 5; ++run) {
        ASSERT_TRUE(exchange.OnStartExchange(sources()));
        ASSERT_TRUE(eventually([&] { return count("收包线程启动") == run; }));
        std::this_thread::sleep_for(10ms); // into its wait on the socket
        exchange.OnStopExchange(0ms, [&] { ++warned; });
        EXPECT_FALSE(exchange.running());
        EXPECT_EQ(receiveEnds(), run) << "the stop waited for the receive thread";
    }
    EXPECT_GE(warned, 1);

    // Within its patience nothing is said.
    ASSERT_TRUE(exchange.OnStartExchange(sources()));
    warned = 0;
    exchange.OnStopExchange(ValueExchange::kStopPatience, [&] { ++warned; });
    EXPECT_EQ(warned, 0);
}

} // namespace
} // namespace dcs::simulator
