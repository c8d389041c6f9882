// Stored command lines split into words without a shell: quotes group, nothing else is special.
#include "platform/ui/programs.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(CommandLine, SplitsAtBlanksAndGroupsQuotedWordsWithoutAShell)
{
    struct Case {
        const char* line;
        Words words;
    } cases[] = {
        {"Trend.exe", {"Trend.exe"}},
        {"  Trend.exe   3\t总貌  ", {"Trend.exe", "3", "总貌"}},
        {"Trend.exe \"总貌 图.grap\" x", {"Trend.exe", "总貌 图.grap", "x"}},
        {"a\"b c\"d", {"ab cd"}},
        {"Trend.exe \"\"", {"Trend.exe", ""}},
        {"x; rm -rf / && $(id) `id` | y > z", {"x;", "rm", "-rf", "/", "&&", "$(id)", "`id`", "|", "y", ">", "z"}},
        {"C:\\KR7700\\Trend.exe 1", {"C:\\KR7700\\Trend.exe", "1"}},
        {"   ", {}},
        {"\"unclosed quote", {"unclosed quote"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dcs::ui::splitCommandLine(c.line), c.words) << c.line;
}

} // namespace
