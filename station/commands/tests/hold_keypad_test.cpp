// Press-and-hold and keypad values on the command road: a held "MAO +001 +005" repeats every
// 500 ms with step 5 from the fifth repeat while the stored step stays 1, the release (and the
// pointer leaving the held button) sends the hold-end frame, the pop-up action window's
// confirmation memory is cleared at release and close, and keypad texts become 27-byte frames or
// are refused.
#include "station/commands/tests/road_fixture.h"

#include "station/commands/keypad_frame.h"

#include <functional>
#include <utility>

using namespace std::chrono_literals;

namespace dcs::station::commands::testing {
namespace {

using Hold = RoadFixture;
using Keypad = RoadFixture;

// Presses, timer ticks, releases and pointer moves are made by hand on a road, and the frames the
// link recorded for station 3 are then checked for count, order, content and connection. This
// helper reads the step as a double at byte 19, where the step frame stores it, so it suits step
// frames only. The keypad tests instead follow a typed text through parsing, the choice of code
// and block kind by selector, and the finished 27-byte frame. Timer, hold state, dialogs and link
// are shared by the roads of one test, so some tests reset them between roads.
double SentStep(const Sent& s)
{
    return loadLE<double>(s.bytes.data() + 19);
}

TEST_F(Hold, HeldMaoRepeatsWithTheFasterStepFromTheFifthRepeat)
{
    for (const Caller caller : {Caller::View, Caller::PopupAction, Caller::NestedPopup}) {
        SCOPED_TRACE(static_cast<int>(caller));
        // The link is shared by the three rounds; without this the counts below would include the
        // round before.
        link.sent.clear();
        auto road = Road(caller);
        const ClickedObject button = MaoButton();
        road.Press(button);
        ASSERT_TRUE(timer.running);
        EXPECT_EQ(timer.period, 500ms);
        // Each call stands for one 500 ms period, so no real time has to pass.
        for (int tick = 0; tick < 6; ++tick) // three seconds held
            road.OnRepeatTimer();
        EXPECT_EQ(road.RepeatCount(), 6);
        const auto sent = Commands(3);
        ASSERT_EQ(sent.size(), 14u) << "press and six repeats, each MAO then HAO";
        std::vector<double> steps;
        // Even places hold the step frames and odd places the HAO that closes each of them, so the
        // loop moves by two.
        for (std::size_t i = 0; i < sent.size(); i += 2) {
            EXPECT_EQ(std::string(sent[i].bytes.begin() + 4, sent[i].bytes.begin() + 7), "MAO");
            EXPECT_EQ(sent[i + 1].bytes, HoldEndFrame("HAO", 3, 0, 15));
            EXPECT_EQ(sent[i + 1].at - sent[i].at, 10ms);
            steps.push_back(SentStep(sent[i]));
        }
        // The first value is the press and the next four are repeats one to four with step 1.
        // Repeats five and six send 1 x 5, the step times the speed.
        EXPECT_EQ(steps, (std::vector<double>{1, 1, 1, 1, 1, 5, 5}));
        // The faster step goes only into the frames sent. If it were stored in the object, the
        // next hold would start at 5.
        EXPECT_EQ(loadLE<double>(button.command.command.data() + 19), 1.0);
        EXPECT_TRUE(station.hold.active);
        // The rectangle kept with the hold is what lets a pointer move be judged as inside or
        // outside the button.
        EXPECT_EQ(station.hold.rect, button.rect);

        road.ReleaseStarted();
        road.Release(button);
        EXPECT_FALSE(timer.running);
        EXPECT_EQ(road.RepeatCount(), 0);
        // The 14 frames of the hold plus one hold-end frame for the release.
        ASSERT_EQ(Commands(3).size(), 15u);
        EXPECT_EQ(Commands(3).back().bytes, HoldEndFrame("HAO", 3, 0, 15));
        EXPECT_TRUE(station.hold.rect.IsEmpty());
        // A tick that arrives late, after the timer was stopped, must do nothing.
        road.OnRepeatTimer();
        EXPECT_EQ(Commands(3).size(), 15u) << "nothing repeats after the release";
    }
}

TEST_F(Hold, SpeedIsTruncatedAndElectricModeOnAnExtendedStationSendsOneFrame)
{
    auto road = Road(Caller::PopupAction);
    ClickedObject button = CommandObject(ClickedKind::Button, StepFrame("MAO", 3, 7, 15, 2, 3.9),
                                         HoldEndFrame("HAO", 3, 7, 15), "MAO +002 +003.9");
    road.Press(button);
    for (int tick = 0; tick < 5; ++tick)
        road.OnRepeatTimer();
    // One press and five repeats at two frames each; index 10 below is therefore the step frame of
    // the fifth repeat.
    ASSERT_EQ(Commands(3).size(), 12u);
    // The speed loses its fraction before the product is made: 2 x 3 = 6, not 2 x 3.9 = 7.8.
    EXPECT_EQ(SentStep(Commands(3)[10]), 6.0) << "2 x trunc(3.9)";

    link.sent.clear();
    // The first hold was never released, so its running timer would hide whether the next press
    // starts one.
    timer.running = false;
    button.electric = 1;
    auto other = Road(Caller::PopupAction);
    other.Press(button);
    ASSERT_EQ(Commands(3).size(), 1u) << "first frame only";
    EXPECT_FALSE(timer.running) << "not repeated";
}

TEST_F(Hold, ARefusedRepeatEndsTheHold)
{
    auto road = Road(Caller::View);
    road.Press(MaoButton());
    road.OnRepeatTimer();
    // The station goes offline in the middle of the hold, so the next tick is refused. The tick
    // after it must neither send nor open a second box.
    tables.statusRecords[3].online = 0;
    road.OnRepeatTimer();
    road.OnRepeatTimer();
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{kStationOffline}) << "said once";
    // The refusal's box took the button-up: the last press that went out is released on its
    // connection, and nothing is left to release.
    const auto sent = Commands(3);
    // Press and one good repeat give two frames each, and the release after the refusal is the
    // fifth.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[4].bytes, HoldEndFrame("HAO", 3, 0, 15));
    // Index 2 is the step frame of the repeat, so the release follows the latest press that went
    // out, not the first one.
    EXPECT_EQ(sent[4].connection, sent[2].connection);
    road.Release(MaoButton());
    EXPECT_EQ(Commands(3).size(), 5u);
}

TEST_F(Hold, PointerLeavingTheHeldButtonReleasesIt)
{
    auto road = Road(Caller::View);
    road.Press(MaoButton());
    // The button covers 100 to 160 across and 100 to 130 down, so this point lies within it and
    // the hold goes on.
    EXPECT_FALSE(road.PointerMoved(120, 110)) << "still inside";
    EXPECT_TRUE(road.PointerMoved(300, 300));
    EXPECT_FALSE(timer.running);
    ASSERT_EQ(Commands(3).size(), 3u);
    EXPECT_EQ(Commands(3)[2].bytes, HoldEndFrame("HAO", 3, 0, 15));
    // Leaving the button writes the same release line to the event file as letting it go.
    EXPECT_NE(EventFileText().find("按钮:给水阀增弹起 操作员:张工\r\n"), std::string::npos);
    // The first move outside ended the hold, so a further one finds nothing to release and returns
    // false.
    EXPECT_FALSE(road.PointerMoved(400, 400)) << "released once";
}

TEST_F(Hold, MspIsHeldAndReleasedButNotRepeated)
{
    auto road = Road(Caller::View);
    const ClickedObject msp = CommandObject(ClickedKind::Button, StepFrame("MSP", 3, 0, 15, 1, 5),
                                            HoldEndFrame("HAO", 3, 0, 15), "MSP +001 +005");
    road.Press(msp);
    EXPECT_FALSE(timer.running);
    // Unlike MAO, the press sends its frame with no HAO behind it; the hold-end frame comes only
    // with the release.
    ASSERT_EQ(Commands(3).size(), 1u);
    road.Release(msp);
    ASSERT_EQ(Commands(3).size(), 2u);
    EXPECT_EQ(Commands(3)[1].bytes, HoldEndFrame("HAO", 3, 0, 15));
}

TEST_F(Hold, ConfirmationMemoryLastsWhileItsBoxIsOpen)
{
    ClickedObject button = CommandObject(ClickedKind::Button, SwitchFrame("MDO", 3, 3, 21, 1),
                                         SwitchFrame("MDO", 3, 3, 21, 0), "MDO 1");
    button.confirm = 1;
    button.prompt = "确认启动？";
    // A press of the same button while its box is open (a repeat of its hold) finds it asked and
    // sends nothing; once the box has closed, the next click asks and sends again.
    class Reentering : public ScriptedDialogs {
    public:
        std::function<void()> during;
        bool Confirm(const std::string& prompt) override
        {
            // The callback is taken out before it runs, so a box opened from inside it could not
            // start it again and recurse.
            if (during)
                std::exchange(during, nullptr)();
            return ScriptedDialogs::Confirm(prompt);
        }
    } boxes;
    CommandRoad window(station, Caller::PopupAction, boxes, timer);
    // It starts as the opposite of the expected result, so Stop below proves that the inner press
    // ran and was turned away.
    Flow inner = Flow::GoOn;
    boxes.during = [&] { inner = window.Press(button); };
    window.PressStarted();
    window.Press(button);
    EXPECT_EQ(inner, Flow::Stop);
    // Only the outer press sends, once its box has been answered.
    EXPECT_EQ(Commands(3).size(), 1u);
    window.PressStarted();
    window.Press(button);
    EXPECT_EQ(Commands(3).size(), 2u);
    // Two boxes for three presses: the inner one opened none, and the second click had to ask
    // again.
    EXPECT_EQ(boxes.shown, std::vector<std::string>(2, "Confirm:确认启动？"));

    // The nested window asks in a box "操作确认"; Cancel sends and logs nothing.
    dialogs.okCancelAnswer = false;
    auto nested = Road(Caller::NestedPopup);
    EXPECT_EQ(nested.Press(button), Flow::Stop);
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"OkCancel:操作确认:确认启动？"});
    // Still the two frames from before, so the cancelled press added none.
    EXPECT_EQ(Commands(3).size(), 2u);
}

