/*
 * Checks that ParseNumberList picks decimal numbers out of free text and reports how many it
 * stored. The table of texts goes through a helper that cuts an oversized buffer to the reported
 * count, so one comparison covers both values and count. Tests that call the parser directly look
 * at what the buffer holds beyond that count.
 */
#include "diagram/blocks/common/parse_number_list.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <vector>

using dcs::diagram::ParseNumberList;

namespace {

std::vector<double> parse(std::string_view text, std::size_t capacity = 500)
{
    // The buffer starts at -99 and the count at -1, so a count that is never set fails the check
    // below.
    std::vector<double> values(capacity, -99.0);
    int count = -1;
    ParseNumberList(text, values, count);
    EXPECT_GE(count, 0);
    EXPECT_LE(static_cast<std::size_t>(count), capacity);
    values.resize(static_cast<std::size_t>(count));
    return values;
}

struct Case {
    const char* text;
    std::vector<double> expected;
};

} // namespace

TEST(ParseNumberList, Table)
{
    // A number ends where the next character cannot extend it, and scanning resumes there: "1.5.2"
    // gives 1.5 and then .2, and "3-4" gives 3 and then -4.
    const Case cases[] = {
        {"1., 1., ", {1, 1}},
        {"1 1", {1, 1}},
        {"1;1", {1, 1}},
        {"1e-3", {0.001}},
        {"1E3", {1000}},
        {"-.5", {-0.5}},
        {".5", {0.5}},
        {"1.-", {1}},            // a '-' that begins no number is passed over
        {"", {}},
        {", ; 无", {}},
        {"1,,2", {1, 2}},
        {"1.5.2", {1.5, 0.2}},
        {"12xy34", {12, 34}},
        {"t1=3s; t2=-4", {1, 3, 2, -4}},
        {"3-4", {3, -4}},
        {"+7", {7}},
        {"1.000000,2.000000,", {1, 2}},
        {"1 - 2", {1, 2}},
        {"5, -", {5}},
        {".", {}},
        {"--5", {-5}},
        {"-.", {}},
        {"1e", {1}},            // no digits after the letter: the exponent is not part of the number
        {"2e+", {2}},
        {"2e+1x", {20}},
        {"0", {0}},
        {"1", {1}},
        {"inf nan 0x10", {0, 10}}, // only decimal forms: "0x10" is 0 and 10
        {"第3页", {3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ParseNumberList, StopsAtCapacityAndLeavesTheRestAlone)
{
    // The span covers three of these four elements, so a store past the capacity would overwrite
    // the last -99.
    std::vector<double> values(4, -99.0);
    int count = 0;
    ParseNumberList("1 2 3 4 5 6", std::span<double>(values.data(), 3), count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(values, (std::vector<double>{1, 2, 3, -99.0}));

    // A caller whose limit is below its capacity still sees a count above that limit.
    EXPECT_EQ(parse("1 2 3 4 5 6 7 8 9 10 11 12", 500).size(), 12u);

    // Capacity 0 stores nothing.
    ParseNumberList("1 2", std::span<double>(values.data(), 0), count);
    EXPECT_EQ(count, 0);
}

TEST(ParseNumberList, ValuesBeyondTheCountKeepTheirContents)
{
    std::vector<double> values{7, 8, 9};
    int count = 0;
    ParseNumberList("abc", values, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(values, (std::vector<double>{7, 8, 9}));
}

TEST(ParseNumberList, IgnoresTheProcessLocale)
{
    // The name is copied because a later setlocale call may overwrite the string behind the
    // returned pointer.
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // A failed setlocale leaves the locale as it was, so the skip has nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    auto values = parse("1.5, 2.25");
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(values, (std::vector<double>{1.5, 2.25}));
}

TEST(ParseNumberList, OutOfRangeNumbersBecomeInfinityOrZero)
{
    auto huge = parse("1e999 -1e999 1e-999");
    ASSERT_EQ(huge.size(), 3u);
    EXPECT_TRUE(std::isinf(huge[0]) && huge[0] > 0);
    EXPECT_TRUE(std::isinf(huge[1]) && huge[1] < 0);
    EXPECT_EQ(huge[2], 0.0);
}
