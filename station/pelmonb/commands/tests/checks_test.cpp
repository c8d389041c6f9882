// What PelmonB refuses before anything is sent or logged: rights below 2 for every procedure,
// stations without a status record, typed values that are no number, value kinds outside 0..4, a
// release of a "MSP" hot spot; the confirmation and login before a button's command; and repeats
// of a held press while a box of the window is open.
#include "station/pelmonb/commands/tests/pelmon_commands_fixture.h"

#include "platform/users/testing/user_table_bytes.h"
#include "station/commands/command_dialogs.h"

#include <functional>

using namespace std::chrono_literals;

namespace dcs::station::pelmonb::testing {
namespace {

using Checks = PelmonCommandsFixture;

// One way of operating a window, run against a given station number. The refusal tests run each
// entry in both kinds of window, so a procedure added to the list is checked for rights and for
// off-line stations without further code.
struct Procedure {
    const char* name;
    std::function<void(PelmonCommands&, ScriptedDialogs&, std::int32_t station)> run;
};

// A switch command whose first buffer carries 1 and whose second carries 0. The code is set on the
// object as well as in the frames, because the road goes by the object's code text.
ClickedObject MdoOn(std::int32_t station, ClickedKind kind)
{
    ClickedObject o = CommandObject(kind, SwitchFrame("MDO", station, 3, 21, 1), SwitchFrame("MDO", station, 3, 21, 0), "MDO 1");
    o.command.code = "MDO";
    return o;
}

// A step command with the hold-end frame as its second buffer, the one a release sends. Tests may
// overwrite the code afterwards to see how the same frames are treated under another one.
ClickedObject MaoOf(std::int32_t station, ClickedKind kind)
{
    ClickedObject o = CommandObject(kind, StepFrame("MAO", station, 0, 15, 1, 2), HoldEndFrame("HAO", station, 0, 15), "MAO");
    o.command.code = "MAO";
    return o;
}

const std::vector<Procedure>& Procedures()
{
    // Built once and shared by all tests; the lambdas capture nothing, so no state passes from one
    // run to the next.
    static const std::vector<Procedure> all{
        {"button press", [](PelmonCommands& w, ScriptedDialogs&, std::int32_t s) { w.Press(MdoOn(s, ClickedKind::Button)); }},
        {"hot-spot press", [](PelmonCommands& w, ScriptedDialogs&, std::int32_t s) { w.Press(MdoOn(s, ClickedKind::HotSpot)); }},
        {"button value",
         [](PelmonCommands& w, ScriptedDialogs& d, std::int32_t s) {
             // A valid number is queued, so a refusal in this procedure cannot come from the typed
             // text.
             d.keypadAnswers = {"12.5"};
             w.Press(SetValue(ClickedKind::Button, s, 0));
         }},
        {"hot-spot value",
         [](PelmonCommands& w, ScriptedDialogs& d, std::int32_t s) {
             d.keypadAnswers = {"12.5"};
             w.Press(SetValue(ClickedKind::HotSpot, s, 4));
         }},
        // A press and its release: the refused press leaves nothing to release.
        {"button release",
         [](PelmonCommands& w, ScriptedDialogs&, std::int32_t s) {
             w.Press(MaoOf(s, ClickedKind::Button));
             w.Release(MaoOf(s, ClickedKind::Button));
         }},
        {"hot-spot release",
         [](PelmonCommands& w, ScriptedDialogs&, std::int32_t s) {
             w.Press(MaoOf(s, ClickedKind::HotSpot));
             w.Release(MaoOf(s, ClickedKind::HotSpot));
         }},
        {"double click", [](PelmonCommands& w, ScriptedDialogs&, std::int32_t s) { w.DoubleClick(MdoOn(s, ClickedKind::Button)); }},
    };
    return all;
}

TEST_F(Checks, RightsBelowTwoSendAndLogNothingInAnyProcedure)
{
    // Both values lie below the limit of 2; 1 is the highest that is still refused.
    for (const std::int32_t rights : {0, 1}) {
        pelmon.CurrentUserRights = rights;
        for (const CommandWindow w : {CommandWindow::View, CommandWindow::PopupB}) {
            for (const Procedure& p : Procedures()) {
                SCOPED_TRACE(std::string(p.name) + (w == CommandWindow::View ? " view " : " B ") + std::to_string(rights));
                // The dialogs outlive each window, and the whole list of shown boxes is compared
                // below, so it has to start empty for every run.
                dialogs.shown.clear();
                auto window = Window(w);
                p.run(window, dialogs, 3);
                // Attempts are checked rather than sends: a refused procedure may not even open a
                // connection, neither to the controller nor to the history station.
                EXPECT_TRUE(link.attempts.empty());
                EXPECT_FALSE(EventFileExists());
                // Exactly one box, also for the press and release pairs: the release of a refused
                // press must not complain a second time.
                EXPECT_EQ(dialogs.shown, std::vector<std::string>{commands::kRightsTooLow});
            }
        }
    }
}

TEST_F(Checks, StationsWithoutAStatusRecordAreRefusedAsOffLine)
{
    // With station 1 on line, a number such as 0 or -1 wrongly taken for the first station would
    // show up as a connection attempt.
    Online(1, 1);
    // 0 and 101 are the first numbers outside the range on either side, -1 and 150 lie further
    // out.
    for (const std::int32_t station : {150, 101, 0, -1, 2 /* a station of the table that is off line */}) {
        for (const CommandWindow w : {CommandWindow::View, CommandWindow::PopupB}) {
            for (const Procedure& p : Procedures()) {
                SCOPED_TRACE(std::string(p.name) + " station " + std::to_string(station));
                dialogs.shown.clear();
                auto window = Window(w);
                p.run(window, dialogs, station);
                EXPECT_TRUE(link.attempts.empty());
                EXPECT_FALSE(EventFileExists());
                EXPECT_EQ(dialogs.shown, std::vector<std::string>{commands::kStationOffline});
            }
        }
    }
}

// Two kinds of refusal are told apart: a text that is no number brings the box asking for one,
// while Cancel, an empty text and an unknown value kind end the press without a word.
TEST_F(Checks, TypedTextsThatAreNoNumberAndUnknownKindsSendNothing)
{
    struct Case {
        std::optional<std::string> typed; // nothing: Cancel
        int kind;
        std::vector<std::string> shown;
    };
    const std::vector<std::string> enterNumber{commands::kEnterNumber};
    // "1e5" and "nan" are here because strtod would accept both; the road's test of the text has
    // to be stricter. The last two rows type a good number, so only the kinds 5 and -1, just
    // outside 0..4, can stop them.
    for (const Case& c : std::vector<Case>{{"abc", 0, enterNumber},
                                           {"-", 0, enterNumber},
                                           {".", 0, enterNumber},
                                           {"1.2.3", 0, enterNumber},
                                           {"1e5", 0, enterNumber},
                                           {"nan", 3, enterNumber},
                                           {"", 0, {}},
                                           {std::nullopt, 0, {}},
                                           {"12.5", 5, {}},
                                           {"12.5", -1, {}}}) {
        SCOPED_TRACE(c.typed.value_or("<cancel>") + " kind " + std::to_string(c.kind));
        dialogs.shown.clear();
        dialogs.keypadAnswers = {c.typed};
        auto b = Window(CommandWindow::PopupB);
        b.Press(SetValue(ClickedKind::HotSpot, 3, c.kind));
        EXPECT_TRUE(link.attempts.empty());
        EXPECT_FALSE(EventFileExists());
        EXPECT_EQ(dialogs.shown, c.shown);
    }
}

// Whether a release sends depends on the kind of object and its code together: "MSP" releases from
// a button but not from a hot spot, and "MDO" has no release even on a button.
TEST_F(Checks, OnlyMaoHotSpotsAndMaoOrMspButtonsHaveAReleaseCommand)
{
    struct Case {
        ClickedKind kind;
        const char* code;
        bool sends;
    };
    for (const Case& c : std::vector<Case>{{ClickedKind::HotSpot, "MSP", false},
                                           {ClickedKind::HotSpot, "MAO", true},
                                           {ClickedKind::Button, "MSP", true},
                                           {ClickedKind::Button, "MDO", false}}) {
        link.sent.clear();
        ClickedObject o = MaoOf(3, c.kind);
        o.command.code = c.code;
        auto view = Window(CommandWindow::View);
        view.Press(o);
        // The press sends frames of its own, two for "MAO" and one for "MSP", so the count is
        // taken here and only the difference is put down to the release.
        const std::size_t pressed = CommandSends().size();
        view.Release(o);
        EXPECT_EQ(CommandSends().size() - pressed, c.sends ? 1u : 0u) << c.code;
    }
}

TEST_F(Checks, ConfirmationBoxBeforeAButtonsCommand)
{
    ClickedObject o = MdoOn(3, ClickedKind::Button);
    o.confirm = 1;
    o.prompt = "确认启动给水泵？";
    // Declined first, then accepted: the same single box appears both times, and only the second
    // round may send.
    for (const bool ok : {false, true}) {
        dialogs.shown.clear();
        dialogs.okCancelAnswer = ok;
        auto view = Window(CommandWindow::View);
        view.Press(o);
        EXPECT_EQ(dialogs.shown, std::vector<std::string>{"OkCancel:操作确认:确认启动给水泵？"});
        EXPECT_EQ(CommandSends().size(), ok ? 1u : 0u);
    }
}

TEST_F(Checks, LoginOfAUserWhoMayNotOperateSendsNothing)
{
    userstest::UserEntry viewer{"7", "123", {}};
    // The user's number and password are right but the rights word is 1, one below the limit, so
    // the pair matches and the refusal comes from the rights alone.
    viewer.rights[5] = 1;
    userstest::UserEntry operatorOf8{"8", "456", {}};
    operatorOf8.rights[5] = 2;
    pelmon.users = users::ParseUserTable(userstest::UserTableBytes({viewer, operatorOf8}));
    ClickedObject o = MdoOn(3, ClickedKind::Button);
    o.password = 1;
    auto b = Window(CommandWindow::PopupB);
    // The answers are used in order, the user number first and then the password.
    dialogs.keypadAnswers = {"7", "123"};
    b.Press(o);
    EXPECT_TRUE(link.attempts.empty());
    EXPECT_FALSE(EventFileExists());
    EXPECT_EQ(dialogs.shown.back(), commands::kRightsTooLow);

    dialogs.shown.clear();
    dialogs.keypadAnswers = {"8", "456"};
    // The same window sends for user 8, which shows that the refusal above came from the typed
    // user and not from the rights of the current operator. A matching pair still brings one more
    // box to accept before the command goes.
    b.Press(o);
    EXPECT_EQ(dialogs.shown.back(), "OkCancel:确认正确:身份确认正确，执行操作？");
    EXPECT_EQ(CommandSends().size(), 1u);
}

TEST_F(Checks, HeldPressIsNotRepeatedWhileABoxOfTheWindowIsOpen)
{
    auto view = Window(CommandWindow::View);
    view.Press(MaoOf(3, ClickedKind::Button));
    const std::size_t afterPress = CommandSends().size();
    {
        // Counts as an open box until the end of this block; its destructor then lowers the count
        // and lets the next tick through.
        const DialogWatch::Open box(view.Dialogs());
        view.OnRepeatTimer();
        EXPECT_EQ(CommandSends().size(), afterPress);
        // A tick skipped because of a box does not count as a repeat, so it does not bring the
        // ramp of a held press closer.
        EXPECT_EQ(view.RepeatCount(), 0);
    }
    view.OnRepeatTimer();
    // A repeat sends the same frames as the press: two from the press and two from the repeat make
    // four.
    EXPECT_EQ(CommandSends().size(), 2 * afterPress);
    EXPECT_EQ(view.RepeatCount(), 1);
}

} // namespace
} // namespace dcs::station::pelmonb::testing
