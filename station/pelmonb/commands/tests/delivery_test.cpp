// Where and when PelmonB's procedures deliver: the networks tried and the waits of the press and
// release forms, the partner, the held "MAO" press with its second frame and ramp, double clicks
// and value frames of both windows.
#include "station/pelmonb/commands/tests/pelmon_commands_fixture.h"

#include "station/commands/command_dialogs.h"

using namespace std::chrono_literals;

namespace dcs::station::pelmonb::testing {
namespace {

using Delivery = PelmonCommandsFixture;

// The addresses in the order they were tried. Repeats are kept, so a second round over the same
// network shows as a second entry.
std::vector<std::string> Addresses(const std::vector<Attempt>& attempts)
{
    std::vector<std::string> out;
    for (const Attempt& a : attempts)
        out.push_back(a.address);
    return out;
}

// The scripted clock's time at each attempt. The tests set the clock back to 0 just before the
// step they measure, so the values count from there.
std::vector<Millis> Times(const std::vector<Attempt>& attempts)
{
    std::vector<Millis> out;
    for (const Attempt& a : attempts)
        out.push_back(a.at);
    return out;
}

// Each network that is up is tried in turn, for two rounds. With one network the first connect
// comes at 10 ms; its failure costs 200 ms and the next attempt waits 10 ms again, which gives 220
// ms. With both up the same step of 210 ms leads on to 430 and 640 ms.
TEST_F(Delivery, PressTriesTheNetworksThatAreUpWithTheirWaits)
{
    link.accepting.clear();
    // Only the history station accepts, so the missing history message further down means that
    // none was sent, not that it could not be reached.
    link.Accept("127.0.0.9", 2700);
    struct Case {
        int a, b;
        std::vector<std::string> addresses;
        std::vector<Millis> at; // 10 ms before each connect, 200 ms after each failure
    };
    // In the last row both networks are down: no connect is tried at all, yet the operator gets
    // the same box as after failed attempts.
    for (const Case& c : std::vector<Case>{
             {0, 1, {"127.0.1.3", "127.0.1.3"}, {10ms, 220ms}},
             {1, 0, {"127.0.0.3", "127.0.0.3"}, {10ms, 220ms}},
             {1, 1, {"127.0.0.3", "127.0.1.3", "127.0.0.3", "127.0.1.3"}, {10ms, 220ms, 430ms, 640ms}},
             {0, 0, {}, {}},
         }) {
        SCOPED_TRACE(c.a * 10 + c.b);
        link.attempts.clear();
        link.sent.clear();
        dialogs.shown.clear();
        clock.elapsed = 0ms;
        // The day's file would outlast the round; without this the check for an empty text could
        // see lines from an earlier one.
        std::filesystem::remove_all(home / "HisData");
        auto& r = pelmon.state.tables.statusRecords[3];
        r.networkAUp = c.a;
        r.networkBUp = c.b;
        auto view = Window(CommandWindow::View);
        view.Press(MaoButton(2));
        EXPECT_EQ(Addresses(CommandAttempts()), c.addresses);
        EXPECT_EQ(Times(CommandAttempts()), c.at);
        // The command reached nothing: the operator is told, and nothing is recorded, neither the
        // press nor a release (there is nothing to release).
        EXPECT_EQ(EventFileText(), "");
        EXPECT_EQ(HistoryMessages().size(), 0u);
        EXPECT_EQ(dialogs.shown, std::vector<std::string>{commands::kCommandNotDelivered});
    }
}

TEST_F(Delivery, ReleaseWaitsFirstAndLongerAfterTheFourthFailure)
{
    // The press went out; then its connection is lost and no attempt of the release connects.
    auto view = Window(CommandWindow::View);
    view.Press(MaoButton());
    // The release would otherwise use the connection left by the press and never try a new one, so
    // that connection is marked as lost.
    link.closedByPeer.insert(CommandSends().back().connection);
    link.accepting.clear();
    link.attempts.clear();
    // Sets the clock back so that the times below count from the release and leave out the waits
    // of the press.
    clock.elapsed = 0ms;
    view.Release(MaoButton());
    EXPECT_EQ(Addresses(CommandAttempts()), (std::vector<std::string>{"127.0.0.3", "127.0.1.3", "127.0.0.3", "127.0.1.3",
                                                                      "127.0.0.3", "127.0.1.3", "127.0.0.3", "127.0.1.3"}));
    // Attempts come 110 ms apart, the first one included, since the release waits before it
    // connects. Between the fourth at 440 ms and the fifth at 950 ms lie 510 ms, that is 400 ms
    // more; after that the 110 ms steps go on to 1280 ms.
    EXPECT_EQ(Times(CommandAttempts()),
              (std::vector<Millis>{110ms, 220ms, 330ms, 440ms, 950ms, 1060ms, 1170ms, 1280ms}));
}

// With the press connection still alive the release sends a single frame over it, at once. This
// holds in both windows.
TEST_F(Delivery, ReleaseSendsTheSecondBufferOnlyOnThePressConnection)
{
    const ClickedObject mao = MaoButton();
    for (const CommandWindow w : {CommandWindow::View, CommandWindow::PopupB}) {
        link.sent.clear();
        auto window = Window(w);
        window.Press(mao);
        const std::size_t pressed = CommandSends().size();
        // Taken between press and release; the frame must carry this very time, as any wait before
        // it would move the clock on.
        const Millis at = clock.elapsed;
        window.Release(mao);
        const auto sends = CommandSends();
        ASSERT_EQ(sends.size(), pressed + 1);
        EXPECT_EQ(sends.back().bytes, HoldEndFrame("HAO", 3, 0, 15));
        EXPECT_EQ(sends.back().connection, sends.front().connection);
        EXPECT_EQ(sends.back().at, at) << "no wait: the connection is there";
    }
}

// The partner's address number lies 50 away: 30 goes with 80 and 80 with 30, so the offset is
// added below 50 and taken off above it. 50 itself has no partner, and the pairings 0 and 1 have
// none at any address.
TEST_F(Delivery, PartnerOnlyForPairingTwoAndAnAddressNumberOtherThanFifty)
{
    struct Case {
        std::int32_t address, pairing;
        std::string partner; // empty: none
    };
    for (const Case& c : std::vector<Case>{
             {30, 2, "127.0.0.80"}, {80, 2, "127.0.0.30"}, {30, 1, ""}, {30, 0, ""}, {50, 2, ""}}) {
        SCOPED_TRACE(c.address * 10 + c.pairing);
        link.attempts.clear();
        link.sent.clear();
        Online(3, c.address, c.pairing);
        // Starts from no accepting address, so that a partner from an earlier row cannot answer in
        // this one.
        link.accepting = {};
        link.Accept("127.0.0." + std::to_string(c.address), 6303);
        if (!c.partner.empty())
            link.Accept(c.partner, 6303);
        auto view = Window(CommandWindow::View);
        const ClickedObject mdo = Button("MDO", SwitchFrame("MDO", 3, 3, 21, 1), SwitchFrame("MDO", 3, 3, 21, 0), "MDO 1");
        view.Press(mdo);
        view.DoubleClick(mdo);
        dialogs.keypadAnswers = {"1"};
        view.Press(SetValue(ClickedKind::HotSpot, 3, 0));
        // Three procedures follow one another here: a press, a double click and a typed value. In
        // the picture view each sends one frame per address, so there are three sends without a
        // partner and six with one, station and partner taking turns.
        std::vector<std::string> expected(3, "127.0.0." + std::to_string(c.address));
        if (!c.partner.empty())
            expected = {expected[0], c.partner, expected[0], c.partner, expected[0], c.partner};
        std::vector<std::string> got;
        for (const Sent& s : CommandSends())
            got.push_back(s.address);
        EXPECT_EQ(got, expected);
    }
}

// Follows a held press through its whole life: the press with both frames, six repeats, the
// release that stops the timer, and a new press that starts from the plain step again.
TEST_F(Delivery, HeldMaoRepeatsWithTheSecondFrameAndTheRampFromTheFifthRepeat)
{
    // Address 3 with pairing 2 makes 53 the partner, which has to accept as well.
    Online(3, 3, 2);
    link.Accept("127.0.0.53", 6303);
    auto view = Window(CommandWindow::View);
    const ClickedObject mao = MaoButton(0);
    view.Press(mao);
    EXPECT_TRUE(timer.running);
    EXPECT_EQ(timer.period, 500ms);
    {
        // Both frames on one connection, the second 10 ms after the first; the partner the same.
        const auto sends = CommandSends();
        // Two frames to the station and two to the partner; the indexes used below rest on this
        // count.
        ASSERT_EQ(sends.size(), 4u);
        EXPECT_EQ(sends[0].connection, sends[1].connection);
        EXPECT_EQ(sends[1].at - sends[0].at, 10ms);
        EXPECT_EQ(sends[1].bytes, HoldEndFrame("HAO", 3, 0, 15));
        EXPECT_EQ(sends[2].address, "127.0.0.53");
        EXPECT_EQ(sends[2].bytes, sends[0].bytes);
    }
    // Every pass adds four sends, so the fourth from the end is the first frame of the latest
    // pass, and the second from the end is the partner's first frame. The step is the double at
    // byte 19, the ramp factor the one at byte 27.
    const auto firstAt = [&] { return loadLE<double>(CommandSends().at(CommandSends().size() - 4).bytes.data() + 19); };
    std::vector<double> steps;
    for (int repeat = 1; repeat <= 6; ++repeat) {
        view.OnRepeatTimer();
        // Repeats 1 to 4 carry 1.5; the fifth and sixth carry 1.5 times 2, which is 3.0.
        steps.push_back(firstAt());
    }
    // The factor -2.7 truncates to 2 in magnitude: from the fifth repeat the step is doubled.
    EXPECT_EQ(steps, (std::vector<double>{1.5, 1.5, 1.5, 1.5, 3.0, 3.0}));
    const Sent last = CommandSends().at(CommandSends().size() - 4);
    // Only the step is changed by the ramp; the factor goes out as it was stored.
    EXPECT_EQ(loadLE<double>(last.bytes.data() + 27), -2.7);
    // The partner gets the ramp too.
    EXPECT_EQ(loadLE<double>(CommandSends().at(CommandSends().size() - 2).bytes.data() + 19), 3.0);

    // After the release the stored buffer still carries its own step.
    view.ReleaseStarted();
    view.Release(mao);
    EXPECT_FALSE(timer.running);
    link.sent.clear();
    view.Press(mao);
    // Had the ramp been written into the object's buffer, this press would begin at 3.0 instead of
    // 1.5.
    EXPECT_EQ(CommandSends().at(0).bytes, StepFrame("MAO", 3, 0, 15, 1.5, -2.7));
}

// The second frame and the timer go together, and both need the code "MAO" with block kind 0 or 7.
// Kind 2 fails on the block kind and "MSP" on the code; each of them sends one frame and starts no
// timer.
TEST_F(Delivery, TheObjectsCodeTextAndTheFramesBlockKindDecideTheHeldForm)
{
    struct Case {
        const char* code;
        int blockKind;
        bool secondFrame; // and timer 3
    };
    for (const Case& c : std::vector<Case>{{"MAO", 0, true}, {"MAO", 7, true}, {"MAO", 2, false}, {"MSP", 0, false}}) {
        SCOPED_TRACE(std::string(c.code) + std::to_string(c.blockKind));
        link.sent.clear();
        // The timer is shared by all rows, so a start in an earlier row must not be taken for one
        // in this row.
        timer.running = false;
        auto view = Window(CommandWindow::View);
        // The frame's letters are always "MAO": only the code text counts.
        view.Press(Button(c.code, StepFrame("MAO", 3, c.blockKind, 15, 1, 2), HoldEndFrame("HAO", 3, c.blockKind, 15), "x"));
        EXPECT_EQ(CommandSends().size(), c.secondFrame ? 2u : 1u);
        EXPECT_EQ(timer.running, c.secondFrame);
    }
}

// The view sends one frame to each address, window B both buffers. In the view each delivery takes
// 20 ms, 10 before connecting and 10 before sending, so the station gets its frame at 20 ms and
// the partner at 40 ms.
TEST_F(Delivery, DoubleClickOfTheViewSendsTheFirstBufferAndWindowBBoth)
{
    Online(3, 3, 2);
    link.Accept("127.0.0.53", 6303);
    const Bytes on = SwitchFrame("MDO", 3, 3, 21, 1);
    const Bytes off = SwitchFrame("MDO", 3, 3, 21, 0);
    {
        auto view = Window(CommandWindow::View);
        view.DoubleClick(Button("MDO", on, off, "MDO 1"));
        const auto sends = CommandSends();
        ASSERT_EQ(sends.size(), 2u);
        EXPECT_EQ(sends[0].bytes, on);
        EXPECT_EQ(sends[0].at, 20ms) << "10 ms before connecting, 10 ms before sending";
        EXPECT_EQ(sends[1].bytes, on);
        EXPECT_EQ(sends[1].address, "127.0.0.53");
        EXPECT_EQ(sends[1].at, 40ms);
        EXPECT_FALSE(timer.running);
    }
    link.sent.clear();
    clock.elapsed = 0ms;
    auto b = Window(CommandWindow::PopupB);
    b.DoubleClick(Button("MDO", on, off, "MDO 1"));
    const auto sends = CommandSends();
    // Both buffers to the station, then both to the partner. The two frames of a pair share a
    // connection and lie 100 ms apart.
    ASSERT_EQ(sends.size(), 4u);
    EXPECT_EQ(sends[0].bytes, on);
    EXPECT_EQ(sends[1].bytes, off);
    EXPECT_EQ(sends[0].connection, sends[1].connection);
    EXPECT_EQ(sends[1].at - sends[0].at, 100ms);
    EXPECT_EQ(sends[2].address, "127.0.0.53");
    EXPECT_EQ(sends[3].bytes, off);
}

// Value kind 3 gives "FAO" with sub-kind 7. The leading 27 is the length of the whole frame: 4
// bytes for itself, 3 letters, three numbers of 4 bytes and a double of 8.
TEST_F(Delivery, ValueFrameBytesAndWaits)
{
    // 27, "FAO", station 3, sub-kind 7, block 15, 12.5: built by hand.
    const Bytes fao7{27, 0, 0, 0, 'F', 'A', 'O', 3, 0, 0, 0, 7, 0, 0, 0, 15, 0, 0, 0,
                     0, 0, 0, 0, 0, 0, 0x29, 0x40};
    struct Case {
        CommandWindow window;
        ClickedKind kind;
        Millis connectAt, sendAt;
    };
    // Window B's button is the one case without waits; the other three connect after 10 ms and
    // send after another 10.
    for (const Case& c : std::vector<Case>{{CommandWindow::View, ClickedKind::Button, 10ms, 20ms},
                                           {CommandWindow::View, ClickedKind::HotSpot, 10ms, 20ms},
                                           {CommandWindow::PopupB, ClickedKind::Button, 0ms, 0ms},
                                           {CommandWindow::PopupB, ClickedKind::HotSpot, 10ms, 20ms}}) {
        SCOPED_TRACE(static_cast<int>(c.window) * 10 + static_cast<int>(c.kind));
        link.attempts.clear();
        link.sent.clear();
        clock.elapsed = 0ms;
        dialogs.keypadAnswers = {"12.5"};
        auto window = Window(c.window);
        window.Press(SetValue(c.kind, 3, 3));
        const auto sends = CommandSends();
        ASSERT_EQ(sends.size(), 1u);
        EXPECT_EQ(sends[0].bytes, fao7);
        EXPECT_EQ(CommandAttempts().at(0).at, c.connectAt);
        EXPECT_EQ(sends[0].at, c.sendAt);
    }
}

// Kinds 2 and 4 go out as "FSP", the others as "FAO". The sub-kind tells kinds of one code apart:
// 0, 1 and 7 for "FAO", 0 and 7 for "FSP".
TEST_F(Delivery, ValueKindsGiveTheirCodesAndSubKinds)
{
    struct Case {
        int kind;
        const char* code;
        std::int32_t subKind;
    };
    for (const Case& c : std::vector<Case>{{0, "FAO", 0}, {1, "FAO", 1}, {2, "FSP", 0}, {3, "FAO", 7}, {4, "FSP", 7}}) {
        link.sent.clear();
        dialogs.keypadAnswers = {"-5.25"};
        auto view = Window(CommandWindow::View);
        view.Press(SetValue(ClickedKind::Button, 3, c.kind));
        const auto sends = CommandSends();
        ASSERT_EQ(sends.size(), 1u) << c.kind;
        // The letters stand after the 4 length bytes, the station follows at byte 7, the sub-kind
        // at 11, the block at 15 and the value at 19. The typed -5.25 has an exact binary form, so
        // comparing the doubles for equality is sound.
        EXPECT_EQ(std::string(sends[0].bytes.begin() + 4, sends[0].bytes.begin() + 7), c.code);
        EXPECT_EQ(loadLE<std::int32_t>(sends[0].bytes.data() + 11), c.subKind);
        EXPECT_EQ(loadLE<double>(sends[0].bytes.data() + 19), -5.25);
    }
}

} // namespace
} // namespace dcs::station::pelmonb::testing
