// PelmonB's event lines byte for byte (the forms of both windows, in the order of writing and
// sending), the day's file, the history message's length prefix, and the login check as the
// windows ask it.
#include "station/pelmonb/commands/tests/pelmon_commands_fixture.h"

#include "platform/file/file.h"
#include "platform/text/text.h"
#include "platform/users/testing/user_table_bytes.h"
#include "station/commands/command_dialogs.h"
#include "station/pelmonb/commands/event_lines.h"
#include "station/pelmonb/commands/operator_login.h"

using namespace std::chrono_literals;

namespace dcs::station::pelmonb::testing {
namespace {

using EventLines = PelmonCommandsFixture;

// The stamp an event line gets at FixedTime(). It ends in its own space, so the page and module
// text is appended to it directly.
constexpr const char* kTime = "2026年03月05日08:09:10 ";

// The whole event file is compared as one string, so the order of the lines is checked along with
// their text. The view window writes five lines and popup B seven. The popup's press and value
// lines name the window, its release lines do not.
TEST_F(EventLines, LineFormsOfBothWindows)
{
    const Bytes pid = StepFrame("MAO", 3, 2, 15, 1, 2);
    const Bytes hao = HoldEndFrame("HAO", 3, 2, 15);
    ClickedObject button = Button("MAO", pid, hao, "MAO +1 +2");
    // The module name in the line depends on the block kind: kind 2 is expected as "PID模块" and
    // kind 0 as "模拟手操器模块". The frames carry the kind as well, so change both together.
    button.command.blockKind = 2;
    ClickedObject hot = HotSpot("MAO", StepFrame("MAO", 3, 0, 15, 1, 2), HoldEndFrame("HAO", 3, 0, 15), "MAO +1 +2");
    hot.command.blockKind = 0;
    {
        auto view = Window(CommandWindow::View);
        view.Press(button);
        view.Release(button);
        view.Press(hot);
        view.Release(hot);
        dialogs.keypadAnswers = {"12.5"};
        // Set-value kind 3 is logged with the code "FAO", kind 2 in the popup below with "FSP".
        view.Press(SetValue(ClickedKind::Button, 3, 3));
    }
    {
        auto b = Window(CommandWindow::PopupB);
        b.SetWindowName("给水");
        b.Press(button);
        b.Press(hot);
        // The keypad's box takes the button-up of the two held presses: their releases follow it.
        dialogs.keypadAnswers = {"-1.5"};
        b.Press(SetValue(ClickedKind::HotSpot, 3, 2));
        // The keypad has already released both held objects, so this double click opens a new
        // press with its own line, and the Release after it adds the twelfth.
        b.DoubleClick(button);
        b.Release(button);
    }
    // Page 2 and module 15 belong to the step objects, page 4 and module 6 to the keypad data that
    // SetValue fills in.
    const std::string head = std::string(kTime) + "第2页第15模块DPU号:3";
    const std::string valueHead = std::string(kTime) + "第4页第6模块DPU号:3";
    const std::string expected =
        head + "PID模块 命令字:MAO +1 +2按钮:给水阀增 操作员:张工\r\n" +
        head + "PID模块 命令字:MAO +1 +2按钮:给水阀增弹起 操作员:张工\r\n" +
        head + "模拟手操器模块 命令字:MAO +1 +2 操作员:张工\r\n" +
        head + "模拟手操器模块 命令字:MAO +1 +2弹起 操作员:张工\r\n" +
        valueHead + "扩展模拟手动站输出 命令字:FAO 值:12.5 按钮:给水设定 操作员:张工\r\n" +
        head + "PID模块 命令字:MAO +1 +2 窗口:给水 按钮:给水阀增 操作员:张工\r\n" +
        head + "模拟手操器模块 命令字:MAO +1 +2 窗口:给水 操作员:张工\r\n" +
        valueHead + "模拟手动站设定值 命令字:FSP 值:-1.5 窗口:给水 操作员:张工\r\n" +
        head + "PID模块 命令字:MAO +1 +2按钮:给水阀增弹起 操作员:张工\r\n" +
        head + "模拟手操器模块 命令字:MAO +1 +2弹起 操作员:张工\r\n" +
        head + "PID模块 命令字:MAO +1 +2 窗口:给水 按钮:给水阀增 操作员:张工\r\n" +
        head + "PID模块 命令字:MAO +1 +2按钮:给水阀增弹起 操作员:张工\r\n";
    EXPECT_EQ(EventFileText(), expected);

    // The same lines, in the same order, to the history station.
    const auto messages = HistoryMessages();
    // An ASSERT, because messages[0] is read below. Five lines of the view and seven of the popup
    // make twelve.
    ASSERT_EQ(messages.size(), 12u);
    const std::string first = utf8ToGbk(head + "PID模块 命令字:MAO +1 +2按钮:给水阀增 操作员:张工\r\n");
    // The length is counted in GBK bytes, CR LF included: 23 for the time, 20 for page, module and
    // station, 51 for the rest, 94 in all. In UTF-8 the Chinese characters would take three bytes
    // each and the prefix would differ.
    ASSERT_EQ(first.size(), 94u);
    EXPECT_EQ(messages[0], "HRP094" + first);
}

// The link itself looks for the event file at the moment a command connection is attempted. The
// day's folder is removed between the actions, so a line found at that moment could only come from
// the action under way.
TEST_F(EventLines, ALineIsWrittenOnceItsCommandHasReachedTheController)
{
    // A double click, a press, a value and a release are recorded only once delivered (what reaches
    // no controller is not recorded): no line is there yet when the first connection is made.
    std::vector<bool> lineBeforeAttempt;
    struct WatchingLink : RecordingLink {
        std::function<void()> onConnect;
        std::unique_ptr<commands::CommandConnection> Connect(const std::string& a, std::uint16_t p) override
        {
            // Connections to the history station are not judged, only those that carry commands.
            if (p != 2700)
                onConnect();
            return RecordingLink::Connect(a, p);
        }
    } watching;
    // This link stands in for the fixture's own, so it needs its own clock and its own accepting
    // address. Station 3 answers on net A at the first attempt, which keeps it to one attempt per
    // action.
    watching.clock = &clock;
    watching.Accept("127.0.0.3", 6303);
    watching.onConnect = [&] { lineBeforeAttempt.push_back(!EventFileText().empty()); };
    {
        PelmonCommands view(pelmon, home, CommandWindow::View, dialogs, timer, {watching, clock, log});
        view.DoubleClick(Button("MDO", SwitchFrame("MDO", 3, 3, 21, 1), SwitchFrame("MDO", 3, 3, 21, 0), "MDO 1"));
        // Without this the line of the double click would still be there and the next attempt
        // would record true.
        std::filesystem::remove_all(home / "HisData");
        view.Press(Button("MDO", SwitchFrame("MDO", 3, 3, 21, 1), SwitchFrame("MDO", 3, 3, 21, 0), "MDO 1"));
        std::filesystem::remove_all(home / "HisData");
        dialogs.keypadAnswers = {"1"};
        view.Press(SetValue(ClickedKind::Button, 3, 0));
        // A release whose press's connection was lost: a connection of its own, then the line.
        std::filesystem::remove_all(home / "HisData");
        view.Press(MaoButton());
        // Marks the connection the "MAO" press was sent on as closed, so the release has to
        // connect again and gives the fifth recorded attempt.
        watching.closedByPeer.insert(watching.connections);
        std::filesystem::remove_all(home / "HisData");
        view.Release(MaoButton());
    }
    // One entry each for the double click, the press, the value, the "MAO" press and its release.
    EXPECT_EQ(lineBeforeAttempt, (std::vector<bool>{false, false, false, false, false}));
    // The folder was removed after the "MAO" press, so this text can only come from the release's
    // line.
    EXPECT_NE(EventFileText().find("弹起"), std::string::npos);
}

// The length is padded with zeros to three digits and not cut above that: 7 becomes "007", while
// 1234 keeps four digits and makes the prefix one byte longer.
TEST_F(EventLines, HistoryMessageCarriesTheLengthInThreeDigitsOrInFull)
{
    for (const auto& [length, prefix] :
         std::vector<std::pair<std::size_t, std::string>>{{7, "HRP007"}, {45, "HRP045"}, {100, "HRP100"}, {1234, "HRP1234"}}) {
        // HistoryMessages reads what the link has gathered so far, so it must start empty for the
        // count of one to hold.
        link.sent.clear();
        // CR LF is part of the counted length, so two bytes fewer are filled with letters.
        const std::string line = std::string(length - 2, 'a') + "\r\n";
        EXPECT_TRUE(SendEventText(line, "127.0.0.9", link));
        ASSERT_EQ(HistoryMessages().size(), 1u);
        EXPECT_EQ(HistoryMessages()[0], prefix + line);
    }
    // With no address accepting, the message cannot be delivered and the result is false.
    link.accepting.clear();
    EXPECT_FALSE(SendEventText("x\r\n", "127.0.0.9", link));
}

// The home folder starts empty, so the first write also has to make HisData and SysEvent. One hour
// later is still 5 March and goes to the same file, 24 hours later is 6 March and opens a new one.
TEST_F(EventLines, TheFirstEventOfADayCreatesItsFileAndLaterOnesAppend)
{
    const auto file = home / "HisData" / "SysEvent" / "20260305.evt";
    EXPECT_TRUE(WriteEventLine(home, FixedTime(), "第一\r\n"));
    EXPECT_TRUE(WriteEventLine(home, FixedTime() + 1h, "b\r\n"));
    // The text is stored as GBK, two bytes for each of the two characters, and the second line
    // follows without any separator of its own.
    EXPECT_EQ(readFile(file), (Bytes{0xB5, 0xDA, 0xD2, 0xBB, '\r', '\n', 'b', '\r', '\n'}));
    EXPECT_TRUE(WriteEventLine(home, FixedTime() + 24h, "c\r\n"));
    EXPECT_TRUE(std::filesystem::exists(home / "HisData" / "SysEvent" / "20260306.evt"));
}

// Users "1"/"111" (rights 3), "2"/"222" (rights 1) and "1"/"999" (rights 2).
struct Login : PelmonCommandsFixture {
    Login()
    {
        // Only rights[5] is given a value, and it is the one that decides the outcomes below: 1 is
        // too low, 2 and 3 may operate.
        auto user = [](const char* name, const char* password, std::int32_t rights) {
            userstest::UserEntry u{name, password, {}};
            u.rights[5] = rights;
            return u;
        };
        // The users pass through the table's byte form and its parser, so the repeated number "1"
        // has to survive parsing as two separate entries.
        pelmon.users = users::ParseUserTable(
            userstest::UserTableBytes({user("1", "111", 3), user("2", "222", 1), user("1", "999", 2)}));
    }
};

// The cases share one dialog script and one user table; each checks the result, the exact sequence
// of dialogs and that the script was used up.
TEST_F(Login, AnswersAndMessages)
{
    using commands::kEnterPassword;
    using commands::kEnterUserNumber;
    using commands::kLogonFailed;
    using commands::kRightsTooLow;
    using commands::kWrongPassword;
    // The typed answers alternate between user number and password, and nullopt is a cancel.
    // Result 1 lets the operator in, -1 refuses.
    struct Case {
        const char* name;
        std::deque<std::optional<std::string>> typed;
        int result;
        std::vector<std::string> shown;
    };
    std::deque<std::optional<std::string>> hundredWrong;
    std::vector<std::string> hundredShown;
    for (int i = 0; i < 100; ++i) {
        hundredWrong.insert(hundredWrong.end(), {"1", "000"});
        hundredShown.insert(hundredShown.end(), {kEnterUserNumber, kEnterPassword, kWrongPassword});
    }
    // The last of the hundred wrong pairs ends the login, so its message is the final failure in
    // place of "wrong password". That makes 200 answers and 300 dialogs, 99 of them the ordinary
    // message.
    hundredShown.back() = kLogonFailed;
    for (const Case& c : std::vector<Case>{
             {"wrong password, then right", {"1", "112", "1", "111"}, 1,
              {kEnterUserNumber, kEnterPassword, kWrongPassword, kEnterUserNumber, kEnterPassword}},
             {"the other password of the same number", {"1", "999"}, 1, {kEnterUserNumber, kEnterPassword}},
             {"a user who may not operate", {"2", "222"}, -1, {kEnterUserNumber, kEnterPassword, kRightsTooLow}},
             {"cancel on the user number", {std::nullopt}, -1, {kEnterUserNumber}},
             {"cancel on the password", {"1", std::nullopt}, -1, {kEnterUserNumber, kEnterPassword}},
             {"the hundredth wrong pair", hundredWrong, -1, hundredShown},
         }) {
        SCOPED_TRACE(c.name);
        // The dialogs object is shared by the cases, so what the previous one showed must go
        // first.
        dialogs.shown.clear();
        dialogs.keypadAnswers = c.typed;
        EXPECT_EQ(CheckOperatorLogin(dialogs, pelmon.users), c.result);
        EXPECT_EQ(dialogs.shown, c.shown);
        // Leftover answers would mean the check gave up early, for example before the hundredth
        // pair.
        EXPECT_TRUE(dialogs.keypadAnswers.empty());
    }
}

} // namespace
} // namespace dcs::station::pelmonb::testing
