// What the dialogs look up in the document: block numbers in use and the points bound by blocks
// of every family.
#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/analog/control_snc.h"
#include "diagram/blocks/common/document_rules.h"
#include "diagram/blocks/control/control_device.h"
#include "diagram/blocks/control/control_setpoint.h"
#include "diagram/blocks/io/io_am.h"
#include "diagram/blocks/io/io_dm.h"
#include "diagram/testing/analog_test_util.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::diagram;

TEST(DocumentRules, BlockNumbersInUse)
{
    ObjectList objects;
    auto a = std::make_shared<CControlPid>(CRect{0, 0, 60, -100});
    a->m_page = 2, a->m_blockNumber = 3;
    objects.push_back(a);
    auto taken = BlockNumberTakenIn(objects);
    EXPECT_TRUE(taken(2, 3));
    EXPECT_FALSE(taken(2, 4));
    EXPECT_FALSE(taken(1, 3));
    EXPECT_EQ(CheckBlockDialog(2, 1, 3, taken)->text, "在第2页内已经存在3号块,请重新输入块号！");
}

TEST(DocumentRules, CollectsBindingsOfEveryFamily)
{
    ObjectList objects;
    auto am = std::make_shared<CIoAm>(CRect{0, 0, 50, -40});
    am->m_point.number = 1;
    auto dm = std::make_shared<CIoDm>(CRect{0, 0, 50, -40});
    dm->m_point.number = 2;
    auto sp = std::make_shared<CControlSetpoint>(CRect{0, 0, 60, -40});
    sp->m_point.number = 3;
    auto dev = std::make_shared<CControlDevice>(CRect{0, 0, 70, -140});
    dev->m_points.numbers[18] = 4;
    auto pid = std::make_shared<CControlPid>(CRect{0, 0, 60, -100});
    pid->SetPoints({5, 6, 7, 8});
    auto snc = std::make_shared<CControlSnc>(CRect{0, 0, 60, -75});
    snc->SetPoints({9, 0, 0, 10});
    objects = {am, dm, sp, dev, pid, snc, test::makeBlock("CChoiceMed")};

    auto bindings = CollectPointBindings(objects);
    ASSERT_EQ(bindings.size(), 6u);
    EXPECT_EQ(bindings[0].typeCode, 24);
    EXPECT_EQ(bindings[3].points.size(), 19u);
    EXPECT_EQ(bindings[4].points, (std::vector<int>{5, 6, 7, 8}));

    // The PID dialog of the block `pid` itself: its own points stay offered.
    TakenPoints t = FindTakenPoints(BindingDialog::Pid, pid->Points(), bindings);
    EXPECT_EQ(t.numeric, (std::set<int>{1, 3, 9}));
    EXPECT_EQ(t.logic, (std::set<int>{2, 4, 10}));
    // The dialog of the SNC block: every PID binding is taken.
    t = FindTakenPoints(BindingDialog::Snc, snc->Points(), bindings);
    EXPECT_EQ(t.numeric, (std::set<int>{1, 3, 5, 6, 7}));
    EXPECT_EQ(t.logic, (std::set<int>{2, 4, 8}));
}
