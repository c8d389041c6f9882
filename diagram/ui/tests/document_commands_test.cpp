// The document's commands in the frame: saving (and the network input registries renewed after
// it), rereading the station's file, saving for another station, and the registries built from
// every station's diagram at the start.
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/model/diagram_classes.h"
#include "diagram/ui/station_select_dlg.h"
#include "dovo_fixture.h"
#include "platform/file/file.h"
#include "platform/log/box/message_box_log.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::dovotest;

namespace {

// A station-to-station analog input block on page 1 of the document.
void addNetInput(CDovoDoc& doc, int sequence)
{
    RegisterBlockClasses();
    auto block = CreateObjectOfClass("CIoNetAi", CRect{100, -100, 180, -120});
    ASSERT_TRUE(block);
    block->rectCount = sequence;
    block->m_blockNumber = sequence;
    doc.AddObject(block);
}

class CommandsTest : public DovoFixture {
protected:
    void chooseInDialog(int station)
    {
        chooseStationInDialog(script, station, [](CStationSelectDlg& dlg) {
            EXPECT_TRUE(dlg.stationList()->selectedItems().isEmpty()) << "no preset";
        });
    }
    ModalScript script;
};

TEST_F(CommandsTest, SaveWritesTheFileAndRenewsTheRegistries)
{
    {
        // Station 7's saved diagram holds a station input: known from the start.
        CDovoDoc other;
        other.m_station = 7;
        addNetInput(other, 4);
        other.SaveFile(project.fbd() / "dovo_7.fbd");
    }
    ASSERT_TRUE(start(3));
    ASSERT_EQ(g_networkRegistries.ai.size(), 1u);
    EXPECT_EQ(g_networkRegistries.ai[0]->OwnStation(), 7);

    addNetInput(doc(), 5);
    frame().UpdateCommandUI();
    ASSERT_TRUE(frame().Action(57603)->isEnabled());
    frame().Action(57603)->trigger();
    EXPECT_EQ(doc().m_changed, 0);
    EXPECT_TRUE(std::filesystem::exists(project.fbd() / "dovo_3.fbd"));
    ASSERT_EQ(g_networkRegistries.ai.size(), 2u) << "station 3's input joins after the save";
    EXPECT_EQ(g_networkRegistries.ai[1]->OwnStation(), 3);
    frame().UpdateCommandUI();
    EXPECT_FALSE(frame().Action(57603)->isEnabled());
}

TEST_F(CommandsTest, ReopenReadsTheFileAgain)
{
    project.writeDiagram(3, "saved");
    ASSERT_TRUE(start(3));
    doc().SetTitleBlockText(1, 0, "edited");
    doc().SetChanged(1);
    frame().Action(57601)->trigger();
    EXPECT_EQ(doc().TitleBlockText(1, 0), "saved");
    EXPECT_EQ(doc().m_changed, 1) << "the changed flag keeps its value";
    EXPECT_EQ(frame().Action(57601)->shortcut().toString(), "Ctrl+O");
}

TEST_F(CommandsTest, SaveForAnotherStation)
{
    project.writeDiagram(7, "old seven");
    ASSERT_TRUE(start(3));
    doc().SetTitleBlockText(1, 0, "from three");
    doc().SetChanged(1);

    // OK without a station chosen writes nothing.
    chooseInDialog(0);
    frame().Action(32946)->trigger();
    EXPECT_FALSE(std::filesystem::exists(project.fbd() / "dovo_0.fbd"));

    // An existing file: only Yes overwrites.
    chooseInDialog(7);
    log.answers = {Answer::No};
    frame().Action(32946)->trigger();
    EXPECT_EQ(log.asked.back().text, "已经存在文件dovo_7.qv，是否将其覆盖？");
    EXPECT_EQ(log.askedButtons.back(), Buttons::YesNoCancel);
    chooseInDialog(7);
    log.answers = {Answer::Yes};
    frame().Action(32946)->trigger();
    EXPECT_TRUE(script.done());

    CDovoDoc written;
    written.OpenFile(project.fbd() / "dovo_7.fbd");
    EXPECT_EQ(written.m_station, 7) << "the file stores the target station";
    EXPECT_EQ(written.TitleBlockText(1, 0), "from three");
    EXPECT_EQ(doc().m_station, 3);
    EXPECT_EQ(doc().m_changed, 1);
    EXPECT_EQ(project.lockWords()[6], 0) << "no lock changes";
    doc().SetChanged(0);
}

// The same through the real message boxes: a missing folder is told and nothing is written; an
// existing target is kept unless the answer is Yes; a target that cannot be created is told.
TEST_F(CommandsTest, SaveForAnotherStationThroughTheMessageBoxes)
{
    MessageBoxLog boxes;
    project.writeDiagram(7, "old seven");
    const auto target = project.fbd() / "dovo_7.fbd";
    const Bytes old = readFile(target);
    ASSERT_TRUE(start(3, &boxes));
    doc().SetTitleBlockText(1, 0, "from three");
    doc().SetChanged(1);
    auto saveFor = [&](int station, std::optional<QMessageBox::StandardButton> answer) {
        chooseInDialog(station);
        if (answer)
            script.answer(*answer);
        frame().Action(32946)->trigger();
        EXPECT_TRUE(script.done());
    };

    for (const auto button : {QMessageBox::No, QMessageBox::Cancel}) {
        saveFor(7, button);
        EXPECT_EQ(script.texts.back(), "已经存在文件dovo_7.qv，是否将其覆盖？");
        EXPECT_EQ(script.captions.back(), "DOVO图组态");
        EXPECT_EQ(script.icons.back(), QMessageBox::Question);
        EXPECT_EQ(script.buttons.back(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(readFile(target), old) << "kept";
    }
    saveFor(7, QMessageBox::Yes);
    EXPECT_NE(readFile(target), old);

    // A target that cannot be created (a folder stands in its place): told, nothing asked.
    std::filesystem::create_directory(project.fbd() / "dovo_1.fbd");
    saveFor(1, QMessageBox::Ok);
    EXPECT_EQ(script.texts.back(), "错误: 不能打开文件！");
    EXPECT_EQ(script.icons.back(), QMessageBox::Critical);
    EXPECT_TRUE(std::filesystem::is_directory(project.fbd() / "dovo_1.fbd"));

    // "\Project\Fbd" gone: the folder message, and nothing written anywhere.
    const auto moved = project.home() / "Fbd.moved";
    std::filesystem::rename(project.fbd(), moved);
    saveFor(7, QMessageBox::Ok);
    EXPECT_EQ(script.texts.back(), "路径错误，请设置工作路径!");
    EXPECT_FALSE(std::filesystem::exists(project.fbd()));
    std::filesystem::rename(moved, project.fbd());
    EXPECT_EQ(doc().m_station, 3);
    EXPECT_EQ(doc().m_changed, 1);
    doc().SetChanged(0);
}

TEST_F(CommandsTest, AFileStoringAnotherStationStaysTheStationItIsNamedFor)
{
    project.writeDiagram(9);
    std::filesystem::rename(project.fbd() / "dovo_9.fbd", project.fbd() / "dovo_3.fbd");
    project.setLockWord(9, 1); // another instance configures station 9
    ASSERT_TRUE(start(3));
    EXPECT_EQ(doc().m_station, 3);
    EXPECT_EQ(title(), "DOVO图组态系统—3号站");
    stop();
    EXPECT_EQ(project.lockWords()[2], 0);
    EXPECT_EQ(project.lockWords()[8], 1) << "the other instance's lock is not released";
}

} // namespace
