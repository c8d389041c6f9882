// The delivery of the command road on fakes: networks A and B alternating and a net that is down
// skipped, the redundant partner, the pauses of the schedules, the double click's two frames on
// one connection, the refused stations, the rights test before any confirmation on every path
// that sends, the mode gating, and the operator told when a command reached no controller.
#include "station/commands/tests/road_fixture.h"

using namespace std::chrono_literals;

namespace dcs::station::commands::testing {
namespace {

using Delivery = RoadFixture;

std::vector<std::string> Addresses(const std::vector<Attempt>& attempts, std::uint16_t port)
{
    std::vector<std::string> out;
    for (const Attempt& a : attempts)
        if (a.port == port)
            out.push_back(a.address);
    return out;
}

ClickedObject MdoButton(std::int32_t station)
{
    return CommandObject(ClickedKind::Button, SwitchFrame("MDO", station, 3, 21, 1), SwitchFrame("MDO", station, 3, 21, 0),
                         "MDO 1");
}

TEST_F(Delivery, NetworkADownTriesNetworkBOnAttemptsOneAndThreeOnly)
{
    tables.statusRecords[3].networkAUp = 0;
    link.accepting.clear();
    link.Accept("127.0.0.9", 2700);
    auto road = Road(Caller::View);
    road.Press(MdoButton(3));
    EXPECT_EQ(Addresses(link.attempts, 6303), (std::vector<std::string>{"127.0.1.3", "127.0.1.3"}));
    // Each attempt: the 10 ms lead-in, the failed connect, the 200 ms pause.
    EXPECT_EQ(clock.pauses, (std::vector<Millis>{10ms, 200ms, 10ms, 200ms}));
    EXPECT_TRUE(Commands(3).empty());
}

TEST_F(Delivery, AlternatesANetworksAndStopsAtTheFirstConnection)
{
    link.accepting.clear();
    link.Accept("127.0.1.3", 6303);
    auto road = Road(Caller::PopupAction);
    road.Press(MdoButton(3));
    EXPECT_EQ(Addresses(link.attempts, 6303), (std::vector<std::string>{"127.0.0.3", "127.0.1.3"}));
    ASSERT_EQ(Commands(3).size(), 1u);
    EXPECT_EQ(Commands(3)[0].address, "127.0.1.3");
    // The pop-up action window's button pauses 50 ms after a failed connect to the station.
    EXPECT_EQ(clock.pauses, (std::vector<Millis>{10ms, 50ms, 10ms}));
}

TEST_F(Delivery, RedundantStationGetsTheSameFramesAtItsPartner)
{
    struct Case {
        std::int32_t addressNumber;
        std::optional<std::string> partner;
    };
    for (const Case& c : {Case{3, "127.0.0.53"}, Case{60, "127.0.0.10"}, Case{50, std::nullopt}}) {
        SCOPED_TRACE(c.addressNumber);
        link.attempts.clear();
        link.sent.clear();
        auto& r = tables.statusRecords[3];
        r.addressNumber = c.addressNumber;
        r.redundancy = 2;
        r.partnerNetworkA = 1;
        r.partnerNetworkB = 1;
        link.Accept("127.0.0." + std::to_string(c.addressNumber), 6303);
        if (c.partner)
            link.Accept(*c.partner, 6303);
        auto road = Road(Caller::View);
        const ClickedObject button = MdoButton(3);
        road.Press(button);
        const auto sent = Commands(3);
        ASSERT_EQ(sent.size(), c.partner ? 2u : 1u);
        EXPECT_EQ(sent[0].address, "127.0.0." + std::to_string(c.addressNumber));
        EXPECT_EQ(sent[0].bytes, SwitchFrame("MDO", 3, 3, 21, 1));
        if (c.partner) {
            EXPECT_EQ(sent[1].address, *c.partner);
            EXPECT_EQ(sent[1].bytes, sent[0].bytes);
        } else {
            // Address number 50 has no partner: no attempt beyond the station.
            EXPECT_EQ(Addresses(link.attempts, 6303), (std::vector<std::string>{"127.0.0.50"}));
        }
    }
}

TEST_F(Delivery, ReleaseSchedulesPauseAsTheirTablesSay)
{
    const ClickedObject mao = CommandObject(ClickedKind::Button, StepFrame("MAO", 3, 0, 15, 1, 5),
                                            HoldEndFrame("HAO", 3, 0, 15), "MAO +001 +005");
    // The press went out; then its connection is lost and no attempt of the release connects.
    const auto pressThenLose = [&](CommandRoad& road) {
        link.accepting = {"127.0.0.3:6303"};
        road.Press(mao);
        link.closedByPeer.insert(Commands(3).back().connection);
        link.accepting.clear();
        link.attempts.clear();
        clock.pauses.clear();
    };
    {
        auto road = Road(Caller::PopupAction);
        pressThenLose(road);
        road.Release(mao);
        // 100 ms first, then per attempt the lead-in and 100 ms, 400 ms more after the fourth.
        std::vector<Millis> expected{100ms};
        for (int k = 0; k < 8; ++k) {
            expected.insert(expected.end(), {10ms, 100ms});
            if (k == 3)
                expected.push_back(400ms);
        }
        EXPECT_EQ(clock.pauses, expected);
        EXPECT_EQ(link.attempts.size(), 8u) << "nothing to the history station: the release reached no controller";
    }
    clock.pauses.clear();
    dialogs.shown.clear();
    {
        // The view's button release: 40 attempts of 2 ms, each failure said with the address and
        // "请重新操作！" and the attempt's index.
        auto road = Road(Caller::View);
        pressThenLose(road);
        road.Release(mao);
        EXPECT_EQ(Addresses(link.attempts, 6303).size(), 40u);
        ASSERT_GE(dialogs.shown.size(), 4u);
        EXPECT_EQ(dialogs.shown[0], "127.0.0.3");
        EXPECT_EQ(dialogs.shown[1], "请重新操作！0");
        EXPECT_EQ(dialogs.shown[2], "127.0.1.3");
        EXPECT_EQ(dialogs.shown[3], "请重新操作！1");
        EXPECT_EQ(dialogs.shown.back(), kCommandNotDelivered);
        EXPECT_EQ(clock.pauses[0], 2ms);
        EXPECT_EQ(clock.pauses[1], 10ms);
        EXPECT_EQ(clock.pauses[2], 2ms);
    }
}

TEST_F(Delivery, DoubleClickSendsBothFramesOneHundredMillisecondsApartOnOneConnection)
{
    {
        auto road = Road(Caller::PopupAction);
        road.DoubleClick(MdoButton(3));
        const auto sent = Commands(3);
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].connection, sent[1].connection);
        EXPECT_EQ(sent[0].bytes, SwitchFrame("MDO", 3, 3, 21, 1));
        EXPECT_EQ(sent[1].bytes, SwitchFrame("MDO", 3, 3, 21, 0));
        EXPECT_EQ(sent[1].at - sent[0].at, 100ms);
    }
    link.sent.clear();
    {
        // The view's double click sends the first frame only.
        auto road = Road(Caller::View);
        road.DoubleClick(MdoButton(3));
        ASSERT_EQ(Commands(3).size(), 1u);
        EXPECT_EQ(Commands(3)[0].bytes, SwitchFrame("MDO", 3, 3, 21, 1));
    }
    link.sent.clear();
    {
        auto road = Road(Caller::PopupAction);
        ClickedObject hot = MdoButton(3);
        hot.kind = ClickedKind::HotSpot;
        road.DoubleClick(hot);
        EXPECT_TRUE(link.sent.empty()) << "a hot spot takes no double click";
    }
}

