// Online change through the dialogs of the constant block and the analog input terminal against
// the controller process of the sample plant's station 1: after "确定" with debugging on, the
// controller's copy of the run file equals a fresh compile of the changed diagram byte for byte,
// the change is logged, and the constant's output follows its new K.
#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/io/io_ai.h"
#include "diagram/ui/blocks/tests/online_change_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace dcs::diagram::test {
namespace {

std::size_t LogLines(const std::filesystem::path& home)
{
    std::size_t lines = 0;
    for (const auto& e : std::filesystem::directory_iterator(home / "HisData" / "Dovo")) {
        std::ifstream in(e.path());
        lines += static_cast<std::size_t>(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
    }
    return lines;
}

TEST_F(DialogOnlineChange, ConstantTakesTheNewKAndInputInTheController)
{
    ASSERT_TRUE(StartPlant());
    CConst* constant = Find<CConst>();
    ASSERT_TRUE(constant);
    ASSERT_TRUE(OutputsFollow(*constant, [](const CQvRect& b) { return b.m_aoValues[0] == 42.5; }))
        << "the plant's constant gives K x input = 42.5 x 1";

    const auto outcome = ChangeThroughDialog(*constant, [](QWidget& dialog) {
        TypeInto(dialog, 1002, "17.25");
        TypeInto(dialog, 1070, "2");
    });
    EXPECT_EQ(outcome.result, BlockEditOutcome::Result::Applied);
    EXPECT_TRUE(outcome.change.outcome.mainSent);
    EXPECT_TRUE(outcome.change.outcome.logged);
    EXPECT_EQ(constant->m_k, 17.25);
    EXPECT_EQ(LogLines(home), 1u);
    EXPECT_TRUE(CopyEqualsFreshCompile());
    EXPECT_TRUE(OutputsFollow(*constant, [](const CQvRect& b) { return b.m_aoValues[0] == 34.5; }))
        << "17.25 x 2; last seen " << constant->m_aoValues[0];
}

TEST_F(DialogOnlineChange, AnalogInputTerminalTakesAnotherPointAndKind)
{
    ASSERT_TRUE(StartPlant());
    CIoAi* terminal = Find<CIoAi>();
    ASSERT_TRUE(terminal);
    ASSERT_EQ(terminal->m_point.number, 1);

    // Resistance thermometer LAB10CT002 (point 22) instead of the pressure LAB10CP001.
    const auto outcome = ChangeThroughDialog(*terminal, [](QWidget& dialog) {
        auto* kind = dialog.findChild<QRadioButton*>("radio1224");
        ASSERT_TRUE(kind);
        QTest::mouseClick(kind, Qt::LeftButton);
        auto* list = dialog.findChild<QListWidget*>("list1185");
        ASSERT_TRUE(list);
        const auto found = list->findItems("LAB10CT002", Qt::MatchStartsWith);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
    });
    EXPECT_EQ(outcome.result, BlockEditOutcome::Result::Applied);
    EXPECT_TRUE(outcome.change.outcome.mainSent);
    EXPECT_EQ(terminal->m_subKind, 1);
    EXPECT_EQ(terminal->m_point.number, 22);
    EXPECT_EQ(terminal->m_point.tag, "LAB10CT002");
    EXPECT_TRUE(CopyEqualsFreshCompile());
}

} // namespace
} // namespace dcs::diagram::test
