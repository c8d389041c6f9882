// Online change through the dialog of every control, logic and dynamic block class against the
// controller process of the sample plant's station 1: a block of each class is added to the
// plant's first page (the point quality check fed by the plant's pressure terminal), each is
// changed through its dialog with debugging on, and after every change the controller's copy of
// the run file equals a fresh compile byte for byte (the two classes the controller has no blocks
// of are only sent). Then the debug-operation buttons operate the plant's running manual/auto
// station and feed-pump drive and an added digital manual station, and their outputs in the
// monitoring follow. Added digital set-point generators in long-signal mode are pressed and let go
// beside busy threads: no output is left standing.
#include "diagram/blocks/control/control_anms.h"
#include "diagram/blocks/control/control_d_setpoint.h"
#include "diagram/blocks/control/control_rules.h"
#include "diagram/blocks/control/control_device.h"
#include "diagram/blocks/control/control_dgms.h"
#include "diagram/blocks/io/io_ai.h"
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/compiler/diagram_builder.h"
#include "platform/process/testing/busy_threads.h"
#include "diagram/ui/blocks/control/anms_dlgs.h"
#include "diagram/ui/blocks/control/station_dlgs.h"
#include "diagram/ui/blocks/tests/online_change_fixture.h"
#include "diagram/ui/tests/modal_script.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace dcs::diagram::test {
namespace {

void Choose(QWidget& dialog, int id, int index)
{
    auto* c = dialog.findChild<QComboBox*>(QString("combo%1").arg(id));
    ASSERT_TRUE(c) << "combo" << id;
    ASSERT_TRUE(c->isEnabled()) << "combo" << id;
    c->setCurrentIndex(index);
    emit c->activated(index);
}

void Press(QWidget& dialog, int id)
{
    auto* b = dialog.findChild<QPushButton*>(QString("button%1").arg(id));
    ASSERT_TRUE(b) << "button" << id;
    ASSERT_TRUE(b->isEnabled()) << "button" << id;
    QTest::mouseClick(b, Qt::LeftButton);
}

// A class and the change its dialog makes: an edit typed into, or item 0 of a list chosen.
struct Change {
    const char* className;
    int id;
    const char* text; // null: choose item 0 of the list `id`
    // The controller has blocks of this class (it has no optimised manual/auto station and no
    // electrical device drive, and passes over their frames): those come last, and their changes
    // are only sent.
    bool controllerRuns = true;
};

const Change kChanges[] = {
    {"CControlAnms", 1015, "1.5"},     {"CControlDevice", 1071, "3"},    {"CControlDeviceEx", 1072, "4"},
    {"CControlStep", 1211, "12"},      {"CControlDgms", 1166, "1"},      {"CControlSetpoint", 1070, "12.5"},
    {"CControlDSetpoint", 1251, nullptr}, {"CLogicAnd", 1244, nullptr},  {"CLogicOr", 1245, nullptr},
    {"CLogicNot", 1251, nullptr},      {"CLogicXor", 1244, nullptr},     {"CLogicSign", 1070, "-3"},
    {"CLogicRstrig", 1264, nullptr},   {"CLogicDtrig", 1262, nullptr},   {"CLogicCount", 1148, "7"},
    {"CLogicComp", 1071, "0.5"},       {"CLogicAlm", 1075, "5"},         {"CLogicDpqc", 1198, "150"},
    {"CDelay", 1005, "3"},             {"CDiff", 1108, "2"},             {"CInteg", 1012, "0.5"},
    {"CDtf", 1015, "2"},               {"CCycTimer", 1073, "30"},        {"CLinearityDgsum", 1082, "4"},
    {"CControlAnmsEx", 1207, "2.5", false}, {"CControlEdevice", 1368, "0.75", false},
};

TEST_F(DialogOnlineChange, EveryControlAndLogicClassThroughItsDialog)
{
    std::vector<std::pair<int, int>> placed; // page and number of each added block
    ASSERT_TRUE(StartPlant([&](CDovoDoc& doc) {
        std::map<std::string, CQvObj*> byClass;
        int x = 700;
        for (const Change& c : kChanges) {
            for (const DiagramClass& k : BlockClasses()) {
                if (std::string(k.cls->m_lpszClassName) != c.className)
                    continue;
                std::shared_ptr<CQvObj> obj(k.createFromRect(CRect{x, -800, x + 70, -950}));
                auto& b = static_cast<CQvRect&>(*obj);
                b.m_page = 1;
                b.m_blockNumber = 100 + static_cast<int>(placed.size());
                b.rectCount = *doc.AllocateSequenceNumber();
                doc.AddObject(obj);
                placed.emplace_back(b.m_page, b.m_blockNumber);
                byClass[c.className] = obj.get();
            }
            x += 80;
        }
        // The point quality check needs an analog input terminal at its input: the plant's pressure.
        for (const auto& o : doc.Objects())
            if (auto* terminal = dynamic_cast<CIoAi*>(o.get())) {
                DiagramBuilder(doc).Wire(*terminal, 1, *byClass["CLogicDpqc"], 1);
                break;
            }
    }));
    ASSERT_EQ(placed.size(), std::size(kChanges));
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Change& c = kChanges[i];
        SCOPED_TRACE(c.className);
        CQvRect* block = BlockAt(placed[i].first, placed[i].second);
        ASSERT_TRUE(block);
        const auto outcome = ChangeThroughDialog(*block, [&c](QWidget& dialog) {
            if (c.text)
                TypeInto(dialog, c.id, QString::fromUtf8(c.text));
            else
                Choose(dialog, c.id, 0);
        });
        EXPECT_EQ(outcome.result, BlockEditOutcome::Result::Applied);
        EXPECT_TRUE(outcome.change.outcome.mainSent);
        EXPECT_TRUE(outcome.change.outcome.logged);
        if (c.controllerRuns) {
            EXPECT_TRUE(CopyEqualsFreshCompile());
        }
    }
}

