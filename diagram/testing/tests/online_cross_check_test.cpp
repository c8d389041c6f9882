// Online parameter changes of the operator control blocks and the logic and dynamic blocks,
// checked through the controller process: one station holds a block of every class; each block
// gets the change a dialog would make and its "MSF" frame. Afterwards the controller's copy of the
// run file equals, byte for byte, the run file that a fresh compile of the changed diagram writes,
// and the monitored outputs follow the new values where the controller runs the kind.
#include "diagram/blocks/control/control_anms.h"
#include "diagram/blocks/control/control_anms_ex.h"
#include "diagram/blocks/control/control_d_setpoint.h"
#include "diagram/blocks/control/control_device.h"
#include "diagram/blocks/control/control_device_ex.h"
#include "diagram/blocks/control/control_dgms.h"
#include "diagram/blocks/control/control_edevice.h"
#include "diagram/blocks/control/control_setpoint.h"
#include "diagram/blocks/control/control_step.h"
#include "diagram/blocks/io/io_ai.h"
#include "diagram/blocks/logic/cyc_timer.h"
#include "diagram/blocks/logic/delay.h"
#include "diagram/blocks/logic/diff.h"
#include "diagram/blocks/logic/dtf.h"
#include "diagram/blocks/logic/integ.h"
#include "diagram/blocks/logic/linearity_dgsum.h"
#include "diagram/blocks/logic/logic_alm.h"
#include "diagram/blocks/logic/logic_comp.h"
#include "diagram/blocks/logic/logic_count.h"
#include "diagram/blocks/logic/logic_dtrig.h"
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/compiler/diagram_builder.h"
#include "diagram/model/block_kinds.h"
#include "diagram/model/diagram_classes.h"
#include "diagram/testing/online_change_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {
[[maybe_unused]] const bool kBlockClassesRegistered = (dcs::diagram::RegisterBlockClasses(), true);
} // namespace

