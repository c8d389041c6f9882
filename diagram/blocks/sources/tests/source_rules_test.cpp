// The OK checks of the tabulated sources and the time condition and time arithmetic dialogs.
#include "diagram/blocks/sources/source_rules.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::diagram;

namespace {

// Reports every number as free, so the number check can refuse only for the numbers themselves.
bool noneTaken(int, int) { return false; }

// Uses a valid, unchanged block number, which leaves the two lists as the only possible reason for
// a refusal.
std::variant<BreakpointArrays, DialogRefusal> check(const char* times, const char* values)
{
    return CheckBreakpointSourceDialog(1, 1, 1, noneTaken, times, values);
}

} // namespace

TEST(SourceRules, TabulatedSourcesTakeOneToTenPointsInRisingTime)
{
    // std::get throws if the check refused, which fails the test. One point fills all ten places
    // of both arrays.
    const auto one = std::get<BreakpointArrays>(check("5", "2"));
    EXPECT_EQ(one.first, (BreakpointArray{5, 5, 5, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(one.second, (BreakpointArray{2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
    // Three points leave seven places, which repeat the last time, 7.
    EXPECT_EQ(std::get<BreakpointArrays>(check("0,5,7", "1,2,3")).first, (BreakpointArray{0, 5, 7, 7, 7, 7, 7, 7, 7, 7}));
    // Ten points are the upper limit and still accepted.
    EXPECT_TRUE(std::holds_alternative<BreakpointArrays>(check("1 2 3 4 5 6 7 8 9 10", "1 2 3 4 5 6 7 8 9 10")));

    // Each row breaks one rule and satisfies the ones checked before it: the eleven points have
    // equal counts, so they get as far as the size limit.
    struct Refused {
        const char* times;
        const char* values;
        const char* text;
    } refused[] = {
        {"1 2 3 4 5 6 7 8 9 10 11", "1 2 3 4 5 6 7 8 9 10 11", "最多有十个折点，请重新输入参数！"},
        {"0,5,5", "1,2,3", "后时刻值不能小于前时刻值，请重新输入参数！"},
        {"5,3", "1,2", "后时刻值不能小于前时刻值，请重新输入参数！"},
        {"0,5,7", "1,2", "时间序列与输出值序列不对应！"},
        {"0,5", "1,2,3", "时间序列与输出值序列不对应！"},
        // Two empty lists leave no point to fill the arrays with.
        {"", "", "至少应有一个折点，请重新输入参数！"},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.times);
        const auto r = check(c.times, c.values);
        // Stops the test here on an accepted input, before the std::get below would throw.
        ASSERT_TRUE(std::holds_alternative<DialogRefusal>(r));
        const DialogRefusal& refusal = std::get<DialogRefusal>(r);
        EXPECT_EQ(refusal.text, c.text);
        EXPECT_EQ(refusal.caption, "参数输入出错！");
        EXPECT_EQ(refusal.icon, MessageIcon::Error);
        EXPECT_TRUE(refusal.beep);
    }
    // The block number is checked first.
    const auto r = CheckBreakpointSourceDialog(1, 1, 0, noneTaken, "", "");
    // The empty lists would be refused as well, so the text shows which check ran first.
    EXPECT_EQ(std::get<DialogRefusal>(r).text, "页号应该是大于0的整数，请重新输入！");
}

TEST(SourceRules, TimeConditionFieldsMustFitTheStoredWord)
{
    // An empty result means accepted.
    EXPECT_FALSE(CheckTimeCondDialog(1, 1, 1, noneTaken, {2000, 13, 15, 25, 0, 0})); // any value a word holds
    EXPECT_FALSE(CheckTimeCondDialog(1, 1, 1, noneTaken, {65535, 0, 0, 0, 0, 0}));
    // One value above the range and two below it; the -1 sits in the last field, so the loop must
    // reach the end.
    for (std::array<int, 6> fields : {std::array<int, 6>{70000, 5, 15, 0, 0, 0}, std::array<int, 6>{2000, 5, 15, 0, 0, -1},
                                      std::array<int, 6>{-2000, 5, 15, 0, 0, 0}}) {
        const CheckResult r = CheckTimeCondDialog(1, 1, 1, noneTaken, fields);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text, "时间设定值应为0到65535之间的整数，请重新输入！");
        EXPECT_EQ(r->caption, "错误");
    }
    // Both the number and the year are wrong, and the number's message wins.
    const CheckResult number = CheckTimeCondDialog(1, 1, -5, noneTaken, {70000, 0, 0, 0, 0, 0});
    ASSERT_TRUE(number);
    EXPECT_EQ(number->text, "页号应该是大于0的整数，请重新输入！");
}

// The last case guards index 0, which must count as a selection and replace the stored 7.
TEST(SourceRules, NoRadioButtonSelectedKeepsTheStoredValue)
{
    EXPECT_EQ(RadioGroupValue(-1, 7), 7);
    EXPECT_EQ(RadioGroupValue(4, 7), 4);
    EXPECT_EQ(RadioGroupValue(0, 7), 0);
}
