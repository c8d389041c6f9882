// The function-key table read from a fixture (key at the line start only, line ends, a last line
// without one, GBK names, names with folder parts, a read-only table) and the ten-entry page
// history.
#include "station/core/page_history.h"
#include "station/core/shortcut_table.h"

#include "platform/file/file.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace dcs;
using namespace dcs::station;

namespace {

struct ShortcutTable : ::testing::Test {
    ipctest::ScratchSession session;
    std::filesystem::path home = session.dir() / "home";

    void Write(const std::string& utf8)
    {
        std::filesystem::create_directories(home / "Project");
        writeFileAtomic(home / "Project" / "keyboard.txt", utf8ToGbk(utf8));
    }
};

TEST_F(ShortcutTable, KeyIsMatchedAtTheLineStartBeforeItsSeparator)
{
    // A name containing "F2" comes first, F12 before F2, Windows line ends, and a last line
    // without a line end.
    Write("F3:画F2面.grap\r\nF12:十二.grap\r\nF2:二号.grap\r\nF4 四.grap\nF11:最后.grap");
    struct Case {
        const char* key;
        const char* picture;
    } cases[] = {
        {"F2", "二号.grap"}, {"F12", "十二.grap"}, {"F3", "画F2面.grap"},
        {"F4", "四.grap"},   {"F11", "最后.grap"},
    };
    for (const Case& c : cases) {
        const ShortcutLookup r = FindShortcutPicture(home, c.key);
        EXPECT_TRUE(r.found()) << c.key;
        EXPECT_EQ(r.picture, c.picture) << c.key;
    }
    EXPECT_EQ(FindShortcutPicture(home, "F1").failure, ShortcutFailure::KeyNotFound) << "F1 is no prefix of F11";
    EXPECT_EQ(FindShortcutPicture(home, "F5").failure, ShortcutFailure::KeyNotFound);
}

TEST_F(ShortcutTable, EmptyNamesAndFolderPartsGiveNoPicture)
{
    Write("F2:\nF3:../../etc/passwd\nF5:\\Project\\x.grap\nF6:C:x.grap\nF7:..\n");
    EXPECT_EQ(FindShortcutPicture(home, "F2").failure, ShortcutFailure::EmptyName);
    for (const char* key : {"F3", "F5", "F6", "F7"})
        EXPECT_EQ(FindShortcutPicture(home, key).failure, ShortcutFailure::NotPlainName) << key;
}

TEST_F(ShortcutTable, AMissingTableIsReportedWithItsPathAndAReadOnlyOneIsRead)
{
    const ShortcutLookup missing = FindShortcutPicture(home, "F2");
    EXPECT_EQ(missing.failure, ShortcutFailure::TableMissing);
    EXPECT_EQ(missing.table.filename(), "keyboard.txt");

    Write("F2:a.grap\n");
    const auto table = home / "Project" / "keyboard.txt";
    ::chmod(table.c_str(), 0444);
    const ShortcutLookup r = FindShortcutPicture(home, "F2");
    EXPECT_EQ(r.picture, "a.grap") << "a table the station may not write is still read";
    EXPECT_EQ(r.table, table);
    const Bytes after = readFile(table);
    EXPECT_EQ(std::string(after.begin(), after.end()), "F2:a.grap\n") << "the table is left as it was";
}

TEST(PageHistory, ElevenChoicesKeepTheTenLatestWithTheSecondAtPositionZero)
{
    PageHistory pages;
    pages.Start("start.grap");
    for (int i = 1; i <= 11; ++i)
        pages.Add("p" + std::to_string(i) + ".grap");
    EXPECT_EQ(pages.at(0), "p2.grap");
    EXPECT_EQ(pages.at(9), "p11.grap");
    EXPECT_EQ(pages.lastPage(), 9);
    EXPECT_EQ(pages.currentPage(), 9);
}

TEST(PageHistory, BackStopsAtPositionZeroAndAChoiceAfterBackGoesAfterTheLast)
{
    PageHistory pages;
    pages.Start("start.grap");
    EXPECT_FALSE(pages.Back()) << "nothing before position 0";
    EXPECT_EQ(pages.currentPage(), 0);
    pages.Add("a.grap");
    pages.Add("b.grap");
    EXPECT_EQ(pages.Back(), "a.grap");
    EXPECT_EQ(pages.Back(), "start.grap");
    EXPECT_FALSE(pages.Back());
    pages.Add("c.grap");
    EXPECT_EQ(pages.lastPage(), 3);
    EXPECT_EQ(pages.currentPage(), 3);
    EXPECT_EQ(pages.at(3), "c.grap");

    // With the list full after page back, the new name still goes to the last place, where the
    // current page then points.
    for (int i = 0; i < 6; ++i)
        pages.Add("f" + std::to_string(i) + ".grap");
    ASSERT_EQ(pages.lastPage(), 9);
    pages.Back();
    pages.Back();
    pages.Add("new.grap");
    EXPECT_EQ(pages.currentPage(), 9);
    EXPECT_EQ(pages.at(9), "new.grap");
    EXPECT_EQ(pages.at(8), "f5.grap");
}

} // namespace