namespace dcs::diagram {
namespace {

using test::MonitoredOutputs;
using test::OnlineChangeCheck;
using test::edit;

// The station of the controller fixture's station database.
constexpr int kStation = 5;

struct CrossCase {
    const char* className;
    std::function<void(CQvRect&)> change;
    // What the monitored outputs show once the controller has taken the change (none: the kind
    // shows nothing that the change moves within a few scans, or the controller does not run it).
    std::function<bool(const MonitoredOutputs&)> after;
    // Settings of the block as compiled, before the controller starts (none: the editor's defaults).
    std::function<void(CQvRect&)> compiled = {};
};

bool digitalIs(const MonitoredOutputs& o, std::size_t k, int v) { return o.digital.size() > k && o.digital[k] == v; }
bool analogIs(const MonitoredOutputs& o, std::size_t k, float v) { return o.analog.size() > k && o.analog[k] == v; }

std::vector<CrossCase> cases()
{
    return {
        {"CLogicAnd", [](CQvRect& b) { b.m_diValues[2] = 0; }, [](auto& o) { return digitalIs(o, 0, 0); }},
        {"CLogicOr", [](CQvRect& b) { b.m_diValues[0] = 1; }, [](auto& o) { return digitalIs(o, 0, 1); }},
        {"CLogicNot", [](CQvRect& b) { b.m_diValues[0] = 0; }, [](auto& o) { return digitalIs(o, 0, 1); }},
        {"CLogicXor", [](CQvRect& b) { b.m_diValues[1] = 0; }, [](auto& o) { return digitalIs(o, 0, 1); }},
        {"CLogicSign", [](CQvRect& b) { b.m_aiValues[0] = -2.5; }, [](auto& o) { return digitalIs(o, 0, 0); }},
        {"CLogicRstrig", [](CQvRect& b) { b.m_diValues = {0, 1}; }, [](auto& o) { return digitalIs(o, 0, 1); }},
        {"CLogicDtrig", edit<CLogicDtrig>([](auto& b) { b.m_clockEdge = 2; }), {}},
        {"CLogicCount", edit<CLogicCount>([](auto& b) { b.m_direction = 1, b.m_clockEdge = 2, b.m_maxCount = 65535; }), {}},
        // 5 > 0 with no dead band.
        {"CLogicComp", edit<CLogicComp>([](auto& b) { b.m_aiValues[0] = 5.0, b.m_deadBand = 0.25; }),
         [](auto& o) { return digitalIs(o, 0, 1); }},
        {"CLogicAlm", edit<CLogicAlm>([](auto& b) { b.m_positiveLimit = 2.0, b.m_negativeLimit = 3.0, b.m_deadBand = 0.5; }), {}},
        // AO = 0.5 * DI2 with every input 1.
        {"CLinearityDgsum", edit<CLinearityDgsum>([](auto& b) { b.m_k2 = 0.5; }), [](auto& o) { return analogIs(o, 0, 0.5f); }},
        {"CCycTimer", edit<CCycTimer>([](auto& b) { b.m_month = 4, b.m_day = 30, b.m_hour = 23, b.m_minute = 59, b.m_second = 58; }), {}},
        // A delay of 0 passes the input through.
        {"CDelay", edit<CDelay>([](auto& b) { b.m_aiValues[0] = 3.0, b.m_initialOutput = 1.5; }),
         [](auto& o) { return analogIs(o, 0, 3.0f); }},
        {"CDiff", edit<CDiff>([](auto& b) { b.m_timeConstant = 2.0, b.m_gain = 0.5, b.m_initialOutput = -1.0; }), {}},
        // k = 1 and an input of 1: the output grows by the base period each scan.
        {"CInteg", edit<CInteg>([](auto& b) { b.m_aiValues[0] = 1.0, b.m_k = 1.0; }),
         [](auto& o) { return o.analog.size() == 1 && o.analog[0] > 0.9f; }},
        // 2 (1 + z^-1) / (1 + 0 z^-1) of a constant input 1: 4 once the input has been there for
        // a sample.
        {"CDtf", edit<CDtf>([](auto& b) {
             b.m_aiValues[0] = 1.0, b.m_gain = 2.0, b.m_denominatorText = "1, 0", b.m_numeratorText = "1, 1";
             b.ApplyLists({{1.0, 0.0}, {1.0, 1.0}});
         }),
         [](auto& o) { return analogIs(o, 0, 4.0f); }},
        // Tracking (TS 1): Y follows TR = 0, held at the new low limit.
        {"CControlAnms", edit<CControlAnms>([](auto& b) { b.m_params.outputLow = 20.0, b.m_params.outputGain = 2.0; }),
         [](auto& o) { return analogIs(o, 0, 20.0f); }},
        {"CControlAnmsEx", edit<CControlAnmsEx>([](auto& b) { b.m_params.outputLow = 20.0; }), {}},
        {"CControlDgms", edit<CControlDgms>([](auto& b) { b.m_manualOutput = 1, b.m_mode = 1; }), {}},
        {"CControlSetpoint", edit<CControlSetpoint>([](auto& b) { b.m_initialOutput = 7.5; }), {}},
        {"CControlDSetpoint", edit<CControlDSetpoint>([](auto& b) { b.m_workingMode = -1500; }), {}},
        {"CControlStep", edit<CControlStep>([](auto& b) {
             b.m_maxSteps = 3, b.m_setTimes[0] = 10, b.m_limitTimes[2] = 30;
         }),
         {}},
        // A rising automatic request puts the drive into automatic: M 0, A 1.
        {"CControlDevice", edit<CControlDevice>([](auto& b) { b.m_diValues[5] = 1, b.m_params.Tover = 9; }),
         [](auto& o) { return digitalIs(o, 3, 0) && digitalIs(o, 4, 1); }},
        // The constant 1 of Dmd1 is an open demand; !S1p 0 permits it and FB1 0 is not yet open:
        // Out1 1 in automatic, nothing else set. The block is compiled in automatic (Mod0 1) with a
        // sustained command (OutM 2) and a time-out longer than the test: with the editor's
        // defaults it stays in manual, where demands do not act, and its single pulse of 0 s
        // would never set Out1 anyway.
        {"CControlDeviceEx", edit<CControlDeviceEx>([](auto& b) { b.m_diValues[5] = 1, b.m_params.Tover = 90; }),
         [](auto& o) { return o.digital == std::vector<std::uint16_t>{1, 0, 0, 0, 1, 0, 0, 0, 0}; },
         edit<CControlDeviceEx>([](auto& b) { b.m_params.OutM = 2, b.m_params.Mod0 = 1, b.m_params.Tover = 100; })},
        {"CControlEdevice", edit<CControlEdevice>([](auto& b) { b.m_SetT1 = 1.25, b.m_FLL = 0; }), {}},
    };
}

TEST(OnlineCrossCheck, ControllerCopyEqualsAFreshCompileAndOutputsFollow)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    const auto all = cases();
    std::vector<CQvRect*> blocks;
    int x = 100;
    for (const auto& c : all) {
        const BlockKind* k = KindByClass(c.className);
        ASSERT_NE(k, nullptr) << c.className;
        auto obj = CreateObjectOfClass(c.className, CRect{x - k->width, -100 + k->height, x, -100});
        ASSERT_NE(obj, nullptr) << c.className;
        blocks.push_back(dynamic_cast<CQvRect*>(&b.Add(obj, 1)));
        if (c.compiled)
            c.compiled(*blocks.back());
        x += 120;
    }
    // The point quality check needs an analog input terminal in front of it.
    auto& ai = b.Place<CIoAi>(1, x, -300);
    ai.m_point.number = 101;
    auto& dpqc = b.Add(CreateObjectOfClass("CLogicDpqc", CRect{x + 50, -270, x + 100, -300}), 1);
    b.Wire(ai, 1, dpqc, 1);

    OnlineChangeCheck check(doc, kStation);
    ASSERT_TRUE(check.Start()) << "the controller process does not send the monitoring of page 1";
    for (std::size_t i = 0; i < all.size(); ++i)
        check.Change(*blocks[i], all[i].change);
    check.Change(static_cast<CQvRect&>(dpqc), [](CQvRect& d) { d.m_aiValues[0] = 4.5; });

    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!all[i].after)
            continue;
        SCOPED_TRACE(all[i].className);
        EXPECT_TRUE(check.WaitFor(blocks[i]->rectCount, all[i].after).has_value() &&
                    all[i].after(*check.WaitFor(blocks[i]->rectCount, all[i].after, std::chrono::milliseconds(1))));
    }

    // The controller has no blocks of the electrical drive and the optimised station: their frames
    // change nothing, so their records stay as compiled. Every other record is the fresh compile's.
    std::vector<int> expected = {blocks[17]->rectCount, blocks[24]->rectCount}; // CControlAnmsEx, CControlEdevice
    std::sort(expected.begin(), expected.end());
    const test::RunFileComparison comparison = check.Compare(expected);
    EXPECT_TRUE(comparison.headerEqual);
    EXPECT_EQ(comparison.differingRecords, expected);
    const auto started = test::RunFileRecords(check.StartedWith());
    const auto copy = test::RunFileRecords(check.ControllerCopy());
    for (int id : expected)
        EXPECT_EQ(copy.at(id), started.at(id));
}

} // namespace
} // namespace dcs::diagram
