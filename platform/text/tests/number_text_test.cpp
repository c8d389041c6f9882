// Numbers read from outside text: what is a number, what ends it, and what is refused.
#include "platform/text/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>

using namespace dcs;

// Checks the number readers, the whole-text parsers and the refusal wording against literal texts.
// Two tables drive the leading readers, one row per text with its expected fault, and the tests
// after them probe the widest integer limits, narrow target types, the locale and control
// characters. The tests share no fixture; the one that changes the process locale puts it back
// itself.
TEST(NumberText, LeadingIntegers)
{
    struct Case {
        std::string_view text;
        std::string_view ends;
        NumberFault fault;
        long long value;
        std::string_view rest;
    } const cases[] = {
        {"6600", "", NumberFault::None, 6600, ""},
        {"  -12\t", "", NumberFault::None, -12, "\t"},
        {"+7", "", NumberFault::None, 7, ""},
        {"6600 ; the first server", "", NumberFault::None, 6600, " ; the first server"},
        {"1024,768", ",", NumberFault::None, 1024, ",768"},
        {"5;comment", ";#", NumberFault::None, 5, ";comment"},
        {"1OO", "", NumberFault::RunsOn, 0, "OO"},
        {"10O", "", NumberFault::RunsOn, 0, "O"},
        {"7a", "", NumberFault::RunsOn, 0, "a"},
        {"1024,768", "", NumberFault::RunsOn, 0, ",768"},
        {"0x10", "", NumberFault::RunsOn, 0, "x10"},
        {"1.5", "", NumberFault::RunsOn, 0, ".5"},
        {"nan", "", NumberFault::NoNumber, 0, ""},
        {"inf", "", NumberFault::NoNumber, 0, ""},
        {"", "", NumberFault::NoNumber, 0, ""},
        {"- 5", "", NumberFault::NoNumber, 0, ""},
        {"--5", "", NumberFault::NoNumber, 0, ""},
        {"2147483647", "", NumberFault::None, INT_MAX, ""},
        {"2147483648", "", NumberFault::OutOfRange, 0, ""},
        {"-2147483648", "", NumberFault::None, INT_MIN, ""},
        {"-2147483649", "", NumberFault::OutOfRange, 0, ""},
        {"99999999999999999999999999", "", NumberFault::OutOfRange, 0, ""},
    };
    for (const Case& c : cases) {
        // The int limits are narrower than the reader's own type, so 2147483648 is refused by the
        // final comparison with the range, while the row of 26 nines already overflows in the
        // digit loop.
        const NumberRead<long long> r = ReadLeadingInteger(c.text, INT_MIN, INT_MAX, c.ends);
        EXPECT_EQ(r.fault, c.fault) << c.text;
        // Value and rest are compared only for accepted rows; in a refused row just the fault
        // counts.
        if (r.ok()) {
            EXPECT_EQ(r.value, c.value) << c.text;
            EXPECT_EQ(r.rest, c.rest) << c.text;
        }
    }
}

TEST(NumberText, IntegersReachTheEndsOfTheWidestRangeWithoutWrapping)
{
    constexpr long long lo = LLONG_MIN;
    constexpr long long hi = LLONG_MAX;
    EXPECT_EQ(ReadLeadingInteger("9223372036854775807", lo, hi).value, LLONG_MAX);
    EXPECT_EQ(ReadLeadingInteger("-9223372036854775808", lo, hi).value, LLONG_MIN);
    EXPECT_EQ(ReadLeadingInteger("999999999999999999", lo, hi).value, 999999999999999999LL);
    // The texts stop at different checks. The first two are one past either end of long long,
    // 18446744073709551615 still fits the unsigned magnitude but not the signed limit, and the
    // last two overflow while their digits are being read.
    for (const std::string_view text : {"9223372036854775808", "-9223372036854775809", "18446744073709551615",
                                        "18446744073709551616", "99999999999999999999999999"})
        EXPECT_EQ(ReadLeadingInteger(text, lo, hi).fault, NumberFault::OutOfRange) << text;
    EXPECT_EQ(ParseWholeInteger<long long>(" -9223372036854775808 "), LLONG_MIN);
}

