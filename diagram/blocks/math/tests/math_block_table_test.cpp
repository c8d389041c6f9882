// Every math and nonlinear block class in one table: kind, pins, record sizes (the run record also
// against the block-kind catalogue), a new block's own fields as hand-built bytes, and the field
// order of the stored record, the run record and the online tail with a distinct value per field.
#include "diagram/blocks/math/math_abs.h"
#include "diagram/blocks/math/math_add.h"
#include "diagram/blocks/math/math_asin.h"
#include "diagram/blocks/math/math_classes.h"
#include "diagram/blocks/math/math_div.h"
#include "diagram/blocks/math/math_exp.h"
#include "diagram/blocks/math/math_maths.h"
#include "diagram/blocks/math/math_mult.h"
#include "diagram/blocks/math/math_nl.h"
#include "diagram/blocks/math/math_power.h"
#include "diagram/blocks/math/math_sin.h"
#include "diagram/blocks/math/math_sqrt.h"
#include "diagram/blocks/math/math_sub.h"
#include "diagram/blocks/math/non_linearity_dead.h"
#include "diagram/blocks/math/non_linearity_gearbl.h"
#include "diagram/blocks/math/non_linearity_hyloop.h"
#include "diagram/blocks/math/non_linearity_line.h"
#include "diagram/blocks/math/non_linearity_magamp.h"
#include "diagram/blocks/math/non_linearity_range_alm.h"
#include "diagram/blocks/math/non_linearity_ratio_alm.h"
#include "diagram/blocks/math/non_linearity_switch.h"
#include "diagram/testing/analog_test_util.h"
#include "diagram/testing/template_block_table.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::diagram::test;

