// The report list file of the document: loading, the messages for damaged and unwritable files,
// and the save flag.
#include "reports/model/tabulo_doc.h"

#include "history/testing/history_builders.h"
#include "platform/file/file.h"
#include "reports/testing/recording_spreadsheet.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace dcs;
using namespace dcs::reports;
using dcs::history::testing::TemporaryFolder;
using dcs::reports::testing::RecordingLog;

// Runs the document's load and save against temporary program folders and looks at the list, the
// save flag and the messages kept by a RecordingLog. The first test goes from a missing file
// through a save to a load by a second document, then to a save that must fail. The second starts
// from a damaged file written by hand.
TEST(TabuloDoc, SavesLoadsAndKeepsTheFlagWhenTheFileCannotBeWritten)
{
    TemporaryFolder home("tabulo-doc");
    RecordingLog log;
    CTabuloDoc doc;
    doc.LoadReportList(home.path(), log); // no file: an empty list, nothing said
    EXPECT_TRUE(doc.m_FormList.IsEmpty());
    EXPECT_TRUE(log.messages().empty());

    auto day = std::make_shared<CDayForm>();
    day->m_strFormName = "一号机日报";
    day->AddPoint("AI001", "主汽温度", "℃", 1, 0);
    doc.m_FormList.AddTail(day);
    doc.SetNeedSave(1);
    ASSERT_TRUE(doc.SaveReportList(home.path(), log));
    EXPECT_EQ(doc.m_bNeedSave, 0);
    EXPECT_TRUE(std::filesystem::exists(home.path() / "Project/Tabulo/Tabulo.rf"));

    // A fresh document, so what it finds can only have come from the file.
    CTabuloDoc again;
    again.LoadReportList(home.path(), log);
    ASSERT_EQ(again.m_FormList.GetCount(), 1u);
    const auto* back = dynamic_cast<const CDayForm*>(again.FindForm("一号机日报"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_pPointDesc[0], "主汽温度");
    EXPECT_EQ(again.FindForm("其他"), nullptr);

    // A program folder where the "Project" folder is a file: nothing can be written.
    TemporaryFolder blocked("tabulo-doc-blocked");
    // With a plain file of that name in the way, the folders below it cannot be created, so the
    // save fails before anything is written.
    std::ofstream(blocked.path() / "Project") << "x";
    again.SetNeedSave(1);
    EXPECT_FALSE(again.SaveReportList(blocked.path(), log));
    EXPECT_EQ(again.m_bNeedSave, 1);
    ASSERT_FALSE(log.messages().empty());
    EXPECT_EQ(log.messages().back().text, "错误: 不能打开文件！");
    EXPECT_EQ(log.messages().back().kind, MessageKind::Error);
    // A failed save leaves the definitions in memory, so the user's work can still be saved later.
    EXPECT_EQ(again.m_FormList.GetCount(), 1u);
}

TEST(TabuloDoc, DamagedFileGivesAnEmptyListAndAMessageNamingIt)
{
    TemporaryFolder home("tabulo-doc-damaged");
    std::filesystem::create_directories(home.path() / "Project/Tabulo");
    // The bytes announce one object of a new class and end inside the class header, so parsing
    // fails after the count has been read.
    writeFileAtomic(home.path() / "Project/Tabulo/Tabulo.rf", Bytes{0x01, 0x00, 0xFF, 0xFF, 0x00});
    RecordingLog log;
    CTabuloDoc doc;
    doc.LoadReportList(home.path(), log);
    EXPECT_TRUE(doc.m_FormList.IsEmpty());
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_NE(log.messages()[0].text.find("Tabulo.rf"), std::string::npos) << log.messages()[0].text;
}
