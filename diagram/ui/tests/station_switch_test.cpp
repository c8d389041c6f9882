// The station switch (站切换, Ctrl+N): the save prompt, the station choice, the lock moved only when
// the switch goes through, the diagram opened or the empty diagram shown.
#include "diagram/compiler/diagram_builder.h"
#include "diagram/ui/core/dovo_texts.h"
#include "diagram/ui/core/frame_tables.h"
#include "diagram/ui/dovo_view.h"
#include "diagram/ui/page_dialogs.h"
#include "diagram/ui/printer_page_size.h"
#include "diagram/ui/station_select_dlg.h"
#include "dovo_fixture.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::dovotest;

namespace {

class SwitchTest : public DovoFixture {
protected:
    // The next station dialog: checks the preset, chooses `station` (or cancels with 0).
    void choose(int station, int expectedPreset)
    {
        script.then([station, expectedPreset](QWidget* w) {
            auto* dlg = qobject_cast<CStationSelectDlg*>(w);
            ASSERT_TRUE(dlg);
            auto* list = dlg->stationList();
            ASSERT_EQ(list->selectedItems().size(), 1);
            EXPECT_EQ(list->selectedItems().front()->text().toInt(), expectedPreset);
            if (station == 0) {
                QTest::mouseClick(child<QPushButton>(dlg, "cancelButton"), Qt::LeftButton);
                return;
            }
            const auto found = list->findItems(QString::number(station), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found.front());
            QTest::mouseClick(child<QPushButton>(dlg, "okButton"), Qt::LeftButton);
        });
    }
    // Ctrl+N in the frame.
    void switchStation()
    {
        frame().activateWindow();
        frame().Action(57600)->trigger();
    }

