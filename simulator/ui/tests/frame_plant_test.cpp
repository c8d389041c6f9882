// Nexlo's main frame against the sample plant's controller processes on loopback, with the
// simulator host stand-in `simhost` publishing the host's areas and posting its messages: the
// start shows its line in the message list and locks the edit state, the value column follows a
// value set in the stand-in, the stop gives the edit state back; "ModalDriver" (run) with every
// station frozen logs the run line and the controllers' status datagrams show them running.
#include "platform/process/process.h"
#include "platform/process/testing/scoped_environment.h"
#include "platform/shm/shm.h"
#include "simulator/frame/frame_commands.h"
#include "simulator/plant_tests/testing/sample_plant.h"
#include "simulator/testing/recording_log.h"
#include "simulator/ui/comm_info_dlg.h"
#include "simulator/ui/main_frame.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace dcs::simulator {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::tagOf;

class FramePlantTest : public ::testing::Test {
protected:
    std::vector<std::string> environment() const
    {
        std::vector<std::string> env = plant.environment();
        env.push_back("XDG_RUNTIME_DIR=" + plant.root().string());
        env.push_back("DCS_REGISTRY=" + (plant.root() / "registry.reg").string());
        return env;
    }
    // Runs `simhost` with `args` to its end; its exit status.
    int simhost(const std::vector<std::string>& args)
    {
        ChildProcess child = ChildProcess::start((fs::path(std::getenv("DCS_BIN")) / "simhost").string(), args,
                                                 environment());
        return child.wait(30s).value_or(-1);
    }
    QStringList messages()
    {
        QStringList lines;
        if (CCommInfoDlg* d = frame->commInfoDialog())
            for (int i = 0; i < d->list()->count(); ++i)
                lines << d->list()->item(i)->text();
        return lines;
    }
    bool waitForMessage(const QString& line) { return QTest::qWaitFor([&] { return messages().contains(line); }, 30000); }
    void trigger(int id)
    {
        frame->UpdateCommandUI();
        ASSERT_TRUE(frame->Action(id)->isEnabled()) << id;
        frame->Action(id)->trigger();
    }
    bool allStations(bool running)
    {
        for (const std::int32_t n : session->stationNumbers())
            if ((session->monitor().words().runState(n) > 0) != running)
                return false;
        return !session->stationNumbers().empty();
    }

    testing::SamplePlant plant;
    // The plant's registry and runtime folder, given back once the frame and the program are gone.
    std::optional<processtest::ScopedEnvironment> registry, runtimeFolder;
    testing::RecordingLog log;
    ChildProcess host;
    std::unique_ptr<CNexloApp> app;
    std::unique_ptr<NexloSession> session;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(FramePlantTest, ExchangeAndModalDriverThroughTheFrame)
{
    if (!plant.skipped().empty())
        GTEST_SKIP() << plant.skipped();
    ASSERT_EQ(plant.failed(), "");
    const fs::path bin = std::getenv("DCS_BIN");
    if (!fs::exists(bin / "simhost"))
        GTEST_SKIP() << "simhost is not built";
    registry.emplace("DCS_REGISTRY", (plant.root() / "registry.reg").string());
    runtimeFolder.emplace("XDG_RUNTIME_DIR", plant.root().string());

    const fs::path points = plant.root() / "points.txt";
    std::ofstream(points) << "A SIM_AI4\nA SIM_AO42\nD SIM_DI53\nD SIM_DO63\n";
    host = ChildProcess::start((bin / "simhost").string(), {"run", points.string()}, environment());
    ASSERT_TRUE(QTest::qWaitFor([] { return SharedMemory::exists("Global\\mcbsh1"); }, 30000));

    StartupHooks hooks;
    hooks.addressSource = [] { return std::vector<std::uint32_t>{kLoopback}; };
    app = std::make_unique<CNexloApp>(plant.root(), log, hooks);
    ASSERT_TRUE(app->InitInstance("1"));
    session = std::make_unique<NexloSession>(*app, log, SessionHooks{});
    frame = std::make_unique<CMainFrame>(*session);
    ASSERT_TRUE(frame->OnCreate());
    ASSERT_TRUE(session->OpenSockets());
    ASSERT_TRUE(session->NewDocument());
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));

    CNexloDoc& doc = session->doc();
    RelationList& relations = session->editing().relations();
    session->SetEditState(EditState::New);
    ASSERT_TRUE(relations.LinkPoint(tagOf(doc.m_listAI, 4), 4, 'a', 'l'));
    ASSERT_TRUE(relations.LinkPoint("SIM_AI4", 1, 'A', 's'));
    ASSERT_TRUE(relations.LinkPoint(tagOf(doc.m_listAO, 42), 42, 'A', 'l'));
    ASSERT_TRUE(relations.LinkPoint("SIM_AO42", 2, 'A', 's'));
    frame->editStateBox()->setCurrentIndex(1); // "修改"
    trigger(cmd::kStartExchange);
    ASSERT_TRUE(session->exchangeRunning());
    EXPECT_TRUE(waitForMessage("数据收发开始。"));
    EXPECT_EQ(frame->editStateBox()->currentText(), "只读");
    EXPECT_FALSE(frame->editStateBox()->isEnabled());

    // The value column follows the stand-in: AI 4 from the host, AO 42 back through station 2.
    ASSERT_EQ(simhost({"set", "A", "SIM_AI4", "12.5"}), 0);
    const auto value = [&relations](const std::string& sim) {
        for (int r = 0; r < relations.size(); ++r)
            if (relations.text(r, RelationList::SimName) == sim)
                return relations.text(r, RelationList::Value);
        return std::string();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return value("SIM_AI4") == "12.500"; }, 30000)) << value("SIM_AI4");
    EXPECT_TRUE(QTest::qWaitFor([&] { return value("SIM_AO42") == "12.500"; }, 30000)) << value("SIM_AO42");

    // Every station online and running; frozen by "ModalDriver" 0, run again by "ModalDriver" 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return allStations(true); }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->monitor().states().published(1).online == 1; }, 30000));
    ASSERT_EQ(simhost({"post", "ModalDriver", "0", "0"}), 0);
    EXPECT_TRUE(waitForMessage("收到Hoza发送过来的冻结指令.")) << messages().join("\n").toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return allStations(false); }, 30000)) << "the controllers report frozen";
    ASSERT_EQ(simhost({"post", "ModalDriver", "1", "0"}), 0);
    EXPECT_TRUE(waitForMessage("收到Hoza发送过来的运行指令."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return allStations(true); }, 30000)) << "the controllers report running";

    trigger(cmd::kStopExchange);
    EXPECT_FALSE(session->exchangeRunning());
    EXPECT_EQ(frame->editStateBox()->currentText(), "修改");
    EXPECT_TRUE(frame->editStateBox()->isEnabled());

    frame->closeWithoutQuestions();
    frame.reset();
    session.reset();
    host.terminate();
}

} // namespace
} // namespace dcs::simulator
