// The main frame's session without windows, in a temporary project with the simulator host's
// areas: the reload of the database (its question, the exchange stopped before the areas are
// mapped again, the marks of relations made since the last save kept), the locate commands, and
// the close, after which no thread of the session runs.
#include "simulator/frame/nexlo_session.h"
#include "simulator/frame/testing/nexlo_project.h"
#include "simulator/testing/recording_log.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace dcs::simulator {
namespace {

// The threads of this process.
std::size_t threadCount()
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

class NexloSessionTest : public ::testing::Test {
protected:
    NexloSessionTest() : app(project.home(), log, project.hooks())
    {
        EXPECT_TRUE(app.InitInstance("1"));
        threadsBefore = threadCount();
        SessionHooks hooks;
        hooks.updateAllViews = [this] {
            ++updates;
            session->editing().OnUpdate();
        };
        hooks.startStateTimer = [this] { timer = true; };
        hooks.stopStateTimer = [this] { timer = false; };
        hooks.showEditState = [this](EditState s, bool enabled) { shown.emplace_back(s, enabled); };
        SessionPorts ports;
        ports.exchange.receive = 0;
        ports.stations = {0, 0};
        ports.replies = 0;
        session = std::make_unique<NexloSession>(app, log, hooks, ports);
        session->ring().setTarget([](int) {});
        EXPECT_TRUE(session->StartStatusListener());
        EXPECT_TRUE(session->OpenSockets());
        EXPECT_TRUE(session->NewDocument());
    }

    // A relation built in the new state from a DCS point and a simulator point.
    void link(std::int32_t number, char kind, const std::string& tag, std::int32_t index, char type,
              const std::string& name)
    {
        ASSERT_TRUE(testing::linkPoints(session->editing(), number, kind, tag, index, type, name));
    }

    testing::NexloProject project;
    testing::RecordingLog log;
    CNexloApp app;
    std::size_t threadsBefore = 0;
    std::unique_ptr<NexloSession> session;
    int updates = 0;
    bool timer = false;
    std::vector<std::pair<EditState, bool>> shown;
};

TEST_F(NexloSessionTest, ReloadDuringTheExchangeStopsItFirstAndKeepsTheMarksOfUnsavedRelations)
{
    link(10, 'a', "FW_FLOW", 1, 'A', "FW_FLOW");
    link(50, 'A', "VALVE", 3, 'A', "VALVE_POS");
    session->SetEditState(EditState::Modify);
    ASSERT_TRUE(session->StartExchange());
    EXPECT_EQ(session->editing().state(), EditState::ReadOnly);
    EXPECT_EQ(shown.back(), std::make_pair(EditState::ReadOnly, false));

    log.setDefaultAnswer(Answer::Yes);
    updates = 0;
    EXPECT_TRUE(session->ReloadDatabase());
    EXPECT_FALSE(session->exchangeRunning()) << "the value timer no longer writes the areas mapped again";
    EXPECT_EQ(session->editing().state(), EditState::Modify) << "the edit state comes back with the stop";
    EXPECT_EQ(shown.back(), std::make_pair(EditState::Modify, true));
    EXPECT_EQ(log.texts().back(), NexloSession::kReloadQuestion);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(timer) << "the station monitoring runs again";
    EXPECT_TRUE(app.simulator().isOpen());
    EXPECT_EQ(session->doc().m_bReady, 1);

    // The table was never saved: the marks come from the relations made since.
    CNexloDoc& doc = session->doc();
    EXPECT_EQ(doc.findInput('a', 10)->bHasInput, 1);
    EXPECT_EQ(doc.findOutput('A', 50)->nOutputLinks, 1);
    EXPECT_EQ(doc.findOutput('A', 50)->bHasOutput, 1);
    EXPECT_EQ(doc.m_simAnalogOutputCount[1], 1);
    EXPECT_EQ(doc.m_simAnalogHasInput[3], 1);
    EXPECT_EQ(doc.m_listRelation.GetCount(), 2u);
}

TEST_F(NexloSessionTest, ReloadDeclinedReadsNothingAndRestartsTheMonitoring)
{
    link(10, 'a', "FW_FLOW", 1, 'A', "FW_FLOW");
    auto* before = session->doc().m_listAI.GetAt(0);
    log.setDefaultAnswer(Answer::No);
    updates = 0;
    EXPECT_FALSE(session->ReloadDatabase());
    EXPECT_EQ(session->doc().m_listAI.GetAt(0), before);
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(timer);
}

TEST_F(NexloSessionTest, LocateSelectsTheGroupsFirstAndLastRows)
{
    CNexloDoc& doc = session->doc();
    auto& dcs = session->editing().dcsPoints().headlessCursor();
    auto& sim = session->editing().simulatorPoints().headlessCursor();
    ASSERT_TRUE(session->Locate(32797)); // the last AI row
    EXPECT_EQ(dcs.selected, doc.m_lastRow[CNexloDoc::RowAI]);
    EXPECT_EQ(dcs.scrolled, Scroll::ToBottom);
    ASSERT_TRUE(session->Locate(32808)); // the first DO row
    EXPECT_EQ(dcs.selected, doc.m_firstRow[CNexloDoc::RowDO]);
    EXPECT_EQ(dcs.scrolled, Scroll::ToTop);
    ASSERT_TRUE(session->Locate(32812)); // the last digital simulator row
    EXPECT_EQ(sim.selected, 5);
    EXPECT_EQ(sim.scrolled, Scroll::ToBottom);
    doc.ResetRowPositions();
    EXPECT_FALSE(session->Locate(32796)) << "a group without rows";
    EXPECT_FALSE(session->Locate(32805));
}

TEST_F(NexloSessionTest, CloseWhileTheExchangeRunsEndsEveryThread)
{
    ASSERT_TRUE(session->StartExchange());
    session->OnStateTimer(); // the own monitoring starts: its socket and ageing threads
    EXPECT_GT(threadCount(), threadsBefore);
    bool stuck = false;
    session->Close([&stuck] { stuck = true; });
    EXPECT_TRUE(session->closed());
    EXPECT_FALSE(session->exchangeRunning());
    EXPECT_FALSE(stuck);
    EXPECT_EQ(session->replies().port(), 0) << "the listening socket is closed";
    EXPECT_EQ(session->monitor().controllerStatusPort(), 0);
    EXPECT_EQ(threadCount(), threadsBefore);
    EXPECT_FALSE(session->ring().PostCommMessage("late")) << "the list takes no more lines";
    EXPECT_FALSE(session->StartExchange());
}

} // namespace
} // namespace dcs::simulator