// Stations outside 1..100 are refused as off line on every path: nothing sent, nothing logged.
TEST_F(Delivery, StationsOutsideOneToHundredAreRefusedAsOffLine)
{
    for (const Caller caller : {Caller::View, Caller::PopupAction, Caller::NestedPopup})
        for (const std::int32_t n : {150, 101, 0, -1}) {
            SCOPED_TRACE(n);
            dialogs.shown.clear();
            dialogs.keypadAnswers = {"1.5"};
            auto road = Road(caller);
            ClickedObject mao = CommandObject(ClickedKind::Button, StepFrame("MAO", n, 0, 15, 1, 5),
                                              HoldEndFrame("HAO", n, 0, 15), "MAO +001 +005");
            EXPECT_EQ(road.Press(mao), Flow::Stop);
            // The refused press left nothing to release: nothing more is said.
            EXPECT_EQ(road.Release(mao), Flow::GoOn);
            EXPECT_EQ(road.DoubleClick(mao), Flow::Stop);
            ClickedObject keypad = mao;
            keypad.actionKind = graphics::action::Keypad;
            keypad.keypad.station = n;
            keypad.keypad.blockType = 2;
            EXPECT_EQ(road.Press(keypad), Flow::Stop);
            EXPECT_EQ(dialogs.shown, std::vector<std::string>(3, kStationOffline));
        }
    EXPECT_TRUE(link.attempts.empty());
    EXPECT_EQ(EventFileText(), "");
}

