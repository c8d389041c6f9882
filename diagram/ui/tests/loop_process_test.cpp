// A small loop built by mouse on Dovo's real view: an analog input terminal, a PID block and an
// analog output terminal placed from their palette commands, the two lines drawn pin to pin, the
// diagram saved with the save command and compiled; the controller process of the station then
// runs the new run file and sends the PID's faceplate record on the IO value port.
#include "diagram/blocks/io/io_terminal.h"
#include "diagram/compiler/compiler.h"
#include "diagram/model/drawing_tools.h"
#include "diagram/model/qv_line.h"
#include "diagram/ui/dovo_view.h"
#include "dovo_fixture.h"
#include "platform/net/net.h"
#include "platform/process/process.h"
#include "protocol/io_value_datagram.h"

#include <QTest>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::dovotest;
using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;

// The sample project's point list: stations 1 and 2 with their points.
std::string SamplePoints()
{
    std::ifstream in(fs::path(std::getenv("DCS_TEST_DATA")) / ".." / ".." / "tools" / "sample_project" / "points.csv");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LoopByMouse : DovoFixture {
    void drag(QPoint from, QPoint to)
    {
        CDovoView& v = *frame().View();
        QTest::mousePress(&v, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(&v, QPoint((from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
        QTest::mouseMove(&v, to);
        QTest::mouseRelease(&v, Qt::LeftButton, Qt::NoModifier, to);
    }
    CQvObj* place(int command, QPoint at)
    {
        frame().View()->OnCommand(command);
        QTest::mouseClick(frame().View(), Qt::LeftButton, Qt::NoModifier, at);
        return doc().Objects().back().get();
    }
};

TEST_F(LoopByMouse, DrawnLoopCompilesAndRunsInTheController)
{
    const fs::path bin = std::getenv("DCS_BIN");
    if (!fs::exists(bin / "test") || !fs::exists(bin / "stationdb_builder"))
        GTEST_SKIP() << "the controller process and the station database builder are not built";
    project.writePoints(SamplePoints());
    g_currentShape = 0;
    ASSERT_TRUE(start(2));

    // AI terminal: click (101, 97) -> (70, -65)-(100, -95), output at (100, -80).
    // PID (60 x 100): click (301, 181) -> (240, -80)-(300, -180), input 1 at (240, -90), output 1
    // at (300, -110). AO terminal: click (501, 157) -> (470, -125)-(500, -155), input at (470, -140).
    CQvObj* ai = place(32884, QPoint(101, 97));
    CQvObj* pid = place(32839, QPoint(301, 181));
    CQvObj* ao = place(32885, QPoint(501, 157));
    ASSERT_EQ(pid->m_rect, (CRect{240, -80, 300, -180}));
    drag(QPoint(97, 80), QPoint(238, 90));
    drag(QPoint(297, 110), QPoint(468, 140));
    ASSERT_NE(pid->m_inputLines[0], 0) << "the PV line reaches the PID";
    ASSERT_NE(ao->m_inputLines[0], 0) << "the PID's output reaches the AO terminal";
    int lines = 0;
    for (const auto& o : doc().Objects())
        if (auto* l = dynamic_cast<CQvLine*>(o.get())) {
            ++lines;
            EXPECT_NE(l->m_fromBlock, 0);
            EXPECT_NE(l->m_toBlock, 0);
        }
    EXPECT_EQ(lines, 2);

    // The terminals' points (their dialogs come with the terminals' editing): AI 4 and AO 42 of
    // station 2.
    static_cast<CIoTerminal*>(ai)->m_point = {4, "HFE10CP001"};
    static_cast<CIoTerminal*>(ao)->m_point = {42, "HFE10AA101"};

    frame().UpdateCommandUI();
    ASSERT_TRUE(frame().Action(57603)->isEnabled());
    frame().Action(57603)->trigger();
    EXPECT_EQ(doc().m_changed, 0);
    ASSERT_TRUE(fs::exists(project.fbd() / "dovo_2.fbd"));

    CompileOptions options;
    options.programFolder = project.home();
    const CompileResult result = Compile(doc(), options, log);
    ASSERT_TRUE(result.ok) << (log.shown.empty() ? "" : log.shown.back().text);
    ASSERT_TRUE(fs::exists(project.fbd() / "ps_2.fbd"));

    // The controller of station 2 on the compiled run file.
    auto builder = ChildProcess::start((bin / "stationdb_builder").string(), {project.home().string()});
    ASSERT_EQ(builder.wait(30s), 0);
    UdpSocket socket = UdpSocket::bind(2666, 0, true);
    const std::string prefix = "loop" + std::to_string(::getpid()) + "_";
    ChildProcess controller = ChildProcess::start(
        (bin / "test").string(), {"2"}, {"DCS_HOME=" + project.home().string(), "DCS_SHM_PREFIX=" + prefix});
    bool seen = false;
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!seen && std::chrono::steady_clock::now() < end) {
        const auto d = socket.receive(65536, 200ms);
        if (!d)
            continue;
        const auto packet = protocol::decodeIoValuePacket(d->data);
        if (!packet || packet.value().station != 2)
            continue;
        for (const auto& record : packet.value().records)
            if (const auto* f = std::get_if<protocol::FaceplateIoRecord>(&record))
                seen = seen || (f->faceplateKind == protocol::FaceplateKind::PID && f->blockId == pid->rectCount);
    }
    EXPECT_TRUE(seen) << "the PID drawn by mouse runs in the controller";
    EXPECT_EQ(controller.terminate(3000ms), 0);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/dev/shm", ec))
        if (e.path().filename().string().rfind(prefix, 0) == 0)
            fs::remove(e.path(), ec);
}

} // namespace
