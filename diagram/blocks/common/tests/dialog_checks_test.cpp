#include "diagram/blocks/common/dialog_checks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dcs::diagram;

namespace {

// Page 3 holds blocks 1 and 2.
bool takenOnPage3(int page, int number) { return page == 3 && (number == 1 || number == 2); }

std::string text(const CheckResult& r) { return r ? r->text : std::string(); }

} // namespace

TEST(BlockDialogCheck, NumberMustBePositiveAndFree)
{
    auto r = CheckBlockDialog(3, 5, 0, takenOnPage3);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (DialogRefusal{"页号应该是大于0的整数，请重新输入！", "错误", MessageIcon::Warning, false,
                                 RestoreField::BlockNumber}));
    EXPECT_EQ(text(CheckBlockDialog(3, 5, -4, takenOnPage3)), kMsgBlockNumberNotPositive);

    r = CheckBlockDialog(3, 5, 2, takenOnPage3);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "在第3页内已经存在2号块,请重新输入块号！");
    EXPECT_EQ(r->caption, "错误");
    EXPECT_EQ(r->restore, RestoreField::BlockNumber);

    // An unchanged number is not searched for; a free one passes; another page is free.
    EXPECT_FALSE(CheckBlockDialog(3, 2, 2, takenOnPage3));
    EXPECT_FALSE(CheckBlockDialog(3, 5, 6, takenOnPage3));
    EXPECT_FALSE(CheckBlockDialog(4, 5, 2, takenOnPage3));

    // The diagram file keeps block numbers in 16 bits: a larger one is refused like a number below
    // 1, also where only the positive check runs.
    EXPECT_FALSE(CheckBlockDialog(3, 5, 65535, takenOnPage3));
    for (int n : {65536, 70001}) {
        r = CheckBlockDialog(3, 5, n, takenOnPage3);
        ASSERT_TRUE(r) << n;
        EXPECT_EQ(r->text, kMsgBlockNumberNotPositive);
        EXPECT_EQ(r->restore, RestoreField::BlockNumber);
    }
}

TEST(PidDialogCheck, DuplicatePointsInPairOrder)
{
    struct Case {
        BoundPoints points;
        const char* message; // empty: accepted
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, ""},           // all unbound: no duplicate
        {{5, 6, 7, 5}, ""},           // DO is a logic point, never compared
        {{5, 5, 0, 0}, kMsgPvSpSamePoint},
        {{5, 0, 5, 0}, kMsgPvAoSamePoint},
        {{0, 5, 5, 0}, kMsgSpAoSamePoint},
        {{5, 5, 5, 0}, kMsgPvSpSamePoint}, // the first pair wins
        {{0, 0, 7, 0}, ""},
    };
    for (const auto& c : cases) {
        auto r = CheckPidDialog(1, 1, 1, takenOnPage3, c.points);
        EXPECT_EQ(text(r), c.message);
        if (r) {
            EXPECT_EQ(r->caption, "") << "application box, captioned with the application title";
            EXPECT_EQ(r->icon, MessageIcon::Warning);
        }
    }
    // The block number is checked before the points.
    EXPECT_EQ(text(CheckPidDialog(3, 5, 1, takenOnPage3, {5, 5, 0, 0})), "在第3页内已经存在1号块,请重新输入块号！");
}

