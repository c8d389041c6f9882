// The exchange tick against the simulator stand-in: command words (argument cut toward zero,
// acknowledgement, "DPUCommand", log line, nothing for -0.5), digital reads by the 0.1 threshold,
// a disconnected panel and stopped reading, reads and writes by name and by index reaching the same variable, output
// writes by dead band after the three full ticks, and the texts of the value column.
#include "simulator/veldix/core/testing/veldix_fixture.h"
#include "sample_plant/zemfi_area/zemfi_area.h"

#include <gtest/gtest.h>

namespace dcs::veldix {
namespace {

using testing::LinkFixture;
using testing::ProgramFolder;

// Relations and their stand-in variables (index + 1).
constexpr std::int32_t kAiVar = 12, kDiVar = 13, kAoVar = 14, kDoVar = 15;
// The values index the document's relation array and follow the lines of "MMI.LST" written in
// SetUp, so a line added or moved there has to be matched here.
enum Row { AiRow, DiRow, AoRow, DoRow, SnapRow, SpareRow, NoneRow };

// Runs the exchange tick by hand on a link with an open document. A test sets variables or command
// words in the simulator's shared area, calls tick(), and can check the points, the area and the
// log straight away, because the tick runs on the test's own thread. Posted commands and wake-ups
// are only recorded through the hooks. The folder is declared first so that it is destroyed after
// the link that uses it.
class VeldixTick : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both files have to be in place before the link opens its document below.
        folder.writeDatabase(testing::testDatabase());
        // The last column is one less than the variable number: 11 belongs to kAiVar, 12. Rows
        // marked AO or DO are read from the simulator into the points, and those marked AI or DI
        // are written to it. NO_TAG is not in the database, which leaves the last row not valid.
        folder.write("MMI.LST", "AO,S_AI,AI_A,11\r\nDO,S_DI,DI_A,12\r\nAI,S_AO,AO_X,13\r\nDI,S_DO,DO_X,14\r\n"
                                "AO,S_SNAP,x,2\r\nAO,S_SPARE,x,7\r\nAO,S_NONE,NO_TAG,16\r\n");
        f = std::make_unique<LinkFixture>(folder);
        ASSERT_TRUE(f->link->OpenDocument(startDocumentPath(folder.root())));
        area = zemfi::ZemfiArea::open();
        hooks.postCommand = [this](int number, int n) { posted.emplace_back(number, n); };
        hooks.wakePacking = [this] { ++wakes; };
    }

    void tick()
    {
        // The document and the library are looked up at each call, so a tick uses the ones the
        // link holds at that moment.
        CVELDIX_COM_W8DCSDoc& doc = *f->link->document();
        OnExchangeTick(doc.m_relationArray, doc.m_commandValues, f->link->simLibrary()->fn(), settings,
                       f->link->messageLog(), hooks);
    }
    RelationRecord& row(Row r) { return f->link->document()->m_relationArray[static_cast<std::size_t>(r)]; }
    std::optional<std::string> text(Row r) { return ValueDisplayText(row(r), f->link->document()->m_commandValues); }

    ProgramFolder folder;
    std::unique_ptr<LinkFixture> f;
    std::optional<zemfi::ZemfiArea> area;
    ExchangeSettings settings;
    TickHooks hooks;
    std::vector<std::pair<int, int>> posted;
    int wakes = 0;
};

TEST_F(VeldixTick, CommandWordsAreCutAcknowledgedPostedAndLogged)
{
    // 2.7 is cut to 2, so the command is posted as {2, 2}, and the word is set back to 0.
    area->setCommand(2, 2.7);
    area->setCommand(7, 3);
    tick();
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{2, 2}}));
    EXPECT_EQ(area->command(2), 0);
    EXPECT_EQ(area->command(7), 0); // acknowledged, neither posted nor logged
    EXPECT_EQ(f->logLines(), (std::vector<std::string>{"收到Hoza发送过来的2组抽点指令."}));
    EXPECT_EQ(text(SnapRow), std::optional<std::string>("  0.0000"));
    EXPECT_EQ(wakes, 1);

    posted.clear();
    // -0.5 cut toward zero is 0, which counts as no command: the word stays in the area and the
    // value column goes on showing it.
    area->setCommand(2, -0.5);
    tick();
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(area->command(2), -0.5); // not acknowledged
    EXPECT_EQ(text(SnapRow), std::optional<std::string>(" -0.5000"));
    // A negative argument is posted with its sign, while the log line shows the group as 3.
    area->setCommand(2, -3);
    tick();
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{2, -3}}));
    EXPECT_TRUE(f->hasLogLine("收到Hoza发送过来的3组回退指令."));
}

