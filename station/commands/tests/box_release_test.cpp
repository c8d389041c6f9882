// A press whose box takes the click's button-up, and the release of what a press sent: a refused
// or cancelled press leaves nothing to release (no frame, no line, one message); a confirmed press
// ends with its box, its release following at once on the press's connection; a release goes on
// the connection its press went on, or by its schedule when the peer has closed that one; the
// caller's face of the object goes up before a box; a button-up that comes while its press is
// still delivered follows the press on its connection; the window's close releases what is held,
// and so does the button-up, whichever of the click's objects the caller's walk reaches.
#include "station/commands/tests/road_fixture.h"

#include <algorithm>
#include <functional>
#include <utility>

using namespace std::chrono_literals;

namespace dcs::station::commands::testing {
namespace {

using BoxRelease = RoadFixture;

constexpr Caller kCallers[] = {Caller::View, Caller::PopupAction, Caller::NestedPopup, Caller::PelmonView,
                               Caller::PelmonPopup};

std::string Code(const Sent& s)
{
    return {s.bytes.begin() + 4, s.bytes.begin() + 7};
}

std::vector<std::string> Codes(const std::vector<Sent>& sent)
{
    std::vector<std::string> out;
    std::ranges::transform(sent, std::back_inserter(out), Code);
    return out;
}

TEST_F(BoxRelease, ARefusedOrCancelledPressLeavesNothingToRelease)
{
    enum class Refusal { ConfirmationCancelled, IdentityCancelled, StationOffLine };
    for (const Caller caller : kCallers)
        for (const Refusal refusal : {Refusal::ConfirmationCancelled, Refusal::IdentityCancelled, Refusal::StationOffLine}) {
            SCOPED_TRACE(::testing::Message() << "caller " << static_cast<int>(caller) << " refusal "
                                              << static_cast<int>(refusal));
            link.sent.clear();
            dialogs.shown.clear();
            std::filesystem::remove_all(home / "HisData");
            Online(3, 3);
            ClickedObject button = MaoButton();
            std::string said;
            switch (refusal) {
            case Refusal::ConfirmationCancelled:
                button.confirm = 1;
                button.prompt = "开大给水阀？";
                dialogs.confirmAnswer = dialogs.okCancelAnswer = false;
                said = caller == Caller::View || caller == Caller::PopupAction ? "Confirm:开大给水阀？"
                                                                               : "OkCancel:操作确认:开大给水阀？";
                break;
            case Refusal::IdentityCancelled:
                button.password = 1; // the user number's keypad is cancelled
                said = kEnterUserNumber;
                break;
            case Refusal::StationOffLine:
                tables.statusRecords[3].online = 0;
                said = kStationOffline;
                break;
            }
            auto road = Road(caller);
            road.PressStarted();
            EXPECT_EQ(road.Press(button), Flow::Stop);
            road.ReleaseStarted();
            road.Release(button);
            EXPECT_TRUE(link.sent.empty()) << "neither the station nor the history station hears of it";
            EXPECT_EQ(EventFileText(), "");
            EXPECT_EQ(dialogs.shown, std::vector<std::string>{said});
            EXPECT_FALSE(timer.running);
            dialogs.confirmAnswer = dialogs.okCancelAnswer = true;
        }
}

TEST_F(BoxRelease, AConfirmedPressEndsWithItsBoxAndItsReleaseFollowsOnItsConnection)
{
    const struct {
        const char* text;
        Bytes first, second;
    } buttons[] = {
        {"MAO +001 +005", StepFrame("MAO", 3, 0, 15, 1, 5), HoldEndFrame("HAO", 3, 0, 15)},
        {"MSP +001 +005", StepFrame("MSP", 3, 0, 15, 1, 5), HoldEndFrame("HAO", 3, 0, 15)},
        {"DAO +002 +001", StepFrame("DAO", 3, 3, 21, 2, 1), HoldEndFrame("HDA", 3, 3, 21)},
        {"MDO 1", SwitchFrame("MDO", 3, 3, 21, 1), SwitchFrame("MDO", 3, 3, 21, 0)},
    };
    // What reaches the station, and whether a release follows, by caller: "DAO" is held (and sends
    // its second frame on the press) in Turvel's view and pop-up action window only.
    struct Outcome {
        std::vector<std::string> codes;
        bool released;
    };
    const auto expected = [](Caller caller, const std::string& code) -> Outcome {
        const bool turvelHolds = caller == Caller::View || caller == Caller::PopupAction;
        if (code == "MAO")
            return {{"MAO", "HAO", "HAO"}, true};
        if (code == "MSP")
            return {{"MSP", "HAO"}, true};
        if (code == "DAO" && turvelHolds)
            return {{"DAO", "HDA", "HDA"}, true};
        return {{code}, false};
    };
    for (const Caller caller : kCallers)
        for (const auto& b : buttons) {
            SCOPED_TRACE(::testing::Message() << "caller " << static_cast<int>(caller) << " " << b.text);
            link.sent.clear();
            link.attempts.clear();
            dialogs.shown.clear();
            std::filesystem::remove_all(home / "HisData");
            ClickedObject button = CommandObject(ClickedKind::Button, b.first, b.second, b.text);
            button.confirm = 1;
            button.prompt = "确认？";
            auto road = Road(caller);
            road.PressStarted();
            EXPECT_EQ(road.Press(button), Flow::GoOn);
            const auto sent = Commands(3);
            const Outcome outcome = expected(caller, std::string(b.text, 3));
            EXPECT_EQ(Codes(sent), outcome.codes);
            EXPECT_TRUE(std::ranges::all_of(sent, [&](const Sent& s) { return s.connection == sent[0].connection; }))
                << "one connection";
            EXPECT_FALSE(timer.running) << "no repeat";
            EXPECT_EQ(dialogs.shown.size(), 1u) << "the confirmation only";
            const bool held = outcome.released;
            const std::string lines = EventFileText();
            EXPECT_EQ(Occurrences(lines, "\r\n"), held ? 2u : 1u);
            EXPECT_EQ(Occurrences(lines, "弹起"), held ? 1u : 0u);
            EXPECT_EQ(HistoryMessages().size(), held ? 2u : 1u);

            // The button-up the box took never comes; one that comes later sends nothing more.
            road.ReleaseStarted();
            road.Release(button);
            EXPECT_EQ(Commands(3).size(), sent.size());
        }
}

TEST_F(BoxRelease, TheReleaseGoesOnThePressConnectionWhichStaysOpenUntilThen)
{
    Online(3, 3);
    tables.statusRecords[3].redundancy = 2;
    tables.statusRecords[3].partnerNetworkA = 1;
    link.Accept("127.0.0.53", 6303);
    const ClickedObject msp = CommandObject(ClickedKind::Button, StepFrame("MSP", 3, 0, 15, 1, 5),
                                            HoldEndFrame("HAO", 3, 0, 15), "MSP +001 +005");
    auto road = Road(Caller::View);
    road.PressStarted();
    road.Press(msp);
    ASSERT_EQ(Commands(3).size(), 2u) << "the station and its partner";
    const int toStation = Commands(3)[0].connection;
    const int toPartner = Commands(3)[1].connection;
    EXPECT_TRUE(std::ranges::find(link.closed, toStation) == link.closed.end()) << "kept for the release";

    road.ReleaseStarted();
    road.Release(msp);
    const auto sent = Commands(3);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(Code(sent[2]), "HAO");
    EXPECT_EQ(sent[2].connection, toStation);
    EXPECT_EQ(sent[3].connection, toPartner);
    EXPECT_EQ(link.attempts.size(), 2u + 2u) << "no connection of its own; two event messages";
    EXPECT_TRUE(std::ranges::find(link.closed, toStation) != link.closed.end());
    EXPECT_TRUE(std::ranges::find(link.closed, toPartner) != link.closed.end());
}

// A waiter that runs the work where it is asked and counts the works.
struct CountingWaiter final : DeliveryWaiter {
    void Wait(const std::function<void()>& work) override
    {
        ++works;
        work();
    }
    int works = 0;
};

// The window closes (its view goes, the program ends) while a press that went out is held: its
// release goes out at the close on the press's connection, on the calling thread (not through the
// window's waiter, whose loop would run under a window being torn down), its "弹起" line written,
// nothing asked or said. A held press that reached no controller left nothing to release.
TEST_F(BoxRelease, TheCloseReleasesThePressThatWentOut)
{
    Online(3, 3);
    CountingWaiter waiter;
    station.waiter = &waiter;
    const ClickedObject mao = CommandObject(ClickedKind::Button, StepFrame("MAO", 3, 0, 15, 1, 5),
                                            HoldEndFrame("HAO", 3, 0, 15), "MAO +001 +005");
    for (const Caller caller : kCallers) {
        SCOPED_TRACE(static_cast<int>(caller));
        auto road = Road(caller);
        road.PressStarted();
        road.Press(mao);
        ASSERT_EQ(road.HeldPresses(), 1u);
        const int pressedOn = Commands(3).back().connection;
        const std::size_t sentBefore = Commands(3).size();
        const std::size_t releaseLines = Occurrences(EventFileText(), "弹起");
        const int works = waiter.works;

        road.Close();
        const auto sent = Commands(3);
        ASSERT_EQ(sent.size(), sentBefore + 1);
        EXPECT_EQ(Code(sent.back()), "HAO");
        EXPECT_EQ(sent.back().connection, pressedOn);
        EXPECT_EQ(Occurrences(EventFileText(), "弹起"), releaseLines + 1);
        EXPECT_EQ(waiter.works, works);
        EXPECT_EQ(road.HeldPresses(), 0u);
        EXPECT_TRUE(dialogs.shown.empty());
    }

    // Neither net reaches the controller: said once at the press, nothing held, nothing recorded.
    link.accepting.clear();
    auto road = Road(Caller::PelmonPopup);
    const std::string before = EventFileText();
    road.PressStarted();
    road.Press(mao);
    EXPECT_EQ(road.HeldPresses(), 0u);
    road.Close();
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{kCommandNotDelivered});
    EXPECT_EQ(EventFileText(), before);
}

TEST_F(BoxRelease, AReleaseThatComesWhileItsPressIsDeliveredFollowsItOnItsConnection)
{
    // The button-up reaches the window while the press's connect is still under way.
    struct SlowLink : RecordingLink {
        std::function<void()> duringConnect;
        std::unique_ptr<CommandConnection> Connect(const std::string& a, std::uint16_t p) override
        {
            if (p != 2700 && duringConnect)
                std::exchange(duringConnect, nullptr)();
            return RecordingLink::Connect(a, p);
        }
    } slow;
    slow.clock = &clock;
    slow.Accept("127.0.0.3", 6303);
    CommandStation s(tables, users, slow, clock, log);
    s.currentOperatorLevel = 3;
    s.programFolder = home;
    CommandRoad road(s, Caller::PelmonPopup, dialogs, timer);
    const ClickedObject mao = MaoButton();
    slow.duringConnect = [&] {
        road.ReleaseStarted();
        road.Release(mao);
    };
    road.PressStarted();
    road.Press(mao);
    const auto sent = slow.SentTo(6303);
    EXPECT_EQ(Codes(sent), (std::vector<std::string>{"MAO", "HAO", "HAO"}));
    EXPECT_TRUE(std::ranges::all_of(sent, [&](const Sent& x) { return x.connection == sent[0].connection; }));
    EXPECT_FALSE(timer.running) << "no repeat";
    EXPECT_EQ(road.HeldPresses(), 0u);
    EXPECT_EQ(Occurrences(EventFileText(), "弹起"), 1u);
}

TEST_F(BoxRelease, AReleaseWhosePressConnectionWasClosedGoesByItsSchedule)
{
    const ClickedObject mao = MaoButton();
    auto road = Road(Caller::PopupAction);
    road.PressStarted();
    road.Press(mao);
    ASSERT_EQ(Commands(3).size(), 2u);
    // The controller has closed the press's connection, and net A answers no more: the release's
    // schedule makes a connection over net B.
    link.closedByPeer.insert(Commands(3)[0].connection);
    link.accepting.erase("127.0.0.3:6303");
    clock.pauses.clear();
    road.ReleaseStarted();
    road.Release(mao);
    const auto sent = Commands(3);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].bytes, HoldEndFrame("HAO", 3, 0, 15));
    EXPECT_EQ(sent[2].address, "127.0.1.3");
    // 100 ms first; net A's attempt fails (lead-in, 100 ms); net B's lead-in and the wait before sending.
    EXPECT_EQ(clock.pauses, (std::vector<Millis>{100ms, 10ms, 100ms, 10ms, 10ms}));
    EXPECT_NE(EventFileText().find("弹起"), std::string::npos);

    // With every attempt failing the release says it once and records nothing: it reached no
    // controller.
    link.accepting.erase("127.0.1.3:6303");
    dialogs.shown.clear();
    road.PressStarted();
    road.Press(mao);
    link.closedByPeer.insert(Commands(3).back().connection);
    link.accepting.clear();
    road.ReleaseStarted();
    road.Release(mao);
    EXPECT_EQ(Occurrences(EventFileText(), "弹起"), 1u);
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{kCommandNotDelivered});
}

