// Closing the main frame: the save prompt and its answers, the station lock released only when the
// frame closes, a failed save keeping the program open, a read-only instance leaving the lock file
// alone.
#include "diagram/ui/dovo_view.h"
#include "dovo_fixture.h"
#include "platform/file/file.h"
#include "platform/log/box/message_box_log.h"

#include <QTest>

#include <csignal>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::dovotest;

namespace {

class CloseTest : public DovoFixture {
protected:
    // Started on station 3 with a change made; questions in real message boxes.
    void startChanged()
    {
        ASSERT_TRUE(start(3, &boxes));
        doc().SetChanged(1);
        ASSERT_EQ(project.lockWords()[2], 1);
    }
    std::filesystem::path diagram() const { return project.fbd() / "dovo_3.fbd"; }

    MessageBoxLog boxes;
    ModalScript script;
};

TEST_F(CloseTest, CancelKeepsTheProgramAndItsLock)
{
    startChanged();
    script.answer(QMessageBox::Cancel);
    EXPECT_FALSE(frame().close());
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(project.lockWords()[2], 1);
    EXPECT_EQ(doc().m_changed, 1);
    ASSERT_EQ(script.texts.size(), 1u);
    EXPECT_EQ(script.texts[0], "是否将改动保存到文件dovo_3.qv？");
    EXPECT_EQ(script.captions[0], "DOVO图组态");
    EXPECT_EQ(script.icons[0], QMessageBox::Question);
    EXPECT_EQ(script.buttons[0], QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

TEST_F(CloseTest, NoClosesWithoutSavingAndReleasesTheLock)
{
    startChanged();
    script.answer(QMessageBox::No);
    EXPECT_TRUE(frame().close());
    EXPECT_EQ(project.lockWords()[2], 0);
    EXPECT_FALSE(std::filesystem::exists(diagram()));
}

TEST_F(CloseTest, YesSavesThenReleases)
{
    startChanged();
    script.answer(QMessageBox::Yes);
    EXPECT_TRUE(frame().close());
    EXPECT_TRUE(std::filesystem::exists(diagram()));
    EXPECT_EQ(project.lockWords()[2], 0);
}

TEST_F(CloseTest, AFailedSaveAbortsTheClose)
{
    startChanged();
    std::filesystem::create_directory(diagram()); // the diagram file cannot be written
    script.answer(QMessageBox::Yes).answer(QMessageBox::Ok);
    EXPECT_FALSE(frame().close());
    ASSERT_EQ(script.texts.size(), 2u);
    EXPECT_EQ(script.texts[1], "错误: 不能打开文件！");
    EXPECT_EQ(script.icons[1], QMessageBox::Critical);
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(doc().m_changed, 1) << "the changes are still there";
    EXPECT_EQ(project.lockWords()[2], 1) << "and still under the lock";

    // Once the file can be written, the same close goes through.
    std::filesystem::remove(diagram());
    script.answer(QMessageBox::Yes);
    EXPECT_TRUE(frame().close());
    EXPECT_EQ(project.lockWords()[2], 0);
}

TEST_F(CloseTest, UnchangedCloseAsksNothing)
{
    ASSERT_TRUE(start(3, &log));
    EXPECT_TRUE(frame().close());
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(project.lockWords()[2], 0);
}

TEST_F(CloseTest, ReadOnlyInstanceNeverTouchesTheLockFile)
{
    project.writeDiagram(3);
    project.setLockWord(3, 1);
    log.answers = {Answer::Yes};
    ASSERT_TRUE(start(3, &log));
    ASSERT_EQ(g_readOnly, 1);
    const auto before = std::filesystem::last_write_time(project.lockFile());
    EXPECT_TRUE(frame().close());
    EXPECT_EQ(project.lockWords()[2], 1);
    EXPECT_EQ(std::filesystem::last_write_time(project.lockFile()), before);
}

// A read-only instance shows a station that another instance configures: a changed flag it carries is
// never written over that instance's file, neither by the save command nor at the close.
TEST_F(CloseTest, ReadOnlyChangesAreNeitherSavedNorAskedFor)
{
    project.writeDiagram(3, "the other instance's");
    project.setLockWord(3, 1);
    log.answers = {Answer::Yes};
    ASSERT_TRUE(start(3, &log));
    ASSERT_EQ(g_readOnly, 1);
    const Bytes before = readFile(diagram());
    doc().SetChanged(1); // as a change from a time before the read-only view would leave it
    frame().UpdateCommandUI();
    EXPECT_FALSE(frame().Action(57603)->isEnabled());
    frame().Action(57603)->trigger();
    const std::size_t asked = log.asked.size();
    EXPECT_TRUE(frame().close());
    EXPECT_EQ(log.asked.size(), asked) << "no save prompt";
    EXPECT_EQ(readFile(diagram()), before);
}

// A stop request of the system (a logout, a shutdown, a supervising script): the close path without
// questions; the changes are not saved over the file, a line on standard error says they were
// discarded, and the lock is released.
TEST_F(CloseTest, AStopRequestDiscardsTheChangesAndReleasesTheLock)
{
    project.writeDiagram(3, "saved");
    ASSERT_TRUE(start(3, &log));
    const Bytes saved = readFile(diagram());
    doc().SetTitleBlockText(1, 0, "not saved");
    doc().SetChanged(1);
    ::testing::internal::CaptureStderr();
    frame().OnOrderlyStop(SIGTERM);
    const std::string line = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(log.asked.empty());
    EXPECT_TRUE(log.shown.empty());
    EXPECT_FALSE(frame().isVisible());
    EXPECT_EQ(project.lockWords()[2], 0);
    EXPECT_EQ(readFile(diagram()), saved);
    EXPECT_NE(line.find("unsaved changes of station 3 were discarded"), std::string::npos) << line;
}

TEST_F(CloseTest, ExitCommandGoesThroughTheCloseHandler)
{
    startChanged();
    script.answer(QMessageBox::Cancel);
    frame().Action(57665)->trigger();
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(frame().isVisible());
    doc().SetChanged(0);
}

} // namespace
