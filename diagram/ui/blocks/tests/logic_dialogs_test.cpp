// The logic and dynamic blocks' dialogs through their real widgets: each dialog's values written
// back on "确定" (inputs, radio groups, parameters), the refusals with their messages and the value
// put back (integrator k, counter maximum, cyclic timer fields, transfer function gain, sampling
// time and lists), the forced digital value dialog, and the pin description dialogs' initial values.
#include "diagram/blocks/logic/cyc_timer.h"
#include "diagram/blocks/logic/delay.h"
#include "diagram/blocks/logic/diff.h"
#include "diagram/blocks/logic/dtf.h"
#include "diagram/blocks/logic/integ.h"
#include "diagram/blocks/logic/linearity_dgsum.h"
#include "diagram/blocks/logic/logic_alm.h"
#include "diagram/blocks/logic/logic_and.h"
#include "diagram/blocks/logic/logic_comp.h"
#include "diagram/blocks/logic/logic_count.h"
#include "diagram/blocks/logic/logic_dpqc.h"
#include "diagram/blocks/logic/logic_dtrig.h"
#include "diagram/blocks/logic/logic_not.h"
#include "diagram/blocks/logic/logic_or.h"
#include "diagram/blocks/logic/logic_rstrig.h"
#include "diagram/blocks/logic/logic_sign.h"
#include "diagram/blocks/logic/logic_xor.h"
#include "diagram/blocks/logic/logic_rules.h"
#include "diagram/ui/blocks/logic/force_digital_dlg.h"
#include "diagram/ui/blocks/logic/pin_description_dlgs.h"
#include "dialog_fixture.h"

#include <functional>

