// The upload command against the sample plant's controller process of station 1: the integrator's
// coefficient, which its face shows, is changed online (the frame another editor sends after the block dialog's OK), the
// controller keeps the new value in its copy of the run file, and Dovo's upload brings that value
// into its diagram and onto the view; Cancel changes nothing.
#include "controller/testing/process_fixture.h"
#include "diagram/blocks/logic/integ.h"
#include "diagram/blocks/common/analog_block.h"
#include "diagram/ui/dovo_view.h"
#include "dovo_fixture.h"
#include "platform/file/file.h"
#include "platform/log/box/message_box_log.h"
#include "platform/process/process.h"
#include "sample_plant.h"
#include "sample_plant/diagrams/sample_diagrams.h"

#include <QTest>

#include <cstdlib>
#include <thread>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::dovotest;
using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;

CInteg* FindIntegrator(CDovoDoc& doc)
{
    for (const auto& o : doc.Objects())
        if (auto* k = dynamic_cast<CInteg*>(o.get()))
            return k;
    return nullptr;
}

struct UploadFromController : DovoFixture {
    MessageBoxLog boxes;
    ModalScript script;
    PlantController controller{"upload"};
};

TEST_F(UploadFromController, OnlineChangeComesIntoTheViewAndCancelChangesNothing)
{
    const fs::path bin = std::getenv("DCS_BIN");
    if (!fs::exists(bin / "test") || !fs::exists(bin / "stationdb_builder"))
        GTEST_SKIP() << "the controller process and the station database builder are not built";
    project.writePoints(SamplePoints());
    ASSERT_EQ(ChildProcess::start((bin / "stationdb_builder").string(), {project.home().string()}).wait(30s), 0);
    fs::create_directories(project.home() / "HisData" / "Dovo");
    ASSERT_TRUE(sample::WriteSampleDiagrams(project.home()));
    controller.start(bin, project.home(), 1);
    ASSERT_TRUE(fixture::connectCommandPort(1, 10000ms)) << "the controller of station 1 takes commands";

    // Dovo on station 1, showing the integrator's page.
    ASSERT_TRUE(start(1, &boxes));
    CDovoView& view = *frame().View();
    CInteg* shown = FindIntegrator(doc());
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->m_k, 1.0);
    ASSERT_EQ(view.m_currentPage, shown->m_page);
    const QImage before = view.grab().toImage();

    // Another editor changes the coefficient online: its dialog's OK sends the block's "MSF" frame to
    // the controller, which writes the value into its copy of the run file.
    CDovoDoc other;
    other.OpenFile(project.fbd() / "dovo_1.fbd");
    CInteg* changed = FindIntegrator(other);
    ASSERT_TRUE(changed);
    changed->m_k = 2.5;
    auto command = fixture::connectCommandPort(1, 3000ms);
    ASSERT_TRUE(command && command->sendAll(BuildOnlineChangeFrame(*changed, 1)));
    command.reset();
    const fs::path compiled = project.fbd() / "ps_1.fbd", running = project.fbd() / "n_ps_1.fbd";
    bool written = false;
    for (int i = 0; i < 600 && !written; ++i) {
        std::this_thread::sleep_for(50ms);
        written = fs::exists(running) && readFile(running) != readFile(compiled);
    }
    ASSERT_TRUE(written) << "the controller's copy holds the change";

    // Cancel: nothing changes.
    script.answer(QMessageBox::Cancel);
    frame().Action(32937)->trigger();
    ASSERT_TRUE(script.done());
    EXPECT_EQ(script.texts[0], "请问是否真需要上传下位正在运行的文件？");
    EXPECT_EQ(script.captions[0], "DOVO图组态");
    EXPECT_EQ(script.icons[0], QMessageBox::Question);
    EXPECT_EQ(script.buttons[0], QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(shown->m_k, 1.0);
    EXPECT_EQ(doc().m_changed, 0);
    EXPECT_EQ(view.grab().toImage(), before);

    // Yes: the running value comes into the diagram and the view; the diagram is marked modified.
    script.answer(QMessageBox::Yes);
    frame().Action(32937)->trigger();
    ASSERT_TRUE(script.done());
    EXPECT_EQ(script.texts.size(), 2u) << "no further message";
    EXPECT_EQ(shown->m_k, 2.5);
    EXPECT_EQ(doc().m_changed, 1);
    EXPECT_NE(view.grab().toImage(), before) << "the view shows the uploaded coefficient";
    frame().UpdateCommandUI();
    EXPECT_TRUE(frame().Action(57603)->isEnabled()) << "the uploaded values can be saved";
}

} // namespace
