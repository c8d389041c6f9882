// The station lock between real Dovo processes: an instance configuring a station keeps its diagram
// file from every other instance (a read-only one on the same station, one saving "for another
// station"); a stop request releases the lock; the lock of an instance that was killed is
// recognised and the next start edits the station.
#include "diagram/ui/dovo_view.h"
#include "dovo_fixture.h"
#include "platform/file/file.h"
#include "platform/process/process.h"
#include "platform/process/stop_signals.h"
#include "platform/shm/testing/leftover_areas.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include <csignal>
#include <cstdlib>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::dovotest;
using namespace std::chrono_literals;

namespace {

std::string bin(const char* program) { return (std::filesystem::path(std::getenv("DCS_BIN")) / program).string(); }

// Another engineer's Dovo on the same project: a process in a desktop session of its own (runtime
// folder, name prefix, registry with the same user, its own launcher), offscreen.
class OtherEngineer {
public:
    explicit OtherEngineer(DovoProject& project, int station) : m_project(project)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "dcsoXXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        m_dir = pattern;
        std::filesystem::copy_file(std::getenv("DCS_REGISTRY"), m_dir / "registry.reg");
        m_env = {"XDG_RUNTIME_DIR=" + m_dir.string(), "DCS_SHM_PREFIX=" + m_areas.prefix(),
                 "DCS_REGISTRY=" + (m_dir / "registry.reg").string(), "QT_QPA_PLATFORM=offscreen"};
        m_launcher = ChildProcess::start(bin("Ignivo"), {}, m_env);
        start(station);
    }
    ~OtherEngineer()
    {
        if (m_dovo.running())
            m_dovo.signal(SIGKILL);
        m_dovo.wait(10000ms);
        m_launcher.terminate();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    // Starts Dovo on the station and waits until it holds the station's lock.
    void start(int station, std::vector<std::string> more = {})
    {
        std::vector<std::string> args{"--station", std::to_string(station)};
        args.insert(args.end(), more.begin(), more.end());
        // The launcher's window may take a moment: Dovo refuses to start before it.
        m_dovo = ChildProcess::start(bin("Dovo"), args, m_env);
        const auto word = [&] { return m_project.lockWords()[static_cast<std::size_t>(station - 1)]; };
        if (!ipctest::waitFor([&] { return word() == 1 || !m_dovo.running(); }, 20000ms) || word() != 1)
            throw std::runtime_error("the other engineer's Dovo did not take the station");
    }
    ChildProcess& dovo() { return m_dovo; }

private:
    DovoProject& m_project;
    // The areas of its session, which its programs ended by a signal leave.
    shmtest::LeftoverAreas m_areas{"o" + std::to_string(::getpid()) + "_"};
    std::filesystem::path m_dir;
    std::vector<std::string> m_env;
    ChildProcess m_launcher;
    ChildProcess m_dovo;
};

class TwoInstances : public DovoFixture {
protected:
    // Chooses a station in the station dialog of "另存为其它站(&C)".
    void chooseStation(int station) { chooseStationInDialog(script, station); }
    Bytes diagramBytes(int station) const
    {
        return readFile(project.fbd() / ("dovo_" + std::to_string(station) + ".fbd"));
    }
    ModalScript script;
};

// The other engineer configures station 1; this instance views station 1 read-only. Pasting,
// saving, saving "for another station" onto station 1 and closing leave station 1's file as it was.
TEST_F(TwoInstances, AReadOnlyInstanceNeverWritesTheStationItShows)
{
    project.writeDiagram(1, "the other engineer's");
    project.writeDiagram(3);
    OtherEngineer other(project, 1);
    const Bytes before = diagramBytes(1);

    log.answers = {Answer::Yes}; // view station 1 read-only
    ASSERT_TRUE(start(1));
    ASSERT_EQ(g_readOnly, 1);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));

    // A block of station 3 on the clipboard, as a copy in another window leaves it.
    {
        auto copied = std::make_shared<CQvRect>(CRect{100, -100, 130, -130});
        CDovoDoc scratch;
        scratch.AddObject(copied);
        frame().View()->Select(copied.get());
        frame().View()->OnCommand(57634);
        frame().View()->Select(nullptr);
    }
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied && copied->hasFormat(DiagramClipboardMime()));
    frame().UpdateCommandUI();
    QTest::keyClick(frame().View(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(frame().View(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(diagramBytes(1), before);
    EXPECT_TRUE(doc().Objects().empty()) << "nothing pasted";

    // "另存为其它站(&C)" onto its own station: refused with a message naming it, nothing asked.
    chooseStation(1);
    frame().Action(32946)->trigger();
    EXPECT_TRUE(script.done());
    ASSERT_FALSE(log.shown.empty());
    EXPECT_EQ(log.shown.back().text, "1号站正在进行组态，不能另存到该站！");
    EXPECT_EQ(log.asked.size(), 1u) << "no overwrite question";
    EXPECT_EQ(diagramBytes(1), before);

    EXPECT_TRUE(frame().close());
    EXPECT_EQ(diagramBytes(1), before);
    EXPECT_EQ(project.lockWords()[0], 1) << "the other engineer's lock stays";
}

// This instance configures station 3 and saves "for another station": station 1, which the other
// engineer configures, is refused; once that engineer has closed, the same command writes it.
TEST_F(TwoInstances, SavingForAStationAnotherInstanceConfiguresIsRefused)
{
    project.writeDiagram(1, "the other engineer's");
    OtherEngineer other(project, 1);
    const Bytes before = diagramBytes(1);

    ASSERT_TRUE(start(3));
    ASSERT_EQ(g_readOnly, 0);
    chooseStation(1);
    frame().Action(32946)->trigger();
    EXPECT_TRUE(script.done());
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, "1号站正在进行组态，不能另存到该站！");
    EXPECT_TRUE(log.asked.empty()) << "no overwrite question";
    EXPECT_EQ(diagramBytes(1), before);

    // The other engineer closes (a stop request: the lock is released).
    ASSERT_TRUE(other.dovo().signal(SIGTERM));
    EXPECT_EQ(other.dovo().wait(15000ms), 0);
    ASSERT_EQ(project.lockWords()[0], 0);
    chooseStation(1);
    log.answers = {Answer::Yes}; // overwrite dovo_1
    frame().Action(32946)->trigger();
    EXPECT_TRUE(script.done());
    EXPECT_NE(diagramBytes(1), before);
    EXPECT_EQ(log.asked.back().text, "已经存在文件dovo_1.qv，是否将其覆盖？");
}

// SIGTERM (SIGINT, SIGHUP) closes Dovo without questions and releases its lock; SIGKILL leaves the
// word behind, and the next start edits the station without asking.
TEST_F(TwoInstances, StopRequestReleasesAndAKilledInstancesLockIsRecognised)
{
    project.writeDiagram(1);
    // (A stop signal ignored as this test started stays ignored for Dovo, as under nohup.)
    for (const int signal : dcs::takenStopSignals()) {
        SCOPED_TRACE(signal);
        OtherEngineer other(project, 1);
        ASSERT_TRUE(other.dovo().signal(signal));
        EXPECT_EQ(other.dovo().wait(15000ms), 0);
        EXPECT_EQ(project.lockWords()[0], 0);
    }

    OtherEngineer killed(project, 1);
    ASSERT_TRUE(killed.dovo().signal(SIGKILL));
    killed.dovo().wait(10000ms);
    ASSERT_EQ(project.lockWords()[0], 1) << "left behind";

    // The next start neither asks nor opens read-only: it holds the station, writes its picture,
    // closes and releases the lock. (A question would stay open and the start would time out.)
    const auto picture = project.home() / "after.png";
    killed.start(1, {"--picture", picture.string()});
    EXPECT_EQ(killed.dovo().wait(20000ms), 0);
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_EQ(project.lockWords()[0], 0);
    EXPECT_EQ(readFile(project.lockFile()).size(), 200u);
}

} // namespace