// Level 1 is refused before any confirmation, for buttons and hot spots, commands and keypads,
// in all three callers; nothing is sent or logged.
TEST_F(Delivery, RightsLevelOneIsRefusedBeforeAnyConfirmation)
{
    station.currentOperatorLevel = 1;
    for (const Caller caller : {Caller::View, Caller::PopupAction, Caller::NestedPopup})
        for (const ClickedKind kind : {ClickedKind::Button, ClickedKind::HotSpot})
            for (const int action : {graphics::action::Command, graphics::action::Keypad}) {
                SCOPED_TRACE(static_cast<int>(caller) * 100 + static_cast<int>(kind) * 10 + action);
                dialogs.shown.clear();
                dialogs.keypadAnswers = {"1.5"};
                auto road = Road(caller);
                ClickedObject o = MdoButton(3);
                o.kind = kind;
                o.actionKind = action;
                o.confirm = 1;
                o.prompt = "确认开阀？";
                o.keypad.station = 3;
                o.keypad.blockType = 2;
                EXPECT_EQ(road.Press(o), Flow::Stop);
                EXPECT_EQ(dialogs.shown, std::vector<std::string>{kRightsTooLow});
                EXPECT_EQ(dialogs.keypadAnswers.size(), 1u) << "no keypad shown";
                if (kind == ClickedKind::Button && action == graphics::action::Command) {
                    dialogs.shown.clear();
                    EXPECT_EQ(road.DoubleClick(o), Flow::Stop);
                    EXPECT_EQ(dialogs.shown, std::vector<std::string>{kRightsTooLow});
                }
            }
    EXPECT_TRUE(link.attempts.empty());
    EXPECT_EQ(EventFileText(), "");
}

TEST_F(Delivery, PopupWindowsRefuseEveryButtonOfALowLevelButViewOpensItsWindows)
{
    station.currentOperatorLevel = 0;
    ClickedObject window = MdoButton(3);
    window.actionKind = graphics::action::Window;
    for (const Caller caller : {Caller::PopupAction, Caller::NestedPopup}) {
        auto road = Road(caller);
        EXPECT_EQ(road.Press(window), Flow::Stop);
    }
    auto view = Road(Caller::View);
    EXPECT_EQ(view.Press(window), Flow::GoOn);
    EXPECT_EQ(dialogs.shown, std::vector<std::string>(2, kRightsTooLow));
}

TEST_F(Delivery, ModeFlagsGateEveryCallerSilently)
{
    for (const auto& [operate, enabled] : {std::pair{0, 1}, std::pair{1, 0}})
        for (const Caller caller : {Caller::View, Caller::PopupAction, Caller::NestedPopup}) {
            station.operateModeOn = operate;
            station.operationsEnabled = enabled;
            auto road = Road(caller);
            EXPECT_EQ(road.Press(MdoButton(3)), Flow::GoOn);
            EXPECT_EQ(road.DoubleClick(MdoButton(3)), Flow::GoOn);
        }
    EXPECT_TRUE(link.attempts.empty());
    EXPECT_TRUE(dialogs.shown.empty());
}

// What reached no controller is said and not recorded, as a refused press is not: no line in the
// day's file, nothing to the history station (a press line and its "弹起" line were written).
TEST_F(Delivery, ACommandThatReachesNoControllerIsSaidAndNotRecorded)
{
    link.accepting.erase("127.0.0.3:6303");
    link.accepting.erase("127.0.1.3:6303");
    auto road = Road(Caller::PopupAction);
    road.Press(MdoButton(3));
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{kCommandNotDelivered});
    EXPECT_EQ(EventFileText(), "");
    EXPECT_EQ(HistoryMessages().size(), 0u);
}

} // namespace
} // namespace dcs::station::commands::testing