TEST(VeldixTickTexts, CommandLogTexts)
{
    // The sign picks the action and the size picks the group or station. For words 4 and 5 a
    // negative argument means all files, whatever its size, and for word 6 the size 51 means all
    // stations. Stopping one station keeps the minus sign in its text, unlike the other texts.
    // Word 7 has no text.
    const std::pair<std::pair<int, int>, const char*> cases[] = {
        {{0, 1}, "收到Hoza发送过来的模块运行指令."},
        {{0, -1}, "收到Hoza发送过来的模块冻结指令."},
        {{1, 4}, "收到Hoza发送过来的存4组初始条件指令."},
        {{1, -4}, "收到Hoza发送过来的读4组初始条件指令."},
        {{2, 2}, "收到Hoza发送过来的2组抽点指令."},
        {{2, -3}, "收到Hoza发送过来的3组回退指令."},
        {{3, 1}, "收到Hoza发送过来联盘指令."},
        {{3, -1}, "收到Hoza发送过来脱盘指令."},
        {{4, 5}, "收到Hoza发送过来删除5组抽点文件指令."},
        {{4, -1}, "收到Hoza发送过来删除所有抽点文件指令."},
        {{5, 6}, "收到Hoza发送过来删除6组初始条件文件指令."},
        {{5, -2}, "收到Hoza发送过来删除所有初始条件文件指令."},
        {{6, 51}, "收到Hoza发送过来启动所有站指令."},
        {{6, -51}, "收到Hoza发送过来停止所有站指令."},
        {{6, 3}, "收到Hoza发送过来启动3站指令."},
        {{6, -3}, "收到Hoza发送过来停止-3站指令."},
        {{7, 1}, ""},
    };
    for (const auto& [command, text] : cases)
        EXPECT_EQ(CommandLogText(command.first, command.second), text) << command.first << " " << command.second;
}

TEST_F(VeldixTick, DigitalReadsCountFromATenth)
{
    for (const bool byName : {true, false}) {
        settings.ByName = byName;
        // The size counts and not the sign, so -1.0 reads as 1; 2.0 also reads as 1. The expected
        // results alternate, so a value left over from the step before would fail.
        for (const auto& [value, expected] : {std::pair{0.05, 0}, {-1.0, 1}, {0.0, 0}, {2.0, 1}}) {
            area->setVariable(kDiVar, value);
            tick();
            EXPECT_EQ(row(DiRow).digital->Value.load(), expected) << value << (byName ? " by name" : " by index");
            EXPECT_EQ(text(DiRow), std::optional<std::string>(expected ? "ON" : "OFF"));
        }
    }
}

TEST_F(VeldixTick, DisconnectedPanelFreezesValuesWhileCommandsArrive)
{
    area->setVariable(kAiVar, 4.0);
    tick();
    // With the panel disconnected, points and variables keep their values in both directions, but
    // the command word is still taken and posted.
    settings.ExchangeEnabled = false;
    area->setVariable(kAiVar, 5.0);
    area->setVariable(kDiVar, 1.0);
    row(AoRow).analog->Value.store(9.0);
    area->setCommand(2, 1);
    tick();
    EXPECT_EQ(row(AiRow).analog->Value.load(), 4.0);
    EXPECT_EQ(row(DiRow).digital->Value.load(), 0);
    EXPECT_NE(area->variable(kAoVar), 9.0);
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{2, 1}}));
    settings.ExchangeEnabled = true;
    tick();
    // What changed while disconnected is not lost: the first tick after reconnecting reads 5.0 and
    // writes 9.0.
    EXPECT_EQ(row(AiRow).analog->Value.load(), 5.0);
    EXPECT_EQ(area->variable(kAoVar), 9.0);

    // "停止读取Hoza数据": nothing is read or written, not even the command words.
    settings.StopReadingSim = true;
    area->setVariable(kAiVar, 6.0);
    area->setCommand(2, 1);
    tick();
    EXPECT_EQ(row(AiRow).analog->Value.load(), 5.0);
    // The word is still 1, so it was neither acknowledged nor posted.
    EXPECT_EQ(area->command(2), 1.0);
    EXPECT_EQ(wakes, 4); // the packing thread is still woken
}

