// The tip of the day: which lines are tips, going on from the start at the end, a file without a
// tip, the position and time stamp kept in the profile.
#include "graphic_editor/doc/graphic_profile.h"
#include "graphic_editor/doc/graphic_texts.h"
#include "graphic_editor/doc/tips_file.h"
#include "graphic_editor/testing/graphic_project.h"
#include "platform/text/text.h"

#include <gtest/gtest.h>

namespace dcs::graphics {
namespace {

using test::GraphicProject;

// Runs TipOfTheDay against small tips files and checks both the texts it shows and what it leaves
// in the profile. State passes from one object to the next through the profile, and the position
// is written by the destructor, so several tests put the first object in its own block to end it
// before the next is built.
const std::string kTips = "Project/Graph/tips.txt";

std::vector<std::string> Tips(TipOfTheDay& tip, int n)
{
    // The constructor has already read the first tip, so n texts take n - 1 calls of Next.
    std::vector<std::string> out{tip.Text()};
    for (int k = 1; k < n; ++k) {
        tip.Next();
        out.push_back(tip.Text());
    }
    return out;
}

TEST(TipOfTheDay, SkipsNonTipLinesAndGoesOnFromTheStart)
{
    GraphicProject project;
    project.write(kTips, "; tips of the editor\r\n\r\n" + utf8ToGbk("双击对象修改属性") +
                             "\r\n  indented\r\n\tTabbed\r\nSecond tip\r\n;last comment");
    {
        TipOfTheDay tip(TipsFilePath());
        EXPECT_TRUE(tip.ShowAtStart());
        EXPECT_TRUE(tip.NextEnabled());
        EXPECT_EQ(Tips(tip, 4), (std::vector<std::string>{"双击对象修改属性", "Second tip", "双击对象修改属性", "Second tip"}));
    }
    // The next run goes on where this one stopped.
    TipOfTheDay again(TipsFilePath());
    // The stored position lies behind "Second tip"; the comment line left there is passed and the
    // search goes on from the start.
    EXPECT_EQ(again.Text(), "双击对象修改属性");
}

TEST(TipOfTheDay, AFileWithoutTipsShowsNoneAndEnds)
{
    GraphicProject project;
    project.write(kTips, ";only\r\n\r\n   blank\r\n");
    TipOfTheDay tip(TipsFilePath());
    EXPECT_EQ(tip.Text(), "");
    tip.Next();
    EXPECT_EQ(tip.Text(), "");
    // An empty file still opens, so the text is empty and not the message for a missing file.
    project.write(kTips, "");
    TipOfTheDay empty(TipsFilePath());
    EXPECT_EQ(empty.Text(), "");
}

TEST(TipOfTheDay, AMissingFileSaysSo)
{
    GraphicProject project;
    TipOfTheDay tip(TipsFilePath());
    EXPECT_EQ(tip.Text(), kTipsFileMissing);
    EXPECT_FALSE(tip.NextEnabled());
}

TEST(TipOfTheDay, ANewTimeStampStartsFromTheBeginning)
{
    GraphicProject project;
    project.write(kTips, "one\r\ntwo\r\nthree\r\n");
    {
        TipOfTheDay tip(TipsFilePath());
        tip.Next();
        EXPECT_EQ(tip.Text(), "two");
    }
    // "one" and "two" take 5 bytes each with their CR LF, so the next tip begins at byte 10.
    EXPECT_EQ(ProfileInt("Tip", "FilePos", 0), 10u);
    EXPECT_EQ(ProfileString("Tip", "TimeStamp", ""), TipsTimeStamp(TipsFilePath()));
    {
        TipOfTheDay tip(TipsFilePath());
        EXPECT_EQ(tip.Text(), "three");
    }
    // A foreign stamp stands in for a changed file; the stored position, now 17, must be ignored.
    WriteProfileString("Tip", "TimeStamp", "Thu Jan  1 00:00:00 1970");
    TipOfTheDay tip(TipsFilePath());
    EXPECT_EQ(tip.Text(), "one") << "the file changed: from its start";
    EXPECT_EQ(ProfileString("Tip", "TimeStamp", ""), TipsTimeStamp(TipsFilePath()));
}

TEST(TipOfTheDay, TheShowAtStartFlag)
{
    GraphicProject project;
    project.write(kTips, "one\n");
    {
        TipOfTheDay tip(TipsFilePath());
        tip.Close(false);
    }
    // The flag is stored inverted. The default given here is the opposite of the expected value,
    // so a missing entry fails the check.
    EXPECT_EQ(ProfileInt("Tip", "StartUp", 0), 1u);
    TipOfTheDay tip(TipsFilePath());
    EXPECT_FALSE(tip.ShowAtStart());
    tip.Close(true);
    EXPECT_EQ(ProfileInt("Tip", "StartUp", 1), 0u);
}

} // namespace
} // namespace dcs::graphics