namespace dcs::diagram::test {
namespace {

using LogicDialogs = DialogFixture;

// Four blocks go through the same cycle: open the dialog on the block, change widgets, press OK,
// then Apply. The block is compared after Apply, which is the step that writes to it.
TEST_F(LogicDialogs, ValuesWrittenBack)
{
    auto& gate = Place<CLogicAnd>(1, 1);
    gate.m_inputLines[2] = 5; // DI3 has a line
    auto g = Open(gate);
    EXPECT_FALSE(Combo(g.get(), 1246)->isEnabled());
    Choose(g.get(), 1244, 0);
    Choose(g.get(), 1247, 0);
    ASSERT_TRUE(PressOk(*g));
    g->Apply(gate);
    // Combos 1244 to 1247 stand for inputs 0 to 3. Inputs 0 and 3 were set to 0, while input 1 and
    // the disabled input 2 keep their initial 1.
    EXPECT_EQ(gate.m_diValues, (std::vector<int>{0, 1, 1, 0}));

    auto& comp = Place<CLogicComp>(1, 2);
    auto c = Open(comp);
    // The button is picked by its position among the dialog's children, and the stored comparison
    // is that same index, 3. Adding or moving a radio button in the dialog shifts what this line
    // clicks.
    QTest::mouseClick(c->findChildren<QRadioButton*>().at(3), Qt::LeftButton); // ">="
    Type(c.get(), 1071, "0.5");
    Type(c.get(), 1073, "2");
    ASSERT_TRUE(PressOk(*c));
    c->Apply(comp);
    EXPECT_EQ(comp.m_comparison, 3);
    EXPECT_EQ(comp.m_deadBand, 0.5);
    EXPECT_EQ(comp.m_aiValues[1], 2.0);

    auto& dtrig = Place<CLogicDtrig>(1, 3);
    auto d = Open(dtrig);
    QTest::mouseClick(d->findChildren<QRadioButton*>().at(2), Qt::LeftButton);
    ASSERT_TRUE(PressOk(*d));
    d->Apply(dtrig);
    EXPECT_EQ(dtrig.m_clockEdge, 2);

    auto& sum = Place<CLinearityDgsum>(1, 4);
    auto s = Open(sum);
    Type(s.get(), 1082, "1.5");
    Type(s.get(), 1072, "-4");
    ASSERT_TRUE(PressOk(*s));
    s->Apply(sum);
    EXPECT_EQ(sum.m_k1, 1.5);
    EXPECT_EQ(sum.m_k4, -4.0);
}

TEST_F(LogicDialogs, EveryOtherDialogWritesBackWhatWasTyped)
{
    // Inputs that a row leaves alone show the class's initial value, 0 for CLogicOr and 1 for
    // CLogicXor. A row therefore has to choose the opposite value, or it would pass without any
    // write.
    struct Case {
        const char* className;
        std::vector<std::pair<int, const char*>> typed; // edits; a text "#n" chooses item n of a list
        std::function<bool(const CQvRect&)> holds;
    } cases[] = {
        {"CLogicOr", {{1247, "#1"}}, [](const CQvRect& b) { return b.m_diValues == std::vector<int>{0, 0, 0, 1}; }},
        {"CLogicNot", {{1251, "#0"}}, [](const CQvRect& b) { return b.m_diValues == std::vector<int>{0}; }},
        {"CLogicXor", {{1245, "#0"}}, [](const CQvRect& b) { return b.m_diValues == std::vector<int>{1, 0}; }},
        {"CLogicSign", {{1070, "-2.5"}}, [](const CQvRect& b) { return b.m_aiValues == std::vector<double>{-2.5}; }},
        {"CLogicRstrig", {{1263, "#0"}}, [](const CQvRect& b) { return b.m_diValues[0] == 0; }},
        {"CLogicDpqc", {{1070, "9"}}, [](const CQvRect& b) { return b.m_aiValues == std::vector<double>{9.0}; }},
        {"CLogicAlm",
         {{1075, "5"}, {1080, "-3"}, {1071, "0.5"}},
         [](const CQvRect& b) {
             // The cast is unchecked and relies on the class name in the same row; moved to
             // another row, the lambda would read the wrong type.
             const auto& a = static_cast<const CLogicAlm&>(b);
             return a.m_positiveLimit == 5.0 && a.m_negativeLimit == -3.0 && a.m_deadBand == 0.5;
         }},
        {"CDelay",
         {{1005, "3"}, {1006, "1.5"}},
         [](const CQvRect& b) {
             const auto& d = static_cast<const CDelay&>(b);
             return d.m_delayTime == 3.0 && d.m_initialOutput == 1.5;
         }},
        {"CDiff",
         {{1022, "4"}, {1108, "2"}},
         [](const CQvRect& b) {
             const auto& d = static_cast<const CDiff&>(b);
             return d.m_timeConstant == 4.0 && d.m_gain == 2.0;
         }},
        {"CInteg", {{1012, "0.2"}}, [](const CQvRect& b) { return static_cast<const CInteg&>(b).m_k == 0.2; }},
        // 2 + z^-1 under 4 + 2 z^-1: both lists divided by a0 = 2, b0/a0 = 2.
        {"CDtf",
         {{1016, "2, 1"}, {1017, "4, 2"}, {1022, "0.5"}},
         [](const CQvRect& b) {
             // Two coefficients make order 1. The leading terms are not stored in the arrays: 2, 1
             // leaves 1/2 = 0.5 and 4, 2 leaves 2/2 = 1, while the text stays as typed. These
             // values are exact in binary, so == is enough.
             const auto& d = static_cast<const CDtf&>(b);
             return d.m_denominatorOrder == 1 && d.m_numeratorOrder == 1 && d.m_denominator[0] == 0.5 &&
                    d.m_numerator[0] == 1.0 && d.m_leadingRatio == 2.0 && d.m_samplingTime == 0.5 &&
                    d.m_denominatorText == "2, 1";
         }},
    };
    // The blocks stay in the document, so each one takes a new number on page 1.
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        CQvRect& block = PlaceClass(c.className, 1, number++);
        auto dlg = Open(block);
        for (const auto& [id, text] : c.typed) {
            // One digit is read after the mark, "#1" giving item 1, so a row can name items 0 to
            // 9.
            if (text[0] == '#')
                Choose(dlg.get(), id, text[1] - '0');
            else
                Type(dlg.get(), id, QString::fromUtf8(text));
        }
        ASSERT_TRUE(PressOk(*dlg));
        dlg->Apply(block);
        EXPECT_TRUE(c.holds(block));
    }
}

TEST_F(LogicDialogs, RefusalsPutBackTheRefusedValue)
{
    auto& integ = Place<CInteg>(1, 1);
    integ.m_k = 0.2;
    auto i = Open(integ);
    // A k of 0 is refused, and the edit returns to the 0.2 the block held when the dialog opened.
    Type(i.get(), 1012, "0");
    EXPECT_FALSE(PressOk(*i));
    EXPECT_EQ(LastMessage(), kMsgIntegK);
    EXPECT_EQ(Edit(i.get(), 1012)->text(), "0.2");

    auto& count = Place<CLogicCount>(1, 2);
    auto c = Open(count);
    // The limit is inclusive: 65536 is refused and 65535 taken, both in one dialog, which stays
    // usable after a refusal.
    Type(c.get(), 1148, "65536");
    EXPECT_FALSE(PressOk(*c));
    EXPECT_EQ(LastMessage(), kMsgMaxCount);
    Type(c.get(), 1148, "65535");
    ASSERT_TRUE(PressOk(*c));
    c->Apply(count);
    EXPECT_EQ(count.m_maxCount, 65535);

    auto& dtf = Place<CDtf>(1, 3);
    struct DtfCase {
        int id;
        const char* text;
        const char* message;
        const char* shownAfter; // the edit's text after the refusal
    } dtfCases[] = {
        {1015, "0", kMsgGainZero, "1"},
        {1022, "-1", kMsgSamplingTime, "1"},
        {1016, "0, 1", kMsgLeadingDenominator, "0, 1"},
        {1017, "", kMsgEmptyNumerator, ""},
    };
    for (const DtfCase& k : dtfCases) {
        SCOPED_TRACE(k.message);
        // Nothing is applied in this loop, so each dialog opens on the same unchanged block, and
        // the 1 put back for gain and sampling time is its initial value. The coefficient lists
        // keep the refused text instead, so it can be corrected.
        auto dd = Open(dtf);
        Type(dd.get(), k.id, k.text);
        EXPECT_FALSE(PressOk(*dd));
        EXPECT_EQ(LastMessage(), k.message);
        EXPECT_EQ(Edit(dd.get(), k.id)->text(), k.shownAfter);
    }
}

// The rows depend on their order: an accepted row is applied to the one timer, and the next dialog
// opens on the result. From month 1 and day 31 the second row leads to 4 and 30, which is why
// later rows put back 30.
TEST_F(LogicDialogs, CyclicTimerTestsTheFieldsThatChanged)
{
    auto& t = Place<CCycTimer>(1, 1);
    t.m_month = 1;
    t.m_day = 31;
    // Hour and minute stand at -1, outside the ranges in their messages, yet the second row is
    // accepted because neither was typed. In the fourth row day 29 exceeds the 28 allowed for
    // February, with no leap day, and 30 comes back.
    struct Case {
        std::vector<std::pair<int, const char*>> typed;
        const char* message; // null: accepted
        int refusedId;
        const char* putBack;
    } cases[] = {
        {{{1075, "13"}}, "月份应输入一个1到12之间的整数", 1075, "1"},
        {{{1075, "4"}, {1076, "30"}}, nullptr, 0, ""},
        {{{1076, "31"}}, "4月份里，日期应该是1到30之间的整数！", 1076, "30"},
        {{{1075, "2"}, {1076, "29"}}, "2月份里，日期应该是1到28之间的整数！", 1076, "30"},
        {{{1078, "-1"}}, "秒应输入一个0到59之间的整数", 1078, "1"},
        {{{1143, "24"}}, "小时应输入一个0到23之间的整数", 1143, "-1"},
        {{{1073, "60"}}, "分钟应输入一个0到59之间的整数", 1073, "-1"},
        {{{1075, "2"}}, nullptr, 0, ""}, // the unchanged day 30 is not tested
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "accepted");
        auto dlg = Open(t);
        for (const auto& [id, text] : c.typed)
            Type(dlg.get(), id, text);
        const bool accepted = PressOk(*dlg);
        EXPECT_EQ(accepted, c.message == nullptr);
        if (accepted) {
            dlg->Apply(t);
        } else {
            EXPECT_EQ(LastMessage(), c.message);
            EXPECT_EQ(Edit(dlg.get(), c.refusedId)->text(), c.putBack);
        }
    }
    // Month 2 comes from the last row and day 30 from the second; the refused rows between them
    // were not applied.
    EXPECT_EQ(t.m_month, 2);
    EXPECT_EQ(t.m_day, 30);
}