TEST_F(BoxRelease, TheFaceGoesUpBeforeEachBoxOfAPressOnly)
{
    ClickedObject button = MaoButton();
    button.confirm = 1;
    button.prompt = "确认？";
    auto road = Road(Caller::PelmonPopup);
    road.SetFaceUp([&](const ClickedObject& o) { dialogs.shown.push_back("face up " + std::to_string(o.index)); });
    road.PressStarted();
    road.Press(button);
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"face up 7", "OkCancel:操作确认:确认？"}));

    // A press without a box keeps its face down until its release; a box of the release is none of the press's.
    dialogs.shown.clear();
    road.PressStarted();
    road.Press(MaoButton());
    EXPECT_TRUE(dialogs.shown.empty());
    tables.statusRecords[3].online = 0;
    link.closedByPeer.insert(Commands(3).back().connection);
    link.accepting.clear();
    road.ReleaseStarted();
    road.Release(MaoButton());
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{kCommandNotDelivered});
}

TEST_F(BoxRelease, ABoxOfALaterObjectEndsTheHoldOfAnEarlierOneInTheSameClick)
{
    ClickedObject confirmed = CommandObject(ClickedKind::Button, SwitchFrame("MDO", 3, 3, 21, 1),
                                            SwitchFrame("MDO", 3, 3, 21, 0), "MDO 1");
    confirmed.index = 8;
    confirmed.confirm = 1;
    auto road = Road(Caller::View);
    road.PressStarted();
    road.Press(MaoButton()); // under the pointer first, no box
    EXPECT_TRUE(timer.running);
    road.Press(confirmed);   // its box takes the click's button-up
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(Codes(Commands(3)), (std::vector<std::string>{"MAO", "HAO", "MDO", "HAO"}));
    EXPECT_EQ(road.HeldPresses(), 0u);
}

