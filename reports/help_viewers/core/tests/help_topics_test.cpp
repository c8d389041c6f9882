// The help viewers' topics: TabuloHelp's numbers, including those outside its table, and Vorbel's
// "HelpID" in every form the registry holds it, worked out by hand.
#include "reports/help_viewers/core/help_topics.h"

#include "platform/ipc/testing/scratch_session.h"
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

using namespace dcs;
using namespace dcs::help_viewers;

namespace {

TEST(TabuloHelpTopics, PagesAndBarePrefix)
{
    const std::pair<std::int64_t, const char*> cases[] = {
        {1, "TabuloHelp.chm::/SOE报表属性.htm"},
        {5, "TabuloHelp.chm::/报表管理系统软件菜单详解.htm"},
        {20, "TabuloHelp.chm::/欢迎使用报表管理系统软件.htm"},
        {37, "TabuloHelp.chm::/追忆报表属性.htm"},
        {0, "TabuloHelp.chm::/"},
        {38, "TabuloHelp.chm::/"},
        {-1, "TabuloHelp.chm::/"},
        {std::numeric_limits<std::int64_t>::max(), "TabuloHelp.chm::/"},
        {std::numeric_limits<std::int64_t>::min(), "TabuloHelp.chm::/"},
    };
    for (const auto& [topic, path] : cases)
        EXPECT_EQ(TabuloHelpTopic(topic), path) << topic;
}

TEST(VorbelTopics, BytesOfHelpId)
{
    const std::pair<Bytes, int> cases[] = {
        {{13, 0, 0, 0}, 13},         {{3, 1}, 13},       {{25, 0, 0, 0}, 0},    {{24}, 24},
        {{0xFF, 0x01}, 9},           {{0x0E, 0xFF}, 4},  {{0xFF, 0xFF}, 0},     {{0, 1, 0, 0}, 10},
        {{}, 0},                     {{'1', '2'}, 0},    {{4, 2, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 24},
    };
    for (const auto& [bytes, topic] : cases)
        EXPECT_EQ(VorbelTopicOfBytes(bytes), topic) << testing::PrintToString(bytes);
    EXPECT_EQ(VorbelTopic(13), "KR7700系统数据库组态软件帮助.chm::/删除工程师站.htm");
    EXPECT_EQ(VorbelTopic(0), "KR7700系统数据库组态软件帮助.chm::/欢迎使用系统数据库组态软件.htm");
    EXPECT_EQ(VorbelTopic(25), VorbelTopic(0));
}

TEST(VorbelTopics, HelpIdFromTheRegistry)
{
    ipctest::ScratchSession session;
    EXPECT_EQ(ReadHelpIdTopic(), 0) << "no key";
    const auto key = registry::Key::create(registry::Hive::CurrentUser, kHelpIdKey);
    ASSERT_TRUE(key);
    EXPECT_EQ(ReadHelpIdTopic(), 0) << "no value";
    const std::pair<registry::Value, int> cases[] = {
        {std::uint32_t{13}, 13},
        {registry::Binary{3, 1}, 13},
        {std::uint32_t{25}, 0},
        {std::uint32_t{256}, 10},
        {registry::Binary{1, 2, 0, 0, 0, 0, 0, 0, 7, 7, 7, 7}, 21},
        {std::string("\x05"), 5},
        {std::string("12"), 0},
    };
    for (const auto& [value, topic] : cases) {
        ASSERT_TRUE(key->set(kHelpIdValue, value));
        EXPECT_EQ(ReadHelpIdTopic(), topic) << value.index();
    }
}

} // namespace

// The help files installed beside the programs hold a page for every topic of both tables, and an
// index; their folders are named as the files, so that no folder takes a program's name.
TEST(HelpPages, EveryTopicHasItsPageBesideThePrograms)
{
    const std::filesystem::path pages = DCS_BIN_DIR;
    for (const std::string_view page : kTabuloHelpPages)
        EXPECT_TRUE(std::filesystem::is_regular_file(pages / "TabuloHelp.chm" / page)) << page;
    for (const std::string_view page : kVorbelPages)
        EXPECT_TRUE(std::filesystem::is_regular_file(pages / kVorbelHelpFile / page)) << page;
    EXPECT_TRUE(std::filesystem::is_regular_file(pages / "TabuloHelp.chm" / "index.htm"));
}
