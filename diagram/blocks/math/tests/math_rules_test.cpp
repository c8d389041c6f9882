// The OK checks of the logarithm, polynomial and piecewise-linear dialogs, with their messages.
#include "diagram/blocks/math/math_rules.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dcs;
using namespace dcs::diagram;

namespace {

// Block 2 of page 1 is taken.
bool taken(int page, int number) { return page == 1 && number == 2; }

// Throws std::bad_variant_access when the check accepted the input, so a missing refusal fails the
// test instead of going unnoticed.
template <class T>
DialogRefusal refusalOf(const std::variant<T, DialogRefusal>& r)
{
    return std::get<DialogRefusal>(r);
}

} // namespace

// Each accepted base must come back as typed, and each refused one replaced by the last argument.
// 1.0000001 passes, so the comparison with 1 has no tolerance that wide.
TEST(MathRules, LogarithmBaseAboveZeroAndNotOne)
{
    struct Case {
        double base;
        bool accepted;
    } cases[] = {{1.0, false}, {0.0, false}, {-2.0, false}, {1.0000001, true}, {10.0, true}, {0.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        // A copy, because the check writes to its base argument and c.base is still needed for the
        // comparison.
        double base = c.base;
        const CheckResult r = CheckLogarithmDialog(1, 1, 1, taken, base, 3.0);
        if (c.accepted) {
            EXPECT_FALSE(r);
            EXPECT_EQ(base, c.base);
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text, "底数应大于零且不等于1");
        EXPECT_EQ(r->caption, "输入参数出错！");
        EXPECT_EQ(r->icon, MessageIcon::Error);
        EXPECT_EQ(base, 3.0) << "the base is put back";
    }
    // A refused block number is the only message: the base is not tested.
    double base = 1.0;
    // Base 1.0 would be refused on its own and replaced by 3.0; still finding 1.0 afterwards shows
    // that the block number was checked first.
    const CheckResult r = CheckLogarithmDialog(1, 1, 2, taken, base, 3.0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "在第1页内已经存在2号块,请重新输入块号！");
    EXPECT_EQ(base, 1.0);
}

TEST(MathRules, PolynomialTakesUpToSixCoefficients)
{
    // std::get throws on a refusal, so each text used with k must be acceptable.
    auto k = [](const std::string& text) { return std::get<PolynomialCoefficients>(CheckPolynomialDialog(1, 1, 1, taken, text)); };
    // A trailing comma adds no coefficient, and missing ones are filled with zeros.
    EXPECT_EQ(k("1,"), (PolynomialCoefficients{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(k("2"), (PolynomialCoefficients{2, 0, 0, 0, 0, 0}));
    // An empty text is accepted as six zeros, whereas empty breakpoint lists are refused.
    EXPECT_EQ(k(""), (PolynomialCoefficients{}));
    EXPECT_EQ(k("1, -2, 3.5, 0, 5e1, .5"), (PolynomialCoefficients{1, -2, 3.5, 0, 50, 0.5}));

    // One number more than the six that order 5 needs.
    const auto seven = CheckPolynomialDialog(1, 1, 1, taken, "1,2,3,4,5,6,7");
    const DialogRefusal r = refusalOf(seven);
    EXPECT_EQ(r.text, "数学多项式最高为5阶");
    EXPECT_EQ(r.caption, "参数输入出错！");
    EXPECT_EQ(r.icon, MessageIcon::Error);
    EXPECT_TRUE(r.beep);
    // The text "1" is acceptable, so this refusal comes from the numbers alone.
    EXPECT_EQ(refusalOf(CheckPolynomialDialog(1, 1, 0, taken, "1")).text, "页号应该是大于0的整数，请重新输入！");
}

TEST(MathRules, LineBreakpointsOfEqualCountsOneToTen)
{
    const auto ok = CheckLineDialog(1, 1, 1, taken, "0, 10, 20", "0, 50, 100");
    const auto& a = std::get<BreakpointArrays>(ok);
    // Three points fill slots 0 to 2, and the last point is repeated through slot 9.
    EXPECT_EQ(a.first, (BreakpointArray{0, 10, 20, 20, 20, 20, 20, 20, 20, 20}));
    EXPECT_EQ(a.second, (BreakpointArray{0, 50, 100, 100, 100, 100, 100, 100, 100, 100}));
    // Any order is taken as typed.
    EXPECT_EQ(std::get<BreakpointArrays>(CheckLineDialog(1, 1, 1, taken, "20 10 0", "1 2 3")).first,
              (BreakpointArray{20, 10, 0, 0, 0, 0, 0, 0, 0, 0}));
    // A new block's texts: one breakpoint (0, 0).
    EXPECT_EQ(std::get<BreakpointArrays>(CheckLineDialog(1, 1, 1, taken, "0.,", "0.,")), BreakpointArrays{});
    // Ten points are the limit and leave no slot to pad.
    EXPECT_TRUE(std::holds_alternative<BreakpointArrays>(
        CheckLineDialog(1, 1, 1, taken, "1 2 3 4 5 6 7 8 9 10", "1 2 3 4 5 6 7 8 9 10")));

    // The captions differ in their closing mark, so each row carries its own. Eleven points stand
    // in both lists, so the limit refuses them and not the count comparison.
    struct Refused {
        const char* inputs;
        const char* outputs;
        const char* text;
        const char* caption;
    } refused[] = {
        {"0 1 2", "0 1", "折点输入输出序列个数应相等！", "输入错误"},
        {"1 2 3 4 5 6 7 8 9 10 11", "1 2 3 4 5 6 7 8 9 10 11", "最多有十个折点，请重新输入参数！", "输入错误！"},
        // Two empty lists leave no breakpoint to fill the arrays with.
        {"", " , ", "至少应有一个折点，请重新输入参数！", "输入错误"},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.inputs);
        const DialogRefusal r = refusalOf(CheckLineDialog(1, 1, 1, taken, c.inputs, c.outputs));
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.caption, c.caption);
        EXPECT_EQ(r.icon, MessageIcon::Error);
        EXPECT_TRUE(r.beep);
    }
}
