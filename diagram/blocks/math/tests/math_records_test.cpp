// Whole records of math blocks against bytes written out here: the trigonometric selector as a
// 16-bit word in the diagram file and an int32 in the run record, and the texts that the
// polynomial and piecewise-linear blocks rebuild when a run record is read back.
#include "diagram/blocks/math/math_maths.h"
#include "diagram/blocks/math/math_sin.h"
#include "diagram/blocks/math/non_linearity_line.h"
#include "diagram/testing/analog_test_util.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::diagram::test;

namespace {

Bytes runOf(int type, int seq, const Bytes& tail)
{
    RecordBytes r = runCommon(type, seq, 1, 1, 0, 1, 0, {0.0}, {});
    return r.bytes(tail).b;
}

} // namespace

TEST(MathRecords, SineSelectorIsAWordInTheDiagramFileAndAnInt32InTheRunRecord)
{
    RecordBytes stored = commonStored(17, 1, 40, 1, 1, 0, 1, 0, {0.0}, {});
    stored.w({2}).d({1.0, 0.0});
    CMathSin loaded;
    loadStored(loaded, stored.b);
    EXPECT_EQ(loaded.m_function, 2);
    EXPECT_EQ(storedRecord(loaded), stored.b);

    const Bytes run = runOf(17, 40, RecordBytes{}.i({2}).d({1.0, 0.0}).b);
    ASSERT_EQ(run.size(), 224u);
    EXPECT_EQ(loadLE<std::int32_t>(run.data() + 204), 2);
    EXPECT_EQ(runRecord(loaded), run);

    // A selector beyond the word comes back as its low 16 bits, read without sign.
    loaded.m_function = -1;
    Bytes again = storedRecord(loaded);
    CMathSin reread;
    loadStored(reread, again);
    EXPECT_EQ(reread.m_function, 65535);
}

TEST(MathRecords, PolynomialTextIsRebuiltUpToTheLastCoefficientThatIsNotZero)
{
    struct Case {
        PolynomialCoefficients k;
        const char* text;
    } cases[] = {
        {{1, 0, 2.5, 0, 0, 0}, "1.000000,0.000000,2.500000,"},
        {{0, 0, 0, 0, 0, 3}, "0.000000,0.000000,0.000000,0.000000,0.000000,3.000000,"},
        {{0, 0, 0, 0, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        CMathMaths b(CRect{0, 30, 30, 0});
        b.m_coefficientText = "typed";
        const Bytes run = runOf(19, 0, RecordBytes{}.d({c.k[0], c.k[1], c.k[2], c.k[3], c.k[4], c.k[5]}).b);
        loadRun(b, run);
        EXPECT_EQ(b.m_coefficients, c.k);
        EXPECT_EQ(b.m_coefficientText, c.text);
    }
    // The text alone is no part of the run record: a new block writes six zeros.
    CMathMaths fresh(CRect{0, 30, 30, 0});
    EXPECT_EQ(runRecord(fresh), runOf(19, 0, RecordBytes{}.zeros(48).b));
}

TEST(MathRecords, LineTextsAreRebuiltFromTheTrailingRepeatsOfTheInputs)
{
    struct Case {
        std::vector<double> x, y;
        const char* inputs;
        const char* outputs;
    } cases[] = {
        {{0, 10, 20, 20, 20, 20, 20, 20, 20, 20}, {0, 50, 100, 100, 100, 100, 100, 100, 100, 100},
         "0.000000,10.000000,20.000000,", "0.000000,50.000000,100.000000,"},
        // A last breakpoint whose input repeats the one before it is not restored.
        {{0, 10, 10, 10, 10, 10, 10, 10, 10, 10}, {0, 5, 8, 8, 8, 8, 8, 8, 8, 8}, "0.000000,10.000000,",
         "0.000000,5.000000,"},
        // Repeats in the outputs alone keep every point.
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
         "0.000000,1.000000,2.000000,3.000000,4.000000,5.000000,6.000000,7.000000,8.000000,9.000000,",
         "4.000000,4.000000,4.000000,4.000000,4.000000,4.000000,4.000000,4.000000,4.000000,4.000000,"},
        {{7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, "7.000000,", "1.000000,"},
    };
    for (const Case& c : cases) {
        RecordBytes tail;
        for (double v : c.x)
            tail.put(v);
        for (double v : c.y)
            tail.put(v);
        const Bytes run = runOf(91, 12, tail.b);
        ASSERT_EQ(run.size(), 364u);
        EXPECT_EQ(loadLE<double>(run.data() + 204), c.x[0]);
        EXPECT_EQ(loadLE<double>(run.data() + 284), c.y[0]);
        CNonLinearityLine b(CRect{0, 30, 40, 0});
        loadRun(b, run);
        EXPECT_EQ(b.m_table.firstText, c.inputs);
        EXPECT_EQ(b.m_table.secondText, c.outputs);
        EXPECT_EQ(b.rectCount, 12);
    }
}

TEST(MathRecords, AShortRunRecordChangesNothing)
{
    CNonLinearityLine b(CRect{0, 30, 40, 0});
    b.rectCount = 5;
    Bytes run = runRecord(b);
    run.pop_back();
    b.m_table.firstText = "1,2";
    CArchive ar(run, nullptr);
    EXPECT_THROW(b.ReadRunRecord(ar), ArchiveError);
    EXPECT_EQ(b.m_table.firstText, "1,2");
    EXPECT_EQ(b.rectCount, 5);
}
