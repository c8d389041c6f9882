// Nexlo's close while the exchange runs against the sample plant's controller processes: the
// frame's session with its real ports, values travelling both ways, the own station monitoring and
// the reply listener running; after the close no thread of it runs, and everything it had is freed
// after that (the sanitizers see any thread still reading).
#include "platform/process/testing/scoped_environment.h"
#include "platform/shm/shared_cell.h"
#include "simulator/frame/nexlo_session.h"
#include "simulator/plant_tests/testing/sample_plant.h"
#include "simulator/testing/fake_simulator_host.h"
#include "simulator/testing/recording_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace dcs::simulator {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::eventually;
using testing::tagOf;

std::size_t threadCount()
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

TEST(NexloClose, CloseWhileTheExchangeRunsLeavesNoThreadBehind)
{
    testing::SamplePlant plant;
    if (!plant.skipped().empty())
        GTEST_SKIP() << plant.skipped();
    ASSERT_EQ(plant.failed(), "");
    // Given back once the program below is gone.
    const processtest::ScopedEnvironment registry("DCS_REGISTRY", (plant.root() / "registry.reg").string());
    const processtest::ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", plant.root().string());
    testing::FakeSimulatorHost host(1, {std::nullopt, "SIM_AI4", "SIM_AO42"}, {std::nullopt, "SIM_DI53", "SIM_DO63"});

    const std::size_t threadsBefore = threadCount();
    testing::RecordingLog log;
    StartupHooks hooks;
    hooks.addressSource = [] { return std::vector<std::uint32_t>{kLoopback}; };
    auto app = std::make_unique<CNexloApp>(plant.root(), log, hooks);
    ASSERT_TRUE(app->InitInstance("1"));
    EXPECT_EQ(app->databasePath(), plant.database());
    auto session = std::make_unique<NexloSession>(*app, log, SessionHooks{});
    session->ring().setTarget([](int) {});
    ASSERT_TRUE(session->StartStatusListener());
    ASSERT_TRUE(session->OpenSockets());
    ASSERT_TRUE(session->NewDocument());

    CNexloDoc& doc = session->doc();
    RelationList& relations = session->editing().relations();
    session->SetEditState(EditState::New);
    ASSERT_TRUE(relations.LinkPoint(tagOf(doc.m_listAI, 4), 4, 'a', 'l'));
    ASSERT_TRUE(relations.LinkPoint("SIM_AI4", 1, 'A', 's'));
    ASSERT_TRUE(relations.LinkPoint(tagOf(doc.m_listAO, 42), 42, 'A', 'l'));
    ASSERT_TRUE(relations.LinkPoint("SIM_AO42", 2, 'A', 's'));
    ASSERT_TRUE(relations.LinkPoint(tagOf(doc.m_listDI, 53), 53, 'd', 'l'));
    ASSERT_TRUE(relations.LinkPoint("SIM_DI53", 1, 'D', 's'));
    ASSERT_TRUE(relations.LinkPoint(tagOf(doc.m_listDO, 63), 63, 'D', 'l'));
    ASSERT_TRUE(relations.LinkPoint("SIM_DO63", 2, 'D', 's'));
    session->settings().periodMs = 100;
    ASSERT_TRUE(session->StartExchange());
    EXPECT_EQ(session->exchange().lastCheck().errors, 0);
    session->OnStateTimer(); // the own station monitoring

    // Values travel: AI 4 → AO 42 through station 2's diagram, DI 53 → DO 63.
    auto analog = app->simulator().area(SimulatorMemory::AnalogValues);
    auto digital = app->simulator().area(SimulatorMemory::DigitalValues);
    const double sent = 12.5;
    storeSharedCell(analog, 1, sent);
    storeSharedCell<std::uint8_t>(digital, 1, 1);
    EXPECT_TRUE(eventually([&] {
        return loadSharedCell<double>(analog, 2) == sent && loadSharedCell<std::uint8_t>(digital, 2) == 1;
    }));
    EXPECT_TRUE(eventually([&] { return session->monitor().states().published(2).online == 1; }));
    EXPECT_GT(threadCount(), threadsBefore + 4);

    bool stuck = false;
    session->Close([&stuck] { stuck = true; });
    EXPECT_FALSE(stuck) << "the receive thread ended within 3000 ms";
    EXPECT_FALSE(session->exchangeRunning());
    EXPECT_EQ(threadCount(), threadsBefore) << "every thread joined";
    // The ports are free again.
    EXPECT_NO_THROW(UdpSocket::bind(6401));
    EXPECT_NO_THROW(UdpSocket::bind(3333));
    EXPECT_NO_THROW(TcpListener::listen(7906, kLoopback));
    // What the threads read goes now: the document, the link tables, the simulator's areas.
    session.reset();
    app->ExitInstance();
    app.reset();
}

} // namespace
} // namespace dcs::simulator
