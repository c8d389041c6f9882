// Stored program texts into program and arguments: quoting, spacing, and the names that name no
// program of the program folder.
#include "station/core/program_text.h"

#include <gtest/gtest.h>

using namespace dcs::station;

TEST(ProgramText, SplitsIntoTheProgramAndItsArguments)
{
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
        {"C:\\KR7700\\Trend.exe", std::nullopt},
        {"..\\Trend", std::nullopt},
        {"..", std::nullopt},
        {"bin/sh -c x", std::nullopt},
        {"\\", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseProgramText(c.text), c.expected) << c.text;
}