TEST_F(DialogOnlineChange, DebugButtonsOperateRunningBlocks)
{
    ASSERT_TRUE(StartPlant([](CDovoDoc& doc) {
        for (const DiagramClass& k : BlockClasses())
            if (std::string(k.cls->m_lpszClassName) == "CControlDgms") {
                std::shared_ptr<CQvObj> obj(k.createFromRect(CRect{700, -800, 760, -850}));
                auto& b = static_cast<CQvRect&>(*obj);
                b.m_page = 1;
                b.m_blockNumber = 100;
                b.rectCount = *doc.AllocateSequenceNumber();
                doc.AddObject(obj);
            }
    }));

    // The manual/auto station: manual, then its output set directly.
    auto* station = Find<CControlAnms>();
    ASSERT_TRUE(station);
    ChangeThroughDialog(*station, [](QWidget& dialog) {
        dovotest::ModalScript script;
        script.then([](QWidget* panel) {
            ASSERT_TRUE(qobject_cast<CAnmsDebugDlg*>(panel));
            Press(*panel, 1414); // 手动
            TypeInto(*panel, 1075, "37");
            Press(*panel, 1420); // Y直接输出
            qobject_cast<QDialog*>(panel)->accept();
        });
        Press(dialog, 1410);
        EXPECT_TRUE(script.done());
    });
    EXPECT_TRUE(OutputsFollow(*station, [](const CQvRect& b) { return b.m_aoValues[0] == 37.0 && b.m_doValues[0] == 1; }))
        << "Y " << station->m_aoValues[0] << ", S " << station->m_doValues[0];

    // The feed pump's drive: manual, then open gives Out1, close Out2.
    auto* pump = Find<CControlDevice>();
    ASSERT_TRUE(pump);
    ChangeThroughDialog(*pump, [](QWidget& dialog) {
        Press(dialog, 1396); // 手动
        Press(dialog, 1397); // 开启
    });
    EXPECT_TRUE(OutputsFollow(*pump, [](const CQvRect& b) { return b.m_doValues[3] == 1 && b.m_doValues[0] == 1; }))
        << "M " << pump->m_doValues[3] << ", Out1 " << pump->m_doValues[0];
    ChangeThroughDialog(*pump, [](QWidget& dialog) { Press(dialog, 1327); }); // 关闭
    EXPECT_TRUE(OutputsFollow(*pump, [](const CQvRect& b) { return b.m_doValues[1] == 1 && b.m_doValues[0] == 0; }))
        << "Out1 " << pump->m_doValues[0] << ", Out2 " << pump->m_doValues[1];

    // The digital manual station (manual from the start): output 1, then 0.
    auto* dgms = Find<CControlDgms>();
    ASSERT_TRUE(dgms);
    ChangeThroughDialog(*dgms, [](QWidget& dialog) { Press(dialog, 1399); });
    EXPECT_TRUE(OutputsFollow(*dgms, [](const CQvRect& b) { return b.m_doValues[0] == 1; }));
    ChangeThroughDialog(*dgms, [](QWidget& dialog) { Press(dialog, 1398); });
    EXPECT_TRUE(OutputsFollow(*dgms, [](const CQvRect& b) { return b.m_doValues[0] == 0; }));
    EXPECT_TRUE(CopyEqualsFreshCompile());
}