TEST(SncDialogCheck, Order)
{
    // Both gains bad: only the initial gain message.
    EXPECT_EQ(text(CheckSncDialog(3, 5, 6, takenOnPage3, 0.0, -1.0, {})), kMsgInitialGain);
    EXPECT_EQ(text(CheckSncDialog(3, 5, 6, takenOnPage3, -2.0, 1.0, {})), kMsgInitialGain);
    EXPECT_EQ(text(CheckSncDialog(3, 5, 6, takenOnPage3, NAN, 1.0, {})), kMsgInitialGain);
    // A number in use together with a bad correction: the correction message comes first.
    EXPECT_EQ(text(CheckSncDialog(3, 5, 1, takenOnPage3, 1.0, 0.0, {})), kMsgGainCorrection);
    // A non-positive number comes before everything.
    EXPECT_EQ(text(CheckSncDialog(3, 5, 0, takenOnPage3, 0.0, 0.0, {})), kMsgBlockNumberNotPositive);
    EXPECT_EQ(text(CheckSncDialog(3, 5, 1, takenOnPage3, 1.0, 1.0, {})), "在第3页内已经存在1号块,请重新输入块号！");
    EXPECT_EQ(text(CheckSncDialog(3, 5, 6, takenOnPage3, 1.0, 1.0, {0, 4, 4, 0})), kMsgSpAoSamePoint);
    EXPECT_FALSE(CheckSncDialog(3, 5, 6, takenOnPage3, 0.5, 2.0, {1, 2, 3, 1}));
    auto r = CheckSncDialog(3, 5, 6, takenOnPage3, 1.0, 0.0, {});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->caption, "错误");
}

TEST(Ctf1DialogCheck, OrderTable)
{
    struct Case {
        double gain;
        const char* den;
        const char* num;
        const char* message; // empty: accepted
        RestoreField restore;
    };
    const Case cases[] = {
        {0.0, "1 1", "1 1 1", kMsgGainZero, RestoreField::Gain},       // gain first
        {1.0, "1, 1", "1, 1, 1", kMsgNumeratorOrder, RestoreField::None}, // M > N
        {1.0, "0, 1", "1", kMsgLeadingDenominator, RestoreField::None},
        {1.0, "", "", kMsgLeadingDenominator, RestoreField::None},      // empty counts as 0
        {1.0, "0 1", "1 2 3", kMsgNumeratorOrder, RestoreField::None},  // M > N before leading 0
        {1.0, "1,3", "2,4,6", kMsgNumeratorOrder, RestoreField::None},  // numerator 2,4,6 over 1,3
        {1.0, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21", "1", kMsgOrderLimit, RestoreField::None},
        {1.0, "0 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21", "1", kMsgLeadingDenominator,
         RestoreField::None},
        {1.0, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20", "1", "", RestoreField::None},
        {-3.0, "1., 1., ", "1., ", "", RestoreField::None},
    };
    for (const auto& c : cases) {
        Ctf1DialogInput in{1, 1, 1, c.gain, c.den, c.num};
        auto result = CheckCtf1Dialog(in, takenOnPage3);
        if (*c.message == 0) {
            EXPECT_TRUE(std::holds_alternative<Ctf1Lists>(result)) << c.den;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<DialogRefusal>(result)) << c.den;
        const auto& refusal = std::get<DialogRefusal>(result);
        EXPECT_EQ(refusal.text, c.message) << c.den;
        EXPECT_EQ(refusal.caption, "错误");
        EXPECT_EQ(refusal.icon, MessageIcon::Error);
        EXPECT_TRUE(refusal.beep);
        EXPECT_EQ(refusal.restore, c.restore);
    }

    // The block number is checked before the gain, with a warning icon and no beep.
    auto r = CheckCtf1Dialog({3, 5, 2, 0.0, "1 1", "1"}, takenOnPage3);
    ASSERT_TRUE(std::holds_alternative<DialogRefusal>(r));
    EXPECT_EQ(std::get<DialogRefusal>(r).text, "在第3页内已经存在2号块,请重新输入块号！");
    EXPECT_EQ(std::get<DialogRefusal>(r).icon, MessageIcon::Warning);

    auto ok = CheckCtf1Dialog({1, 1, 1, 1.0, "2,4,6", "1,3"}, takenOnPage3);
    ASSERT_TRUE(std::holds_alternative<Ctf1Lists>(ok));
    EXPECT_EQ(std::get<Ctf1Lists>(ok).denominator, (std::vector<double>{2, 4, 6}));
    EXPECT_EQ(std::get<Ctf1Lists>(ok).numerator, (std::vector<double>{1, 3}));
}
