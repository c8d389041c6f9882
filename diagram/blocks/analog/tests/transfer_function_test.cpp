/*
 * Pins down the arithmetic and the text forms of the transfer function rules. Small polynomials
 * with hand-computed results cover the normalisation, including the places it leaves alone and the
 * inputs it refuses. The remaining tests read coefficient lists from text and write them back,
 * with the 20-number limit and the decimal point under a foreign locale.
 */
#include "diagram/blocks/analog/transfer_function.h"

#include <gtest/gtest.h>

#include <clocale>
#include <vector>

using namespace dcs::diagram;

namespace {

Ctf1Array filled(double v)
{
    Ctf1Array a;
    a.fill(v);
    return a;
}

} // namespace

TEST(TransferFunction, NormalisesTheWorkedExample)
{
    // 1 s + 3 over 2 s^2 + 4 s + 6.
    std::vector<double> p{2, 4, 6}, q{1, 3};
    int order = -1;
    // The 9s are markers: a place that still holds 9 afterwards was not written.
    Ctf1Array den = filled(9), num = filled(9);
    double feed = 9;
    ASSERT_TRUE(NormaliseTransferFunction(p, q, order, den, num, feed));
    EXPECT_EQ(order, 2);
    EXPECT_EQ(den[0], 2.0);
    EXPECT_EQ(den[1], 3.0);
    EXPECT_EQ(feed, 0.0);
    EXPECT_EQ(num[0], 0.5);
    EXPECT_EQ(num[1], 1.5);
    EXPECT_EQ(num[2], 3.0); // the last numerator number, left over undivided
    // Entries from the order on (denominator) and after it (numerator) keep their contents.
    for (int i = 2; i < kCtf1ArraySize; ++i)
        EXPECT_EQ(den[i], 9.0) << i;
    for (int i = 3; i < kCtf1ArraySize; ++i)
        EXPECT_EQ(num[i], 9.0) << i;
}

// With as many numerator as denominator numbers, the leading pair gives the feedthrough, 4 / 2 =
// 2, and the next gives 6 / 2 = 3.
TEST(TransferFunction, EqualOrdersGiveAFeedthrough)
{
    std::vector<double> p{2, 2}, q{4, 6};
    int order = 0;
    Ctf1Array den{}, num{};
    double feed = 0;
    ASSERT_TRUE(NormaliseTransferFunction(p, q, order, den, num, feed));
    EXPECT_EQ(order, 1);
    EXPECT_EQ(den[0], 1.0);
    EXPECT_EQ(feed, 2.0);
    EXPECT_EQ(num[0], 3.0);
    EXPECT_EQ(num[1], 6.0); // left over undivided, as in every order
}

TEST(TransferFunction, TwentyCoefficientsAndRefusedInputs)
{
    // Twenty numbers fill the arrays exactly. The single numerator number lands in the last
    // aligned place, so it appears divided at index 18 and undivided at index 19.
    std::vector<double> p(20, 1.0), q{1};
    int order = 0;
    Ctf1Array den{}, num{};
    double feed = 0;
    ASSERT_TRUE(NormaliseTransferFunction(p, q, order, den, num, feed));
    EXPECT_EQ(order, 19);
    EXPECT_EQ(num[18], 1.0);
    EXPECT_EQ(num[19], 1.0);

    // Outside what the dialog lets through: nothing changes.
    order = 7;
    // In turn: one number too many, no numbers, a zero divisor, and a numerator longer than its
    // denominator. The 7 set above must survive all four.
    std::vector<double> tooLong(21, 1.0), empty, leadingZero{0, 1}, two{1, 1}, three{1, 1, 1};
    EXPECT_FALSE(NormaliseTransferFunction(tooLong, q, order, den, num, feed));
    EXPECT_FALSE(NormaliseTransferFunction(empty, empty, order, den, num, feed));
    EXPECT_FALSE(NormaliseTransferFunction(leadingZero, q, order, den, num, feed));
    EXPECT_FALSE(NormaliseTransferFunction(two, three, order, den, num, feed));
    EXPECT_EQ(order, 7);
}

TEST(TransferFunction, ListsForTheRunRecordAndTheUpload)
{
    CoefficientList l = ReadCoefficientList("1., 1., ");
    EXPECT_EQ(l.count, 2);
    EXPECT_EQ(l.values[0], 1.0);
    EXPECT_EQ(l.values[1], 1.0);
    for (int i = 2; i < kCtf1ArraySize; ++i)
        EXPECT_EQ(l.values[i], 0.0);

    // More than 20 numbers: 20 are kept.
    std::string many;
    for (int i = 1; i <= 25; ++i)
        many += std::to_string(i) + ",";
    l = ReadCoefficientList(many);
    EXPECT_EQ(l.count, 20);
    EXPECT_EQ(l.values[19], 20.0);

    EXPECT_EQ(CoefficientListText(std::vector<double>{1, 1}), "1.000000,1.000000,");
    EXPECT_EQ(CoefficientListText(std::vector<double>{-0.5, 1234.5678915}), "-0.500000,1234.567892,");
    EXPECT_EQ(CoefficientListText({}), "");
}

TEST(TransferFunction, ListTextIgnoresTheProcessLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    std::string text = CoefficientListText(std::vector<double>{2.5});
    // The locale belongs to the whole process, so it is restored before the result is checked.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "2.500000,");
}