TEST_F(VeldixTick, ByNameAndByIndexReachTheSameVariable)
{
    for (const bool byName : {false, true}) {
        settings.ByName = byName;
        // Each mode gets its own values, so a result left by the first pass cannot satisfy the
        // second. 7.25 and 8.5 are exact in binary, which allows comparing for equality.
        const double v = byName ? 8.5 : 7.25;
        area->setVariable(kAiVar, v);
        row(AoRow).analog->Value.store(v + 1);
        row(DoRow).digital->Value.store(byName ? 2 : 3);
        tick();
        EXPECT_EQ(row(AiRow).analog->Value.load(), v);
        EXPECT_EQ(area->variable(kAoVar), v + 1);
        // A written digital value arrives as it is, 3 or 2, and is not reduced to 0 or 1 as a
        // digital read is.
        EXPECT_EQ(area->variable(kDoVar), byName ? 2 : 3);
        EXPECT_EQ(text(AiRow), std::optional<std::string>(byName ? "  8.5000" : "  7.2500"));
    }
}

TEST_F(VeldixTick, OutputsAreWrittenByDeadBandAfterThreeFullTicks)
{
    settings.SendMode = false;
    settings.DeadBand = 0.25;
    std::vector<bool> sendAll;
    // These four ticks use up the phase in which everything is sent. Without them the writes below
    // would happen regardless of the dead band.
    for (int i = 0; i < 4; ++i) {
        tick();
        sendAll.push_back(settings.SendAll.load());
    }
    EXPECT_EQ(sendAll, (std::vector<bool>{true, true, true, false}));
    AnalogLink& ao = *row(AoRow).analog;
    ao.Value.store(3.0);
    tick();
    EXPECT_EQ(area->variable(kAoVar), 3.0);
    // The difference from the written 3.0 is 0.25, and only a larger one is sent.
    ao.Value.store(3.25); // exactly the dead band
    tick();
    EXPECT_EQ(area->variable(kAoVar), 3.0);
    // The difference is taken from the last value written: 3.5 - 3.0 is 0.5 and is sent. Measured
    // from the unsent 3.25 it would be 0.25 and held back.
    ao.Value.store(3.5);
    tick();
    EXPECT_EQ(area->variable(kAoVar), 3.5);
    // Every digital change is written.
    row(DoRow).digital->Value.store(0);
    tick();
    EXPECT_EQ(area->variable(kDoVar), 0);
    row(DoRow).digital->Value.store(1);
    tick();
    EXPECT_EQ(area->variable(kDoVar), 1);
}

TEST_F(VeldixTick, ValueColumnTextsAndRefreshMultiple)
{
    EXPECT_EQ(text(AoRow), std::optional<std::string>("  2.5000"));
    EXPECT_EQ(text(DoRow), std::optional<std::string>("ON")); // the point's stored value 1
    EXPECT_EQ(text(NoneRow), std::nullopt); // not valid: left as it is
    // A copy, so that removing the link to the point leaves the document's own row intact.
    RelationRecord unbound = row(AiRow);
    unbound.analog = nullptr;
    EXPECT_EQ(ValueDisplayText(unbound, {}), std::optional<std::string>("pData==NULL"));

    int refreshed = 0;
    hooks.refreshValues = [&] { ++refreshed; };
    // With a multiple of 3, six ticks give two refreshes. With the display off, six more add none.
    settings.RefreshMultiple = 3;
    for (int i = 0; i < 6; ++i)
        tick();
    EXPECT_EQ(refreshed, 2);
    settings.DisplayOn = false;
    for (int i = 0; i < 6; ++i)
        tick();
    EXPECT_EQ(refreshed, 2);
}

} // namespace
} // namespace dcs::veldix
