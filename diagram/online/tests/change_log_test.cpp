// The online-change log with a fixed clock (the tests run with TZ=UTC): the month's file, its GBK
// line, appending, a file found without regard to case, and the failures with their messages.
#include "diagram/online/change_log.h"
#include "diagram/online/tests/online_fixture.h"
#include "platform/file/file.h"
#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <fstream>

namespace dcs::diagram::test {
namespace {

constexpr std::int32_t kNov15 = 1163579405; // 2006-11-15 08:30:05 UTC

std::string contents(const std::filesystem::path& p)
{
    const Bytes b = readFile(p);
    return std::string(b.begin(), b.end());
}

// "2006年11月15日08:30:05 " in GBK, written out by hand.
const std::string kPrefix = "2006\xC4\xEA" "11\xD4\xC2" "15\xC8\xD5" "08:30:05 ";

struct ChangeLogTest : ::testing::Test {
    TempFolder home;
    RecordingLog log;
    std::int32_t now = kNov15;
    OnlineChangeLog changes{home.root, [this] { return now; }, log};
    std::filesystem::path folder() const { return home.root / "HisData" / "Dovo"; }
};

TEST_F(ChangeLogTest, FirstChangeOfTheMonthCreatesItsFileLaterOnesAppend)
{
    std::filesystem::create_directories(folder());
    EXPECT_EQ(OnlineChangeLog::FileName(kNov15), "200611.dovo");
    ASSERT_TRUE(changes.Append("abc"));
    now += 60;
    ASSERT_TRUE(changes.Append("在线修改了第3号站第1页第2号模块(模块计算用序号为:7)参数"));
    EXPECT_EQ(contents(folder() / "200611.dovo"),
              kPrefix + "abc\r\n" + "2006\xC4\xEA" "11\xD4\xC2" "15\xC8\xD5" "08:31:05 " +
                  utf8ToGbk("在线修改了第3号站第1页第2号模块(模块计算用序号为:7)参数") + "\r\n");
    now = 1164931200; // 2006-12-01 00:00:00: a new month, a new file
    ASSERT_TRUE(changes.Append("d"));
    EXPECT_TRUE(std::filesystem::exists(folder() / "200612.dovo"));
    EXPECT_TRUE(log.shown.empty());
}

TEST_F(ChangeLogTest, TheMonthsFileIsFoundWithoutRegardToCase)
{
    std::filesystem::create_directories(home.root / "hisdata" / "DOVO");
    {
        std::ofstream(home.root / "hisdata" / "DOVO" / "200611.DOVO") << "old\r\n";
    }
    ASSERT_TRUE(changes.Append("abc"));
    EXPECT_EQ(contents(home.root / "hisdata" / "DOVO" / "200611.DOVO"), "old\r\n" + kPrefix + "abc\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.root / "hisdata" / "DOVO"), {}), 1);
}

TEST_F(ChangeLogTest, FailuresAreToldAndWriteNothing)
{
    EXPECT_FALSE(changes.Append("abc"));
    ASSERT_EQ(log.texts(), std::vector<std::string>{"路径错误，请设置工作路径!"});
    // The month's name taken by a folder: the file cannot be opened.
    std::filesystem::create_directories(folder() / "200611.dovo");
    EXPECT_FALSE(changes.Append("abc"));
    EXPECT_EQ(log.texts().back(), "不能打开记录文件!");
}

TEST(ChangeLogText, ParameterChange)
{
    CQvObj block;
    block.m_page = 4;
    block.m_blockNumber = 2;
    block.rectCount = 17;
    EXPECT_EQ(ParameterChangeLogText(3, block), "在线修改了第3号站第4页第2号模块(模块计算用序号为:17)参数");
}

} // namespace
} // namespace dcs::diagram::test
