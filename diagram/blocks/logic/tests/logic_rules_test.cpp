// The OK checks of the logic and dynamic blocks' dialogs with their messages and the fields they
// put back, and the faces of the blocks.
#include "diagram/blocks/logic/delay.h"
#include "diagram/blocks/logic/dtf.h"
#include "diagram/blocks/logic/integ.h"
#include "diagram/blocks/logic/linearity_dgsum.h"
#include "diagram/blocks/logic/logic_and.h"
#include "diagram/blocks/logic/logic_dtrig.h"
#include "diagram/blocks/logic/logic_rules.h"
#include "diagram/testing/analog_test_util.h"
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::diagram;

namespace {

// The three leading ones are the same in each input, so only the four given fields can cause a
// refusal. The denominator text comes before the numerator text.
DtfDialogInput dtf(double gain, double sampling, std::string den, std::string num)
{
    return {1, 1, 1, gain, sampling, std::move(den), std::move(num)};
}

// Gives the refusal's message, or an empty string for accepted lists, so that an unexpected
// acceptance fails the comparison instead of throwing from std::get.
std::string text(const std::variant<DtfLists, LogicRefusal>& r)
{
    return std::holds_alternative<LogicRefusal>(r) ? std::get<LogicRefusal>(r).box.text : "";
}

// Makes n ones, each followed by a blank, whatever the name says: twenty(21) holds 21 numbers, one
// above the limit.
std::string twenty(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "1 ";
    return s;
}

} // namespace

TEST(LogicChecks, DtfInTheDialogsOrder)
{
    // With all four fields wrong, the message about the gain shows that the gain is tested first.
    EXPECT_EQ(text(CheckDtfDialog(dtf(0.0, 0.0, "", ""), {})), "常系数项不能为0!");
    EXPECT_EQ(std::get<LogicRefusal>(CheckDtfDialog(dtf(0.0, 1, "1", "1"), {})).restore, LogicField::Gain);
    // With a good gain the sampling time is next, still ahead of the two empty lists.
    EXPECT_EQ(text(CheckDtfDialog(dtf(1.0, 0.0, "", ""), {})), "采样时间值必须大于0!");
    EXPECT_EQ(std::get<LogicRefusal>(CheckDtfDialog(dtf(1.0, -1, "1", "1"), {})).restore, LogicField::SamplingTime);
    EXPECT_EQ(text(CheckDtfDialog(dtf(1.0, 1.0, "0, 1", "1"), {})), "分母第一个常数项不能为0!");
    EXPECT_EQ(text(CheckDtfDialog(dtf(1.0, 1.0, "", "1"), {})), "分母第一个常数项不能为0!");
    EXPECT_EQ(text(CheckDtfDialog(dtf(1.0, 1.0, twenty(21), "1"), {})), "对象最高为20阶!");
    EXPECT_EQ(text(CheckDtfDialog(dtf(1.0, 1.0, "1", twenty(21)), {})), "对象最高为20阶!");
    // A numerator without a number would give order -1, which the diagram file cannot keep.
    EXPECT_EQ(text(CheckDtfDialog(dtf(1.0, 1.0, "1", "k="), {})), kMsgEmptyNumerator);
    // Twenty numbers still pass, and the trailing blank adds no entry. Blanks and commas both
    // separate numbers.
    const auto ok = CheckDtfDialog(dtf(2.0, 0.5, twenty(20), "1, 3"), {});
    ASSERT_TRUE(std::holds_alternative<DtfLists>(ok));
    EXPECT_EQ(std::get<DtfLists>(ok).denominator.size(), 20u);
    EXPECT_EQ(std::get<DtfLists>(ok).numerator, (std::vector<double>{1, 3}));
    const auto refusal = std::get<LogicRefusal>(CheckDtfDialog(dtf(0.0, 1, "1", "1"), {}));
    EXPECT_EQ(refusal.box.caption, "错误");
    EXPECT_EQ(refusal.box.icon, MessageIcon::Error);
    EXPECT_TRUE(refusal.box.beep);
}