TEST(NumberText, LeadingDecimals)
{
    struct Case {
        std::string_view text;
        std::string_view ends;
        NumberFault fault;
        double value;
    } const cases[] = {
        {"100.5", "", NumberFault::None, 100.5},
        {" -0.25 ", "", NumberFault::None, -0.25},
        {"+.5", "", NumberFault::None, 0.5},
        {"2.", "", NumberFault::None, 2.0},
        {"1e3", "", NumberFault::None, 1000.0},
        {"2.5,-1", ",", NumberFault::None, 2.5},
        {"1O0.5", "", NumberFault::RunsOn, 0},
        {"10O", "", NumberFault::RunsOn, 0},
        {"7a", "", NumberFault::RunsOn, 0},
        {"1.5.3", "", NumberFault::RunsOn, 0},
        {"0x10", "", NumberFault::RunsOn, 0},
        {"nan", "", NumberFault::NotFinite, 0},
        {"-inf", "", NumberFault::NotFinite, 0},
        {"infinity", "", NumberFault::NotFinite, 0},
        {"1e999", "", NumberFault::OutOfRange, 0},
        {"-1e999", "", NumberFault::OutOfRange, 0},
        {"abc", "", NumberFault::NoNumber, 0},
        {".", "", NumberFault::NoNumber, 0},
        {"-+1", "", NumberFault::NoNumber, 0},
    };
    // The expected values, such as 100.5 and -0.25, are exact in binary, so plain equality is
    // enough.
    for (const Case& c : cases) {
        const NumberRead<double> r = ReadLeadingDecimal(c.text, c.ends);
        // "nan" is NotFinite here but NoNumber for integers, since the decimal conversion
        // recognises the word. "0x10" runs on in both, because reading stops after the 0.
        EXPECT_EQ(r.fault, c.fault) << c.text;
        if (r.ok())
            EXPECT_EQ(r.value, c.value) << c.text;
    }
}

TEST(NumberText, WholeValuesAllowOnlyBlanksAroundTheNumber)
{
    EXPECT_EQ(ParseWholeInteger(" 42 ", 0, 100), 42);
    // The blank ends the number, so the leading read succeeds and the leftover x causes the
    // refusal.
    EXPECT_EQ(ParseWholeInteger("42 x", 0, 100), std::nullopt);
    EXPECT_EQ(ParseWholeInteger("101", 0, 100), std::nullopt);
    EXPECT_EQ(ParseWholeInteger<std::int16_t>("-32768"), -32768);
    // The template takes its limits from the target type and narrows only after the range check,
    // so 32768 is refused instead of wrapping to -32768.
    EXPECT_EQ(ParseWholeInteger<std::int16_t>("32768"), std::nullopt);
    EXPECT_EQ(ParseWholeInteger<std::uint8_t>("255"), 255);
    // An unsigned target has 0 as its lower limit, which refuses the minus value.
    EXPECT_EQ(ParseWholeInteger<std::uint8_t>("-1"), std::nullopt);
    EXPECT_EQ(ParseWholeDecimal("\t-1.5\t"), -1.5);
    EXPECT_EQ(ParseWholeDecimal("1.5 5"), std::nullopt);
    EXPECT_EQ(ParseWholeDecimal("nan"), std::nullopt);
}

TEST(NumberText, DecimalsDoNotFollowTheProcessLocale)
{
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that the pointer refers to.
    const std::string saved = before ? before : "C";
    // A failed call leaves the locale as it was, so skipping here needs no restoring.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma";
    EXPECT_EQ(ParseWholeDecimal("0.5"), 0.5);
    // The comma is not among the end characters, so the 0 before it runs on, even in a locale
    // where the comma is the decimal mark.
    EXPECT_EQ(ParseWholeDecimal("0,5"), std::nullopt);
    // The locale belongs to the whole process and would otherwise carry over into later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberText, QuotedValuesShowControlCharacters)
{
    EXPECT_EQ(QuotedValue("66OO"), "\"66OO\"");
    // Only the escape byte is rewritten, as four visible characters with upper-case hex digits;
    // the bracket and what follows are printable and stay.
    EXPECT_EQ(QuotedValue("1\x1b[2J"), "\"1\\x1B[2J\"");
    // The limits 0 and 9 are passed here too, but the wording names them only for OutOfRange, as
    // the next check shows.
    EXPECT_EQ(IntegerRefusal("7a", NumberFault::RunsOn, 0, 9), "\"7a\" is not a whole number");
    EXPECT_EQ(IntegerRefusal("10", NumberFault::OutOfRange, 0, 9), "\"10\" is not a whole number in 0..9");
    EXPECT_EQ(DecimalRefusal("nan"), "\"nan\" is not a finite decimal number");
}