    ModalScript script;
};

TEST_F(SwitchTest, ToAFreeStationWithoutDiagram)
{
    ASSERT_TRUE(start(3));
    doc().SetTitleBlockText(2, 1, "designer");
    doc().m_currentPage = 2;
    choose(7, 3);
    EXPECT_TRUE(app->Commands().OnNewDocument());
    EXPECT_TRUE(script.done());
    EXPECT_EQ(doc().m_station, 7);
    EXPECT_EQ(title(), "DOVO图组态系统—7号站");
    EXPECT_EQ(project.lockWords()[2], 0);
    EXPECT_EQ(project.lockWords()[6], 1);
    EXPECT_EQ(doc().m_currentPage, 1);
    EXPECT_EQ(doc().m_pageTitles[0], "1:      ");
    EXPECT_EQ(doc().TitleBlockText(2, 1), "designer") << "title-block texts remain";
    EXPECT_TRUE(doc().Objects().empty());
}

TEST_F(SwitchTest, ToAStationWithItsDiagram)
{
    project.writeDiagram(7, "seven");
    ASSERT_TRUE(start(3));
    choose(7, 3);
    switchStation();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(doc().m_station, 7);
    EXPECT_EQ(doc().TitleBlockText(1, 0), "seven");
    EXPECT_EQ(title(), "DOVO图组态系统—7号站");
    EXPECT_EQ(project.lockWords()[6], 1);
    EXPECT_EQ(project.lockWords()[2], 0);
}

TEST_F(SwitchTest, SameStationReopensWithoutTouchingTheLockFile)
{
    project.writeDiagram(3, "saved");
    ASSERT_TRUE(start(3));
    doc().SetTitleBlockText(1, 0, "edited");
    doc().SetChanged(1);
    log.answers = {Answer::No};
    const auto before = std::filesystem::last_write_time(project.lockFile());
    choose(3, 3);
    EXPECT_FALSE(app->Commands().OnNewDocument());
    ASSERT_EQ(log.asked.size(), 1u);
    EXPECT_EQ(log.asked[0].text, "是否将改动保存到文件dovo_3.fbd？");
    EXPECT_EQ(log.asked[0].kind, MessageKind::Warning);
    EXPECT_EQ(log.askedButtons[0], Buttons::YesNoCancel);
    EXPECT_EQ(doc().TitleBlockText(1, 0), "saved") << "the unsaved edit is discarded";
    EXPECT_EQ(doc().m_changed, 0);
    EXPECT_EQ(std::filesystem::last_write_time(project.lockFile()), before);
    EXPECT_EQ(project.lockWords()[2], 1);
}

TEST_F(SwitchTest, SavePromptAnswers)
{
    ASSERT_TRUE(start(3));
    doc().SetChanged(1);
    // Cancel ends the switch before the station choice.
    log.answers = {Answer::Cancel};
    EXPECT_FALSE(app->Commands().OnNewDocument());
    EXPECT_EQ(doc().m_changed, 1);
    EXPECT_EQ(doc().m_station, 3);
    // Yes saves, then the switch goes on.
    log.answers = {Answer::Yes};
    choose(1, 3);
    EXPECT_TRUE(app->Commands().OnNewDocument());
    EXPECT_TRUE(std::filesystem::exists(project.fbd() / "dovo_3.fbd"));
    EXPECT_EQ(doc().m_station, 1);
    // A save that fails ends the switch: the edits stay.
    doc().SetChanged(1);
    std::filesystem::create_directory(project.fbd() / "dovo_1.fbd");
    log.answers = {Answer::Yes};
    EXPECT_FALSE(app->Commands().OnNewDocument());
    EXPECT_EQ(log.shown.back().text, "错误: 不能打开文件！");
    EXPECT_EQ(doc().m_station, 1);
    EXPECT_EQ(doc().m_changed, 1);
    EXPECT_EQ(project.lockWords()[0], 1);
    doc().SetChanged(0);
}

TEST_F(SwitchTest, RefusedSwitchKeepsTheOldStationAndItsLock)
{
    project.writeDiagram(7);
    ASSERT_TRUE(start(3));
    project.setLockWord(7, 1); // another instance configures station 7
    log.answers = {Answer::No};
    choose(7, 3);
    EXPECT_FALSE(app->Commands().OnNewDocument());
    EXPECT_EQ(log.asked.back().text, "7号站正在进行组态，是否以只读方式打开?");
    EXPECT_EQ(doc().m_station, 3);
    EXPECT_EQ(title(), "DOVO图组态系统—3号站");
    EXPECT_EQ(project.lockWords()[2], 1) << "the editor goes on editing station 3 under its lock";
    EXPECT_EQ(g_readOnly, 0);

    // Locked and never saved: refused with its message, same result.
    std::filesystem::remove(project.fbd() / "dovo_7.fbd");
    choose(7, 3);
    EXPECT_FALSE(app->Commands().OnNewDocument());
    EXPECT_EQ(log.shown.back().text, "7号站正在进行组态，而且尚未保存，不能查看！");
    EXPECT_EQ(doc().m_station, 3);
    EXPECT_EQ(project.lockWords()[2], 1);

    // Cancel in the station choice: nothing changes.
    choose(0, 3);
    EXPECT_FALSE(app->Commands().OnNewDocument());
    EXPECT_EQ(doc().m_station, 3);
    EXPECT_EQ(project.lockWords()[2], 1);
}

TEST_F(SwitchTest, ReadOnlyAndBack)
{
    project.writeDiagram(7, "seven");
    ASSERT_TRUE(start(3));
    project.setLockWord(7, 1);
    log.answers = {Answer::Yes};
    choose(7, 3);
    EXPECT_FALSE(app->Commands().OnNewDocument());
    EXPECT_EQ(g_readOnly, 1);
    EXPECT_EQ(doc().m_station, 7);
    EXPECT_EQ(project.lockWords()[2], 0) << "station 3's lock released";
    EXPECT_EQ(project.lockWords()[6], 1) << "the other instance's lock stays";

    // From the read-only station, marked modified (as by the decoding of debugging), to a free
    // one: nothing is asked, the marks go as with "否", and station 7's word is left alone.
    doc().SetChanged(1);
    choose(1, 7);
    EXPECT_TRUE(app->Commands().OnNewDocument());
    EXPECT_EQ(log.asked.size(), 1u) << "a save question for a station shown read-only";
    EXPECT_EQ(doc().m_changed, 0) << "station 1 opens marked modified";
    EXPECT_EQ(g_readOnly, 0);
    EXPECT_EQ(project.lockWords()[6], 1);
    EXPECT_EQ(project.lockWords()[0], 1);
}

TEST_F(SwitchTest, DamagedDiagramOfTheChosenStationChangesNothing)
{
    ASSERT_TRUE(start(3));
    project.writeFile("Project/Fbd/dovo_7.fbd", "damaged");
    choose(7, 3);
    EXPECT_FALSE(app->Commands().OnNewDocument());
    EXPECT_NE(log.shown.back().text.find("图文件不能读取"), std::string::npos);
    EXPECT_EQ(doc().m_station, 3);
    EXPECT_EQ(project.lockWords()[2], 1);
    EXPECT_EQ(project.lockWords()[6], 0);
}

// Whether the switch opens a diagram or resets to an empty one, the document is emptied as the
// window shows it: station title, no selection, the page list closed.
TEST_F(SwitchTest, EmptyingTheDocumentClearsTheSelectionAndClosesThePageList)
{
    project.writeDiagram(7, "seven");
    ASSERT_TRUE(start(3));
    EXPECT_EQ(doc().m_pageSize, PageSizeOfPaper(DefaultPrinterPaper())) << "the page size from the printer";
    CDovoView& view = *frame().View();
    for (const int to : {7, 1}) {
        SCOPED_TRACE(to);
        DiagramBuilder b(doc());
        view.Select(&b.Place<CQvRect>(1, 100, -100));
        view.OnCommand(cmd::kPageList);
        ASSERT_TRUE(view.PageList()->isVisible());
        doc().SetChanged(0);
        choose(to, doc().m_station);
        switchStation();
        EXPECT_TRUE(script.done());
        EXPECT_EQ(doc().m_station, to);
        EXPECT_EQ(title(), "DOVO图组态系统—" + std::to_string(to) + "号站");
        EXPECT_TRUE(view.m_selection.empty());
        EXPECT_FALSE(view.PageList()->isVisible());
        EXPECT_TRUE(doc().Objects().empty());
    }
}

TEST_F(SwitchTest, MissingFolderEndsTheSwitch)
{
    ASSERT_TRUE(start(3));
    std::filesystem::remove_all(project.fbd());
    choose(1, 3);
    EXPECT_FALSE(app->Commands().OnNewDocument());
    EXPECT_EQ(log.shown.back().text, "路径错误，请设置工作路径!");
    EXPECT_EQ(doc().m_station, 3);
}

} // namespace