TEST(LogicChecks, CounterIntegratorAndCyclicTimer)
{
    // Both ends of the range 0 to 65535 are accepted, and the first value beyond either end is
    // refused.
    EXPECT_FALSE(CheckCountDialog(1, 1, 1, {}, 65535));
    EXPECT_FALSE(CheckCountDialog(1, 1, 1, {}, 0));
    EXPECT_EQ(CheckCountDialog(1, 1, 1, {}, 65536)->box.text, kMsgMaxCount);
    EXPECT_EQ(CheckCountDialog(1, 1, 1, {}, -1)->restore, LogicField::MaxCount);

    const auto k = CheckIntegDialog(1, 1, 1, {}, 0.0);
    // Stops the test before an empty optional would be dereferenced.
    ASSERT_TRUE(k);
    EXPECT_EQ(k->box.text, "常系数不能为0!");
    EXPECT_EQ(k->box.caption, "输入错误");
    EXPECT_EQ(k->restore, LogicField::Coefficient);
    // A negative coefficient passes: the check is for zero, not for the sign.
    EXPECT_FALSE(CheckIntegDialog(1, 1, 1, {}, -0.2));

    const CycTime before;
    // The fields are month, day, hour, minute and second; -1 is accepted in the first four but not
    // as the second. The day cases below need a default day other than 29 and 31, because a day
    // equal to the old one is not tested.
    auto cyc = [&](CycTime after) { return CheckCycTimerDialog(1, 1, 1, {}, before, after); };
    EXPECT_EQ(cyc({13, -1, -1, -1, 1})->box.text, "月份应输入一个1到12之间的整数");
    EXPECT_FALSE(cyc({-1, -1, -1, -1, 1}));
    const auto april = cyc({4, 31, -1, -1, 1});
    ASSERT_TRUE(april);
    EXPECT_EQ(april->box.text, "4月份里，日期应该是1到30之间的整数！");
    EXPECT_EQ(april->restore, LogicField::Day);
    // No year is part of the input, so February ends at 28.
    EXPECT_FALSE(cyc({2, 28, -1, -1, 1}));
    EXPECT_TRUE(cyc({2, 29, -1, -1, 1}));
    // An unchanged day is not tested.
    EXPECT_FALSE(CheckCycTimerDialog(1, 1, 1, {}, {1, 31, -1, -1, 1}, {2, 31, -1, -1, 1}));
    EXPECT_EQ(cyc({-1, -1, 24, -1, 1})->box.text, "小时应输入一个0到23之间的整数");
    EXPECT_EQ(cyc({-1, -1, -1, 60, 1})->box.text, "分钟应输入一个0到59之间的整数");
    EXPECT_EQ(cyc({-1, -1, -1, -1, -1})->restore, LogicField::Second);
}