TEST_F(Keypad, ValueOnSelectorTwoSendsTheFspFrame)
{
    // 27 bytes: length, "FSP", station 3, block kind 0, block 12, 12.5.
    const Bytes fixture{27, 0, 0, 0, 'F', 'S', 'P', 3, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0,
                        0, 0, 0, 0, 0, 0, 0x29, 0x40};
    // The value 12.5 is six zero bytes followed by 0x29 0x40 as a little-endian double.
    EXPECT_EQ(BuildKeypadFrame(2, 3, 12, 12.5), fixture);

    auto road = Road(Caller::View);
    ClickedObject button = CommandObject(ClickedKind::Button, SwitchFrame("MDO", 3, 3, 21, 1), {}, "");
    button.actionKind = graphics::action::Keypad;
    // Station and block number go into the frame and the block type serves as selector, while page
    // and page block appear only in the event line.
    button.keypad = {.station = 3, .page = 4, .pageBlock = 9, .blockType = 2, .blockNumber = 12};
    // The first press gets a number and the second is cancelled, which is why it returns Stop and
    // adds no event line.
    dialogs.keypadAnswers = {"12.5", std::nullopt};
    EXPECT_EQ(road.Press(button), Flow::GoOn);
    ASSERT_EQ(Commands(3).size(), 1u);
    EXPECT_EQ(Commands(3)[0].bytes, fixture);
    // The pad shows what the road's source gives for the block's output, "--" without one.
    road.SetCurrentValueSource([](const graphics::KeypadBlock& k) { return std::to_string(k.blockNumber) + ".5"; });
    EXPECT_EQ(road.Press(button), Flow::Stop);
    // The first press came before the source was set and so shows no value; the second shows block
    // number 12 with ".5" added.
    EXPECT_EQ(dialogs.padCurrentValues, (std::vector<std::string>{kNoCurrentValue, "12.5"}));
    EXPECT_EQ(EventFileText(),
              "2026年03月05日08:09:10 第4页第9模块DPU号:3模拟手动站设定值 命令字:FSP 值:12.5 按钮:给水阀增 操作员:张工\r\n");
}

