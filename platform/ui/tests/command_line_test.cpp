// Stored command lines split into words without a shell (quotes group, nothing else is special)
// and taken apart into the program and its arguments.
#include "platform/process/command_line.h"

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
        EXPECT_EQ(dcs::splitCommandLine(c.line), c.words) << c.line;
}

// One rule for every station: only the last path component of the first word names the program,
// which the caller finds in its own program folder.
TEST(CommandLine, TakesTheProgramAndItsArgumentsApart)
{
    using dcs::ProgramCommand;
    struct Case {
        const char* text;
        std::optional<ProgramCommand> expected;
    } cases[] = {
        {"Trend", ProgramCommand{"Trend", {}}},
        {"\\Trend.exe  -a\t b ", ProgramCommand{"Trend.exe", {"-a", "b"}}},
        {"Trend \"1号 机组\" x\"y z\"", ProgramCommand{"Trend", {"1号 机组", "xy z"}}},
        {"Trend \"\"", ProgramCommand{"Trend", {""}}},
        {"\"Trend\" a;rm -rf /", ProgramCommand{"Trend", {"a;rm", "-rf", "/"}}},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"C:\\KR7700\\Trend.exe 1", ProgramCommand{"Trend.exe", {"1"}}},
        {"..\\Trend", ProgramCommand{"Trend", {}}},
        {"..", std::nullopt},
        {"../bin/..", std::nullopt},
        {"bin/sh -c x", ProgramCommand{"sh", {"-c", "x"}}},
        {"\\", std::nullopt},
        {"Tr\x01end", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dcs::parseProgramCommand(c.text), c.expected) << c.text;
}

} // namespace
