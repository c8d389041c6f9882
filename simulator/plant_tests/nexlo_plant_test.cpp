// Nexlo's core against the controller processes of the sample plant (stations 1 and 2) on
// loopback: simulator values reach the controllers' AI and DI points and their AO and DO values
// come back into the simulator's areas, the dead band holds back small changes, the instructor
// commands freeze and run the controllers, their reply lines reach the message list (also while idle
// connections hold the reply port beyond its bound), and the controller manager's request goes to
// its port. The controllers are started once for all cases.
#include "platform/net/net.h"
#include "platform/process/process.h"
#include "platform/shm/shared_cell.h"
#include "protocol/io_value_datagram.h"
#include "protocol/request_frame.h"
#include "simulator/commands/instructor_commands.h"
#include "simulator/commands/reply_listener.h"
#include "simulator/exchange/value_exchange.h"
#include "simulator/host/simulator_memory.h"
#include "simulator/plant_tests/testing/sample_plant.h"
#include "simulator/points/read_point_database.h"
#include "simulator/stations/station_monitor.h"
#include "simulator/testing/fake_simulator_host.h"
#include "simulator/testing/port_holders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

namespace dcs::simulator {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::eventually;

// Simulator points of the relations: analog 1 feeds station 2's AI 4 (wired to its AO 42 by the
// diagram), analog 3 station 1's AI 1; AO 42 comes back into analog 2 and, as on/off, digital 2;
// digital 1 feeds DI 53 (wired to DO 63), and DO 63 comes back into digital 3.
const std::vector<std::optional<std::string>> kAnalog = {std::nullopt, "SIM_AI4", "SIM_AO42", "SIM_AI1"};
const std::vector<std::optional<std::string>> kDigital = {std::nullopt, "SIM_DI53", "SIM_AO42_ON", "SIM_DO63"};

struct Plant {
    testing::SamplePlant plant;
    std::unique_ptr<testing::FakeSimulatorHost> host;
    SimulatorMemory memory;
    DcsPointLists points;
    StationLists stations;
    RelationTable table;
    AddressBook addresses;
    StreamLog log;
    ExchangeSettings settings;
    std::unique_ptr<CommMessageRing> ring;
    std::mutex postedMutex;
    std::vector<std::string> posted;
    std::unique_ptr<ValueExchange> exchange;
    std::unique_ptr<StationMonitor> monitor;
    std::unique_ptr<InstructorCommands> commands;
    std::unique_ptr<ReplyListener> replies;
    std::string skipped;