namespace {

// The base that CMathExp and CMathNl are expected to start with. The rows compare bytes, so this
// literal has to round to exactly the double those classes hold; the last test checks their
// members against std::exp(1.0).
constexpr double e = 2.718281828459045;

// Turns a setter for one block class into the CQvRect setter that the table stores, so that rows
// of different classes fit one vector. T has to be named at each call because it cannot be deduced
// from a lambda; it also settles what auto& means in the rows' generic lambdas.
template <class T>
std::function<void(CQvRect&)> with(std::function<void(T&)> f)
{
    // The setter is captured by copy because the returned function outlives this call. A reference
    // dynamic_cast throws std::bad_cast when the block is not a T, so a row whose class name and
    // setter disagree fails instead of writing into the wrong type.
    return [f](CQvRect& b) { f(dynamic_cast<T&>(b)); };
}

// Expected bytes of a run of doubles in the order listed. The changed values within a row differ
// from each other, so two swapped fields give different bytes.
Bytes d(std::initializer_list<double> v) { return RecordBytes{}.d(v).b; }

const std::vector<TemplateBlockCase>& cases()
{
    // After the name and type number come the pin counts, two record sizes, a new block's own
    // fields as stored and as run bytes, the setter, and the same two byte lists after the setter.
    // In rows whose fields are all doubles, both sizes grow by 8 per input and 8 per field:
    // CMathAbs, with one input and two fields, has 220 and 43, and CMathAdd, with four of each,
    // has 40 more, 260 and 83. CMathSin alone adds a last list, for an online tail that differs
    // from its run fields.
    static const std::vector<TemplateBlockCase> rows = {
        {"CMathAdd", 8, 4, 0, 1, 0, 260, 83, d({1, 1, 1, 1}), d({1, 1, 1, 1}),
         with<CMathAdd>([](auto& b) { b.m_k1 = 1.5, b.m_k2 = -2.5, b.m_k3 = 3.25, b.m_k4 = 4.75; }),
         d({1.5, -2.5, 3.25, 4.75}), d({1.5, -2.5, 3.25, 4.75})},
        {"CMathSub", 9, 2, 0, 1, 0, 228, 51, d({1, 1}), d({1, 1}),
         with<CMathSub>([](auto& b) { b.m_k1 = 2, b.m_k2 = -3; }), d({2, -3}), d({2, -3})},
        {"CMathMult", 10, 2, 0, 1, 0, 236, 59, d({1, 1, 0}), d({1, 1, 0}),
         with<CMathMult>([](auto& b) { b.m_k1 = 2, b.m_k2 = 3, b.m_bias = -0.5; }), d({2, 3, -0.5}), d({2, 3, -0.5})},
        {"CMathDiv", 11, 2, 0, 1, 0, 236, 59, d({1, 1, 0}), d({1, 1, 0}),
         with<CMathDiv>([](auto& b) { b.m_k1 = 2, b.m_k2 = 3, b.m_bias = -0.5; }), d({2, 3, -0.5}), d({2, 3, -0.5})},
        // Stored cut-off, Bias, k; written and sent cut-off, k, Bias.
        {"CMathSqrt", 12, 1, 0, 1, 0, 228, 51, d({0.001, 0, 1}), d({0.001, 1, 0}),
         with<CMathSqrt>([](auto& b) { b.m_cutOff = 0.5, b.m_k = 2, b.m_bias = 3; }), d({0.5, 3, 2}), d({0.5, 2, 3})},
        {"CMathAbs", 13, 1, 0, 1, 0, 220, 43, d({1, 0}), d({1, 0}),
         with<CMathAbs>([](auto& b) { b.m_k = 2, b.m_bias = -1; }), d({2, -1}), d({2, -1})},
        {"CMathExp", 14, 1, 0, 1, 0, 228, 51, d({e, 1, 0}), d({e, 1, 0}),
         with<CMathExp>([](auto& b) { b.m_a = 2, b.m_k = 3, b.m_bias = 4; }), d({2, 3, 4}), d({2, 3, 4})},
        {"CMathPower", 15, 1, 0, 1, 0, 228, 51, d({1, 1, 0}), d({1, 1, 0}),
         with<CMathPower>([](auto& b) { b.m_a = -0.5, b.m_k = 3, b.m_bias = 4; }), d({-0.5, 3, 4}), d({-0.5, 3, 4})},
        {"CMathNl", 16, 1, 0, 1, 0, 228, 51, d({e, 1, 0}), d({e, 1, 0}),
         with<CMathNl>([](auto& b) { b.m_a = 10, b.m_k = 3, b.m_bias = 4; }), d({10, 3, 4}), d({10, 3, 4})},
        // The selector: a 16-bit word stored, an int32 written; the sine's frame has a reserved
        // word between the selector and k, the inverse's has none.
        {"CMathSin", 17, 1, 0, 1, 0, 224, 51, RecordBytes{}.w({0}).d({1, 0}).b, RecordBytes{}.i({0}).d({1, 0}).b,
         with<CMathSin>([](auto& b) { b.m_function = 2, b.m_k = 1.5, b.m_bias = -2; }),
         RecordBytes{}.w({2}).d({1.5, -2}).b, RecordBytes{}.i({2}).d({1.5, -2}).b,
         RecordBytes{}.i({2, 0}).d({1.5, -2}).b},
        {"CMathAsin", 18, 1, 0, 1, 0, 224, 47, RecordBytes{}.w({0}).d({1, 0}).b, RecordBytes{}.i({0}).d({1, 0}).b,
         with<CMathAsin>([](auto& b) { b.m_function = 1, b.m_k = 1.5, b.m_bias = -2; }),
         RecordBytes{}.w({1}).d({1.5, -2}).b, RecordBytes{}.i({1}).d({1.5, -2}).b},
        // A new polynomial shows "1," with six zero coefficients.
        {"CMathMaths", 19, 1, 0, 1, 0, 252, 75, RecordBytes{}.str("1,").d({0, 0, 0, 0, 0, 0}).b, d({0, 0, 0, 0, 0, 0}),
         with<CMathMaths>([](auto& b) {
             // The text names three coefficients while the array below holds six. The expected
             // stored record carries both exactly as set, so a class that parsed the text again
             // while writing would fail here, and the run record shows the array alone.
             b.m_coefficientText = "1 2 3";
             b.m_coefficients = {1, 2, 3, 4, 5, 6};
         }),
         RecordBytes{}.str("1 2 3").d({1, 2, 3, 4, 5, 6}).b, d({1, 2, 3, 4, 5, 6})},
        {"CNonLinearityRange", 82, 3, 0, 1, 0, 220, 43, {}, {}, {}, {}, {}},
        {"CNonLinearityRangeAlm", 83, 1, 0, 0, 1, 228, 51, d({0, 50, -50}), d({0, 50, -50}),
         with<CNonLinearityRangeAlm>([](auto& b) { b.m_alarmBand = 1, b.m_alarmHigh = 2, b.m_alarmLow = 3; }),
         d({1, 2, 3}), d({1, 2, 3})},
        {"CNonLinearityRatio", 84, 3, 0, 1, 0, 220, 43, {}, {}, {}, {}, {}},
        {"CNonLinearityRatioAlm", 85, 1, 0, 0, 1, 228, 51, d({50, -50, 0}), d({50, -50, 0}),
         with<CNonLinearityRatioAlm>([](auto& b) { b.m_alarmHigh = 1, b.m_alarmLow = 2, b.m_alarmBand = 3; }),
         d({1, 2, 3}), d({1, 2, 3})},
        {"CNonLinearityDead", 86, 1, 0, 1, 0, 228, 51, d({1, -1, 1}), d({1, -1, 1}),
         with<CNonLinearityDead>([](auto& b) { b.m_k = 2, b.m_d1 = -3, b.m_d2 = 4; }), d({2, -3, 4}), d({2, -3, 4})},
        // Bias is the dialog's first field but the third double.
        {"CNonLinearitySwitch", 87, 1, 0, 1, 0, 228, 51, d({1, 1, 0}), d({1, 1, 0}),
         with<CNonLinearitySwitch>([](auto& b) { b.m_bias = 2.5, b.m_d = 3, b.m_y = 4; }), d({3, 4, 2.5}),
         d({3, 4, 2.5})},
        {"CNonLinearityGearbl", 88, 1, 0, 1, 0, 220, 43, d({1, 1}), d({1, 1}),
         with<CNonLinearityGearbl>([](auto& b) { b.m_g = -2, b.m_y = 3; }), d({-2, 3}), d({-2, 3})},
        {"CNonLinearityHyloop", 89, 1, 0, 1, 0, 228, 51, d({1, 1, -1}), d({1, 1, -1}),
         with<CNonLinearityHyloop>([](auto& b) { b.m_d = 2, b.m_y1 = 3, b.m_y2 = 4; }), d({2, 3, 4}), d({2, 3, 4})},
        {"CNonLinearityMagamp", 90, 1, 0, 1, 0, 228, 51, d({1, 1, 1}), d({1, 1, 1}),
         with<CNonLinearityMagamp>([](auto& b) { b.m_d = 2, b.m_m = 3, b.m_y = 4; }), d({2, 3, 4}), d({2, 3, 4})},
        {"CNonLinearityLine", 91, 1, 0, 1, 0, 364, 187, RecordBytes{}.str("0.,").str("0.,").zeros(160).b,
         RecordBytes{}.zeros(160).b, with<CNonLinearityLine>([](auto& b) {
             // The texts list two points each while the arrays hold ten. The inputs run from 0 to
             // 9 and the outputs from 10 to 19, so an exchanged pair of arrays or a shifted
             // element shows in the bytes. The run form is the twenty doubles without the texts,
             // 160 bytes.
             b.m_table = {"0 1", "2 3", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}};
         }),
         RecordBytes{}.str("0 1").str("2 3").d({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}).d({10, 11, 12, 13, 14, 15, 16, 17, 18, 19}).b,
         RecordBytes{}.d({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}).d({10, 11, 12, 13, 14, 15, 16, 17, 18, 19}).b},
    };
    // The vector is static, so the returned reference stays valid and both uses in the test below
    // see the same rows, built once on the first call.
    return rows;
}

} // namespace

TEST(MathBlockTable, EveryClassRecordsItsFieldsInItsOrder)
{
    for (const auto& c : cases())
        ExpectTemplateBlock(c);
    // Both sides must come to 22. A class added to MathBlockClasses() without a row here breaks
    // the equality, so the table has to grow with the list.
    EXPECT_EQ(cases().size(), MathBlockClasses().size());
}

TEST(MathBlockTable, EulersNumberIsExpOfOne)
{
    // One block is built from a rectangle and the other by its default constructor, so the base is
    // checked after either way of construction.
    CMathExp exp(CRect{0, 30, 30, 0});
    CMathNl nl;
    // The comparison is exact, with no tolerance, because the base is saved as a raw double and a
    // difference in the last bit would already change the record's bytes.
    EXPECT_EQ(exp.m_a, std::exp(1.0));
    EXPECT_EQ(nl.m_a, std::exp(1.0));
}