// Thirty digital set-point generators in long-signal mode ("MAO" sets the output, "HAO" clears
// it), the operate area of each pressed and let go once while busy threads load every processor.
// The controller serves connections side by side: a release it took before its press would leave
// that generator's output standing at 1. Every output is set to 1 first, so that an output at 0
// shows that its release has been taken; all end at 0 and stay there.
TEST_F(DialogOnlineChange, OperateAreasPressedBesideBusyThreadsLeaveNoOutputStanding)
{
    constexpr int kGenerators = 30;
    ASSERT_TRUE(StartPlant([](CDovoDoc& doc) {
        for (int i = 0; i < kGenerators; ++i) {
            const int x = 700 + 70 * (i % 10), y = -800 - 70 * (i / 10);
            auto g = std::make_shared<CControlDSetpoint>(CRect{x, y, x + 50, y - 50});
            g->m_page = 1;
            g->m_blockNumber = 200 + i;
            g->rectCount = *doc.AllocateSequenceNumber();
            g->m_workingMode = 2; // 长信号
            doc.AddObject(g);
        }
    }));
    std::vector<CControlDSetpoint*> generators;
    for (const auto& o : Doc().Objects())
        if (auto* g = dynamic_cast<CControlDSetpoint*>(o.get()); g && g->m_blockNumber >= 200)
            generators.push_back(g);
    ASSERT_EQ(generators.size(), static_cast<std::size_t>(kGenerators));
    // The debugging ticks until every generator's output shows `value`.
    const auto allAt = [&](std::int32_t value) {
        return OutputsFollow(*generators.front(), [&](const CQvRect&) {
            return std::ranges::all_of(generators, [value](const CControlDSetpoint* g) { return g->m_doValues[0] == value; });
        });
    };

    std::vector<Bytes> set;
    for (const CControlDSetpoint* g : generators)
        set.push_back(OperatePressFrame(kStation, g->rectCount));
    ASSERT_EQ(Link().SendFramesToHost(kStation, set), set.size());
    ASSERT_TRUE(allAt(1));

    BlockDialogContext context{Doc(), log, points, home};
    context.link = &Link();
    context.debugRunning = &kDebuggingOn;
    {
        const processtest::BusyThreads busy;
        for (CControlDSetpoint* g : generators) {
            CControlDSetpointDlg dialog(*g, context);
            dialog.show();
            OperateArea* area = dialog.Area();
            QTest::mousePress(area, Qt::LeftButton, {}, area->rect().center());
            QTest::mouseRelease(area, Qt::LeftButton, {}, area->rect().center());
        }
    }
    EXPECT_TRUE(log.shown.empty()) << log.shown.front().text;

    EXPECT_TRUE(allAt(0));
    // A press taken after its release would show within a few scans: six more reports.
    int reports = 0;
    ASSERT_TRUE(OutputsFollow(*generators.front(), [&reports](const CQvRect&) { return ++reports == 6; }));
    for (const CControlDSetpoint* g : generators)
        EXPECT_EQ(g->m_doValues[0], 0) << "generator " << g->m_blockNumber;
}

} // namespace
} // namespace dcs::diagram::test