// Two held buttons under one click (one lies over the other): the press reaches both, the view's
// release walk stops at the first. The button-up ends both presses, each on its own connection, so
// that no controller keeps a held step; so does a button-up whose walk reaches no held object (it
// came over nothing, or over a window button lying on the held one).
TEST_F(BoxRelease, TheButtonUpEndsEveryPressOfItsClickWhereverTheWalkStops)
{
    ClickedObject under = MaoButton();
    ClickedObject over = CommandObject(ClickedKind::Button, StepFrame("MAO", 3, 0, 16, 1, 5),
                                       HoldEndFrame("HAO", 3, 0, 16), "MAO +001 +005");
    over.index = 9;
    const auto blockOf = [](const Sent& s) { return loadLE<std::int32_t>(s.bytes.data() + 15); };
    // The connection that block's press went on.
    const auto pressedOn = [&](const std::vector<Sent>& sent, std::int32_t block) {
        const auto press = std::ranges::find_if(sent, [&](const Sent& s) { return Code(s) == "MAO" && blockOf(s) == block; });
        return press == sent.end() ? -1 : press->connection;
    };
    for (const Caller caller : kCallers) {
        SCOPED_TRACE(static_cast<int>(caller));
        link.sent.clear();
        auto road = Road(caller);
        road.PressStarted();
        road.Press(under);
        road.Press(over);
        ASSERT_EQ(road.HeldPresses(), 2u);
        const std::size_t pressed = Commands(3).size();
        const std::size_t releaseLines = Occurrences(EventFileText(), "弹起");
        road.ReleaseStarted();
        road.Release(under);
        EXPECT_EQ(road.HeldPresses(), 0u);
        const auto sent = Commands(3);
        ASSERT_EQ(sent.size(), pressed + 2);
        EXPECT_EQ(Code(sent[pressed]), "HAO");
        EXPECT_EQ(blockOf(sent[pressed]), 15);
        EXPECT_EQ(sent[pressed].connection, pressedOn(sent, 15));
        EXPECT_EQ(Code(sent[pressed + 1]), "HAO");
        EXPECT_EQ(blockOf(sent[pressed + 1]), 16);
        EXPECT_EQ(sent[pressed + 1].connection, pressedOn(sent, 16));
        EXPECT_NE(pressedOn(sent, 15), pressedOn(sent, 16));
        EXPECT_EQ(Occurrences(EventFileText(), "弹起"), releaseLines + 2);
        road.Release(over);
        EXPECT_EQ(Commands(3).size(), pressed + 2) << "released once";

        // The button-up reaches no held object: its start ends the press.
        road.PressStarted();
        road.Press(under);
        ASSERT_EQ(road.HeldPresses(), 1u);
        const std::size_t before = Commands(3).size();
        road.ReleaseStarted();
        ASSERT_EQ(Commands(3).size(), before + 1);
        EXPECT_EQ(Code(Commands(3).back()), "HAO");
        EXPECT_EQ(road.HeldPresses(), 0u);
        road.PressStarted();
        EXPECT_EQ(Commands(3).size(), before + 1) << "released once";
    }
}

} // namespace
} // namespace dcs::station::commands::testing