    std::vector<std::string> lines()
    {
        std::lock_guard l(postedMutex);
        return posted;
    }
    bool hasLine(const std::string& line)
    {
        const auto all = lines();
        return std::find(all.begin(), all.end(), line) != all.end();
    }
    std::size_t linesWith(const std::string& part)
    {
        const auto all = lines();
        return static_cast<std::size_t>(
            std::count_if(all.begin(), all.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    // The host's side of the areas, written while the exchange reads them.
    double analog(std::size_t i) { return loadSharedCell<double>(memory.area(SimulatorMemory::AnalogValues), i); }
    void setAnalog(std::size_t i, double d) { storeSharedCell(memory.area(SimulatorMemory::AnalogValues), i, d); }
    std::uint8_t digital(std::size_t i)
    {
        return loadSharedCell<std::uint8_t>(memory.area(SimulatorMemory::DigitalValues), i);
    }
    void setDigital(std::size_t i, std::uint8_t d) { storeSharedCell(memory.area(SimulatorMemory::DigitalValues), i, d); }
};

Plant* g_plant = nullptr;

void relate(RelationTable& t, char kind, std::int32_t number, char type, std::int32_t index, const std::string& sim)
{
    auto item = std::make_shared<CRelationshipItem>();
    item->m_strDcsName = "P" + std::to_string(number);
    item->m_cDcsKind = kind;
    item->m_nDcsNumber = number;
    item->m_cDirection = isDcsOutputKind(kind) ? kToSimulator : kToDcs;
    item->m_strSimName = sim;
    item->m_cSimType = type;
    item->m_nSimIndex = index;
    t.m_listRelation.AddTail(item);
}

// The value of an IO record (kind, point) of a station in an IO value datagram, if it has one.
std::optional<double> ioValue(ByteView d, int station, protocol::IoRecordKind kind, int point)
{
    const auto packet = protocol::decodeIoValuePacket(d);
    if (!packet || packet->station != station)
        return std::nullopt;
    for (const auto& r : packet->records) {
        if (const auto* a = std::get_if<protocol::AnalogIoRecord>(&r); a && a->kind == kind && a->pointId == point)
            return a->value;
    }
    return std::nullopt;
}

class NexloPlant : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        g_plant = new Plant;
        Plant* p = g_plant;
        if (!p->plant.skipped().empty()) {
            p->skipped = p->plant.skipped();
            return;
        }
        ASSERT_EQ(p->plant.failed(), "");
        const fs::path rdb = p->plant.database();

        // Nexlo: the addresses of the same Zalto.txt, the point database, the simulator host.
        p->addresses.update([](ControllerAddresses& a) {
            a.controllerAddress = a.communicationAddress = a.peerAddress = "127.0.0.1";
            a.broadcastAddress = "127.255.255.255";
        });
        ASSERT_EQ(ReadPointDatabase(rdb, p->points, p->stations, p->addresses, p->log), ReadPointDatabaseStatus::Read);
        ASSERT_EQ(p->stations.g_nProcessStations, 2);
        p->host = std::make_unique<testing::FakeSimulatorHost>(1, kAnalog, kDigital);
        ASSERT_EQ(p->memory.open(1), SimulatorMemory::OpenStatus::Opened);
        relate(p->table, 'a', 4, 'A', 1, "SIM_AI4");
        relate(p->table, 'a', 1, 'A', 3, "SIM_AI1");
        relate(p->table, 'd', 53, 'D', 1, "SIM_DI53");
        relate(p->table, 'A', 42, 'A', 2, "SIM_AO42");
        relate(p->table, 'A', 42, 'D', 2, "SIM_AO42_ON");
        relate(p->table, 'D', 63, 'D', 3, "SIM_DO63");

        Plant* plant = p;
        p->ring = std::make_unique<CommMessageRing>(p->settings.dynamicRefresh);
        p->ring->setTarget([plant](int slot) {
            std::lock_guard l(plant->postedMutex);
            plant->posted.push_back(plant->ring->slotText(slot));
        });
        p->settings.periodMs = 100;
        p->exchange = std::make_unique<ValueExchange>(p->settings, *p->ring, p->addresses, p->log);
        const auto stationNumbers = [plant] { return plant->stations.g_stationNumbers; };
        p->monitor = std::make_unique<StationMonitor>(p->addresses, *p->ring, p->log, stationNumbers);
        p->commands = std::make_unique<InstructorCommands>(
            *p->ring, p->addresses,
            CommandSources{stationNumbers, [] { return true; }, &p->monitor->states(), &p->monitor->words()});
        // Reply connections that end no line are closed after 3 s.
        ReplyPortLimits replyLimits;
        replyLimits.idle = std::chrono::seconds(3);
        p->replies = std::make_unique<ReplyListener>(*p->ring, p->addresses, replyLimits);
        ASSERT_TRUE(p->exchange->OpenSockets());
        ASSERT_TRUE(p->monitor->Start());
        ASSERT_TRUE(p->replies->Start());
        ASSERT_TRUE(p->exchange->OnStartExchange(ExchangeSources{
            plant->table, plant->points, plant->stations,
            [plant] {
                plant->memory.refreshCounts();
                return plant->memory.tables();
            },
            SimulatorValues{plant->memory.area(SimulatorMemory::AnalogValues),
                            plant->memory.area(SimulatorMemory::DigitalValues)},
            plant->plant.root(), {}, {}}));
        EXPECT_EQ(p->exchange->lastCheck().errors, 0);
    }

    static void TearDownTestSuite()
    {
        Plant* p = g_plant;
        g_plant = nullptr;
        if (!p)
            return;
        if (p->exchange)
            p->exchange->OnStopExchange();
        p->commands.reset();
        p->replies.reset();
        p->monitor.reset();
        p->exchange.reset();
        if (p->ring)
            p->ring->clearTarget();
        p->memory.close();
        p->host.reset();
        delete p;
    }

    void SetUp() override
    {
        ASSERT_NE(g_plant, nullptr);
        if (!g_plant->skipped.empty())
            GTEST_SKIP() << g_plant->skipped;
        ASSERT_TRUE(g_plant->exchange && g_plant->exchange->running());
    }
};

void ValuesReachTheControllersAndComeBack(Plant& p)
{
    UdpSocket io = UdpSocket::bind(protocol::kIoValuePort, 0, true);
    p.setAnalog(1, 33.0);
    p.setDigital(1, 1);
    // Station 2's IO value datagram shows its AI 4 at the simulator's value.
    bool aiSeen = false;
    EXPECT_TRUE(eventually([&] {
        while (auto d = io.receive(65536, 50ms))
            aiSeen = aiSeen || ioValue(d->data, 2, protocol::IoRecordKind::AI, 4) == 33.0;
        return aiSeen;
    }));
    // AO 42 (= AI 4 through the diagram) comes back into analog 2 and as "on" into digital 2; DO 63
    // (= DI 53) into digital 3.
    EXPECT_TRUE(eventually([&] { return p.analog(2) == 33.0 && p.digital(2) == 1 && p.digital(3) == 1; }))
        << p.analog(2) << " " << int(p.digital(2)) << " " << int(p.digital(3));
    p.setAnalog(1, 0.05);
    p.setDigital(1, 0);
    EXPECT_TRUE(eventually([&] { return p.analog(2) == 0.05f && p.digital(2) == 0 && p.digital(3) == 0; }))
        << p.analog(2) << " " << int(p.digital(2)) << " " << int(p.digital(3));
}

// In exception report a change within the dead band does not reach the controller; one beyond it
// does.
void TheDeadBandHoldsBackSmallChanges(Plant& p)
{
    p.settings.OnCommand(ExchangeSettings::ExceptionReport);
    p.settings.OnCommand(ExchangeSettings::DeadBand01);
    p.setAnalog(1, 20.0);
    EXPECT_TRUE(eventually([&] { return p.analog(2) == 20.0; }));
    p.setAnalog(1, 20.05);
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(p.analog(2), 20.0);
    p.setAnalog(1, 20.5);
    EXPECT_TRUE(eventually([&] { return p.analog(2) == 20.5; })) << p.analog(2);
    p.settings.OnCommand(ExchangeSettings::SendAll);
}

// Freeze with every station running, then run with every station frozen: the lines, DRV to the
// online stations, and the controllers' status datagrams follow.
void ModalDriverFreezesAndRunsTheControllers(Plant& p)
{
    const auto online = [&] {
        return p.monitor->states().published(1).online && p.monitor->states().published(2).online;
    };
    const auto running = [&](bool run) {
        return (p.monitor->words().runState(1) > 0) == run && (p.monitor->words().runState(2) > 0) == run;
    };
    ASSERT_TRUE(eventually(online));
    ASSERT_TRUE(eventually([&] { return running(true); }));
    p.commands->OnRegisteredMessage(InstructorCommands::kModalDriver, 0, 0);
    EXPECT_TRUE(eventually([&] { return running(false); }));
    EXPECT_TRUE(p.hasLine("收到Hoza发送过来的冻结指令."));
    p.commands->OnRegisteredMessage(InstructorCommands::kModalDriver, 1, 0);
    EXPECT_TRUE(eventually([&] { return running(true); }));
    EXPECT_TRUE(p.hasLine("收到Hoza发送过来的运行指令."));
}

// The controllers answer an initial-condition save with reply lines on the listener's port.
void ReplyLinesOfTheControllersReachTheMessageList(Plant& p)
{
    ASSERT_TRUE(eventually([&] {
        return p.monitor->states().published(1).online && p.monitor->states().published(2).online;
    }));
    p.commands->OnRegisteredMessage(InstructorCommands::kInitReadWrite, 1, 1);
    EXPECT_TRUE(p.hasLine("收到Hoza发送过来的存1组初始条件指令."));
    EXPECT_TRUE(eventually([&] {
        return p.hasLine("DPU1站开始保存初始条件数据") && p.hasLine("DPU2站开始保存初始条件数据");
    }));
}

// Idle connections beyond the bound of the reply port: a thread for each of its 16 places and none
// for the others, which are refused with a line (8 as they come, 16 when their wait for a place is
// over); the controllers' reply to an initial-condition save is still shown, and the holders that
// got a place are closed after the idle time.
void IdleHoldersBeyondTheBoundKeepNoReplyOut(Plant& p)
{
    const std::size_t threadsBefore = testing::threadCount();
    const std::size_t savedBefore = p.linesWith("站开始保存初始条件数据");
    std::vector<TcpStream> holders = testing::holdPort(p.replies->port(), 40);
    ASSERT_TRUE(eventually([&] { return p.linesWith("拒绝了来自127.0.0.1:") >= 24; }))
        << p.linesWith("拒绝了来自127.0.0.1:") << " refusals";
    // A thread for each place, none for the others (and a little room for the test's own).
    EXPECT_LE(testing::threadCount(), threadsBefore + 16 + 2);

    p.commands->OnRegisteredMessage(InstructorCommands::kInitReadWrite, 1, 2);
    EXPECT_TRUE(eventually([&] { return p.linesWith("站开始保存初始条件数据") >= savedBefore + 2; }))
        << "both controllers' replies are shown";
    EXPECT_EQ(testing::closedByThePort(holders, 20s), holders.size());
    EXPECT_EQ(p.linesWith("的回复连接(3秒未收到一行)"), 16u);
}

// DSN goes to the controller manager's port as "DLF" for station 51 with 1 and the snapshot.
void DsnReachesTheManagerPort(Plant& p)
{
    std::optional<TcpListener> manager;
    ASSERT_TRUE(eventually([&] {
        try {
            manager = TcpListener::listen(protocol::kManagerPort, kLoopback);
        } catch (const NetError&) {
        }
        return manager.has_value();
    }, 10s)) << "port 6351 stays taken";
    ASSERT_TRUE(manager.has_value());
    p.commands->OnLinkRequest("DSN", 6, 0);
    auto connection = manager->accept(5000ms);
    ASSERT_TRUE(connection);
    const auto bytes = connection->receiveExact(19, 2000ms);
    const Bytes expected = {19, 0, 0, 0, 'D', 'L', 'F', 51, 0, 0, 0, 1, 0, 0, 0, 6, 0, 0, 0};
    EXPECT_EQ(bytes, std::optional<Bytes>(expected));
}

// One start of the controllers for all parts.
TEST_F(NexloPlant, ExchangeCommandsAndStatesAgainstTheControllers)
{
    {
        SCOPED_TRACE("ValuesReachTheControllersAndComeBack");
        ValuesReachTheControllersAndComeBack(*g_plant);
    }
    {
        SCOPED_TRACE("TheDeadBandHoldsBackSmallChanges");
        TheDeadBandHoldsBackSmallChanges(*g_plant);
    }
    {
        SCOPED_TRACE("ModalDriverFreezesAndRunsTheControllers");
        ModalDriverFreezesAndRunsTheControllers(*g_plant);
    }
    {
        SCOPED_TRACE("ReplyLinesOfTheControllersReachTheMessageList");
        ReplyLinesOfTheControllersReachTheMessageList(*g_plant);
    }
    {
        SCOPED_TRACE("IdleHoldersBeyondTheBoundKeepNoReplyOut");
        IdleHoldersBeyondTheBoundKeepNoReplyOut(*g_plant);
    }
    {
        SCOPED_TRACE("DsnReachesTheManagerPort");
        DsnReachesTheManagerPort(*g_plant);
    }
}

} // namespace
} // namespace dcs::simulator