TEST_F(LogicDialogs, ForcedDigitalValue)
{
    {
        CForceDigitalDlg d;
        d.show();
        d.accept();
        EXPECT_EQ(d.m_value, 0.0) << "the item shown";
    }
    {
        CForceDigitalDlg d;
        d.show();
        Choose(&d, 1312, 1);
        // The value follows the choice at once, without accept, and going back to item 0 resets
        // it.
        EXPECT_EQ(d.m_value, 1.0);
        Choose(&d, 1312, 0);
        EXPECT_EQ(d.m_value, 0.0);
    }
}

TEST_F(LogicDialogs, DescriptionDialogsShowTheInitialValuesOfFreeInputs)
{
    CDeviceInputDescDlg d(log);
    // Both vectors are filled before Load, which carries them into the widgets. They run in
    // parallel, so m_free needs an entry for each of the 13 values.
    d.m_int = {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    d.m_free.assign(13, true);
    d.m_free[2] = false; // S1p wired
    d.Load();
    d.show();
    EXPECT_FALSE(Combo(&d, 1388)->isEnabled());
    EXPECT_EQ(Combo(&d, 1389)->currentText(), "1");
    Choose(&d, 1385, 1); // ToTP
    d.accept();
    // Control ids do not follow the order of the values: 1385 belongs to index 12, while 1388
    // belongs to index 2.
    EXPECT_EQ(d.m_int[12], 1);

    CStepInputDescDlg s(log);
    s.m_int.assign(16, 0);
    s.Load();
    s.show();
    Type(&s, 1070, "x");
    // accept is called directly, without the OK button, so the number check has to sit in accept
    // itself. On failure it reports and stays open, and the same dialog is accepted once 3 is
    // typed.
    s.accept();
    EXPECT_TRUE(s.isVisible()) << "a text that is not a number keeps the dialog open";
    EXPECT_EQ(LastMessage(), kMsgEnterInteger);
    Type(&s, 1070, "3");
    Choose(&s, 1337, 1); // Jstep
    s.accept();
    EXPECT_EQ(s.m_int[0], 3);
    EXPECT_EQ(s.m_int[15], 1);
}

} // namespace
} // namespace dcs::diagram::test