TEST(LogicFaces, TitlesPinsAndSymbols)
{
    // The y axis points up, so a rectangle 50 high runs from 0 to -50 and its face is drawn at
    // negative y.
    CLogicAnd a(CRect{0, 0, 50, -50});
    a.m_label = "AB";
    RecordingContext dc;
    a.Draw(dc, nullptr);
    EXPECT_TRUE(dc.has("text AND @16,-20 h12 c0"));
    EXPECT_TRUE(dc.has("text DI4 @5,-37 h8 c0"));
    EXPECT_TRUE(dc.has("text AB @18,-64 h15 c0")); // 4 + (50 - 10 - 12) / 2, under the page-block label

    CLinearityDgsum s(CRect{0, 0, 50, -50});
    s.m_label = "never";
    RecordingContext ds;
    s.Draw(ds, nullptr);
    EXPECT_TRUE(ds.has("text DS @16,-18 h15 c0"));
    // The label is set, but this face leaves it out, unlike the AND block above.
    EXPECT_FALSE(ds.has("text never @13,-49 h15 c0"));

    CLogicDtrig t(CRect{0, 0, 50, -50});
    RecordingContext dt;
    t.Draw(dt, nullptr);
    EXPECT_TRUE(dt.has("text CP @6,-26 h10 c0"));

    // Delay 5: e and -5s, clipped to the symbol box.
    CDelay d(CRect{0, 0, 60, -40});
    d.m_delayTime = 5;
    RecordingContext dd;
    d.Draw(dd, nullptr);
    // The symbol box lies 4 inside the left and top edges and 6 inside the other two: 60 - 6 = 54
    // and -40 + 6 = -34.
    EXPECT_TRUE(dd.has("clip 4,-4 54,-34"));
    // wE 6, wX 18, d = (50 - 18 - 6) / 2 = 13, a = (30 - 15) / 2 = 7.
    EXPECT_TRUE(dd.has("text e @17,-13 h15 c0"));
    // e starts at 4 + 13 = 17 and the exponent right after it at 17 + 6 = 23. From -4 - 7 = -11
    // the exponent goes 2 up and e 2 down.
    EXPECT_TRUE(dd.has("text -5s @23,-9 h15 c0"));

    // Integrator k = 0.2 over s: W = 18; 15 + 15 + 2 does not fit in 30, so the bar lies at
    // T - 15 - 1 = -20, from 4 + (50 - 18) / 2 = 20 to 38; k at T, s at bar - 2.
    CInteg i(CRect{0, 0, 60, -40});
    i.m_k = 0.2;
    RecordingContext di;
    i.Draw(di, nullptr);
    EXPECT_TRUE(di.has("line 20,-20 38,-20"));
    EXPECT_TRUE(di.has("text 0.2 @20,-4 h15 c0"));
    // s is 6 wide and centred under the bar of 18: 20 + (18 - 6) / 2 = 26.
    EXPECT_TRUE(di.has("text s @26,-22 h15 c0"));

    // The transfer function shows the gain over 1+z and one exponent -1 after the z.
    CDtf f(CRect{0, 0, 80, -60});
    f.m_gain = 2;
    RecordingContext df;
    f.Draw(df, nullptr);
    bool numerator = false, denominator = false, exponent = false;
    // Only the beginning of each line is compared, so positions are left open; the exponent must
    // also have the height 10.
    for (const auto& line : df.texts()) {
        numerator = numerator || line.rfind("text 2 @", 0) == 0;
        denominator = denominator || line.rfind("text 1+z    @", 0) == 0;
        exponent = exponent || (line.rfind("text -1 @", 0) == 0 && line.find(" h10 ") != std::string::npos);
    }
    EXPECT_TRUE(numerator);
    EXPECT_TRUE(denominator);
    EXPECT_TRUE(exponent);
}

TEST(LogicFaces, EveryClassWritesItsTitle)
{
    const std::pair<const char*, const char*> faces[] = {
        {"CLogicOr", "text OR @19,-20 h12 c0"},       {"CLogicNot", "text NOT @5,-10 h12 c0"},
        {"CLogicXor", "text XOR @15,-18 h12 c0"},     {"CLogicSign", "text SIGN @5,-10 h10 c0"},
        {"CLogicRstrig", "text RS @18,-18 h12 c0"},   {"CLogicDpqc", "text DPQC @15,-14 h13 c0"},
        {"CLogicCount", "text COUNT @10,-20 h8 c0"},  {"CLogicComp", "text COMP @12,-20 h8 c0"},
        {"CLogicAlm", "text DA @17,-18 h12 c0"},      {"CCycTimer", "text CT @23,-14 h15 c0"},
        // (60 - 10 - 6) / 2 = 22 and (100 - 10 - 15) / 2 = 37 from the symbol box's left and top.
        {"CDiff", "text S @26,-41 h15 c0"},
    };
    // Here text is the expected line and hides the helper function of the same name.
    for (const auto& [cls, text] : faces) {
        SCOPED_TRACE(cls);
        auto b = dcs::diagram::test::makeBlock(cls);
        RecordingContext dc;
        b->Draw(dc, nullptr);
        EXPECT_TRUE(dc.has(text));
    }
}