TEST_F(Keypad, SelectorsGiveTheirCodesAndBlockKinds)
{
    struct Case {
        int selector;
        const char* code;
        std::int32_t blockKind;
    };
    // The selector fixes both fields: 2 and 4 give FSP and the others FAO, while 3 and 4 carry
    // block kind 7.
    for (const Case& c : {Case{0, "FAO", 0}, Case{1, "FAO", 1}, Case{2, "FSP", 0}, Case{3, "FAO", 7}, Case{4, "FSP", 7}}) {
        const Bytes f = BuildKeypadFrame(c.selector, 5, 8, -1.25);
        ASSERT_EQ(f.size(), 27u);
        EXPECT_EQ(std::string(f.begin() + 4, f.begin() + 7), c.code);
        EXPECT_EQ(loadLE<std::int32_t>(f.data() + 11), c.blockKind);
        EXPECT_EQ(loadLE<double>(f.data() + 19), -1.25);
    }
    // A selector just outside 0 to 4 on either side yields an empty frame, which callers must
    // treat as a refusal.
    EXPECT_TRUE(BuildKeypadFrame(5, 5, 8, 1).empty());
    EXPECT_TRUE(BuildKeypadFrame(-1, 5, 8, 1).empty());
}

TEST_F(Keypad, TextsThatAreNoWholeNumberAreRefused)
{
    for (const char* good : {"12.5", "-3", "0.5", ".5", "7.", "-0.25"})
        EXPECT_TRUE(ParseKeypadValue(good).has_value()) << good;
    // Words such as "nan" and forms such as "1e5" are numbers to the usual library parsers, so the
    // accepted form is narrower: one leading minus, digits and one point.
    for (const char* bad : {"-", ".", "-.", "abc", "nan", "inf", "1e5", "1.2.3", "--1", "1-", " 1"})
        EXPECT_FALSE(ParseKeypadValue(bad).has_value()) << bad;

    auto road = Road(Caller::PopupAction);
    ClickedObject hot = CommandObject(ClickedKind::HotSpot, SwitchFrame("MDO", 3, 3, 21, 1), {}, "");
    hot.actionKind = graphics::action::Keypad;
    hot.keypad = {.station = 3, .page = 1, .pageBlock = 1, .blockType = 0, .blockNumber = 12};
    dialogs.keypadAnswers = {"-.", ""};
    EXPECT_EQ(road.Press(hot), Flow::Stop);
    EXPECT_EQ(road.Press(hot), Flow::Stop) << "an empty text";
    hot.keypad.blockType = 5;
    dialogs.keypadAnswers = {"3"};
    EXPECT_EQ(road.Press(hot), Flow::Stop) << "a selector outside 0..4";
    // Three refusals but one box: only the malformed "-." asks for a number, while the empty text
    // and the bad selector stop silently.
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{kEnterNumber});
    EXPECT_TRUE(link.attempts.empty());
    EXPECT_EQ(EventFileText(), "");
}

TEST_F(Keypad, ViewHotSpotKeypadOffersTheTextTypedLast)
{
    auto road = Road(Caller::View);
    ClickedObject hot = CommandObject(ClickedKind::HotSpot, SwitchFrame("MDO", 3, 3, 21, 1), {}, "");
    hot.actionKind = graphics::action::Keypad;
    hot.keypad = {.station = 3, .page = 1, .pageBlock = 1, .blockType = 1, .blockNumber = 12};
    dialogs.keypadAnswers = {"40", "41"};
    road.Press(hot);
    road.Press(hot);
    // The road keeps the text between presses: the first pad opens empty and the second offers the
    // "40" typed before.
    EXPECT_EQ(dialogs.keypadPresets, (std::vector<std::string>{"", "40"}));
    EXPECT_EQ(Commands(3).size(), 2u);
}

} // namespace
} // namespace dcs::station::commands::testing
