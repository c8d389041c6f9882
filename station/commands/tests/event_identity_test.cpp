// Event lines, the day's event file and the event message to the history station; the operator
// identity check.
#include "station/commands/tests/road_fixture.h"

#include "station/commands/identity_check.h"

#include "platform/file/file.h"
#include "platform/text/text.h"
#include "platform/users/testing/user_table_bytes.h"

using namespace std::chrono_literals;

namespace dcs::station::commands::testing {
namespace {

using EventLog = RoadFixture;

// Presses, releases and double clicks go through a road made by the shared fixture, and the tests
// then compare the text of the day's event file, the messages at the history station and the boxes
// shown. The identity tests feed a queue of keypad answers to the operator check, first by a
// direct call and then through a press on a button that demands a password. Boxes, sent frames and
// event text pile up in the fixture during a test, so a later count includes what earlier steps
// left.
constexpr const char* kTime = "2026年03月05日08:09:10 ";

TEST_F(EventLog, LinesOfEveryCallerAndAction)
{
    const std::string head = std::string(kTime) + "第2页第15模块DPU号:3模拟手操器模块 命令字:MAO +001 +005";
    ClickedObject hot = MaoButton();
    // Only the kind changes: the copy keeps the button's caption, so the expected lines also prove
    // that a hot spot's caption is not written.
    hot.kind = ClickedKind::HotSpot;
    {
        auto view = Road(Caller::View);
        view.Press(MaoButton());
        view.Release(MaoButton());
        view.Press(hot);
        view.Release(hot);
        view.DoubleClick(MaoButton());
    }
    {
        auto popup = Road(Caller::PopupAction);
        // The window name shows up in this caller's press and double-click lines but not in its
        // release line.
        popup.SetWindowName("给水");
        popup.Press(MaoButton());
        popup.Release(MaoButton());
        popup.Press(hot);
        popup.DoubleClick(MaoButton());
    }
    const std::string expected = head + "按钮:给水阀增 操作员:张工\r\n" +      // view press
                                 head + "按钮:给水阀增弹起 操作员:张工\r\n" +  // release
                                 head + " 操作员:张工\r\n" +                   // view hot spot
                                 head + "弹起 操作员:张工\r\n" +               // hot-spot release
                                 head + "按钮:给水阀增 操作员:张工\r\n" +      // view double click
                                 head + " 窗口:给水 按钮:给水阀增 操作员:张工\r\n" + // pop-up press
                                 head + "按钮:给水阀增弹起 操作员:张工\r\n" +  // pop-up release
                                 head + " 窗口:给水 操作员:张工\r\n" +          // pop-up hot spot
                                 head + " 窗口:给水 按钮:给水阀增 操作员:张工\r\n"; // pop-up double click
    // The whole text is compared, so an extra line, a missing one or a change of order fails too.
    EXPECT_EQ(EventFileText(), expected);

    // Each line went to the history station as "HRP", its GBK byte length and the line.
    const auto messages = HistoryMessages();
    ASSERT_EQ(messages.size(), 9u);
    const std::string firstLine = utf8ToGbk(head + "按钮:给水阀增 操作员:张工\r\n");
    EXPECT_EQ(messages[0], "HRP" + HistoryLengthText(firstLine.size()) + firstLine);
    // Chinese characters take two bytes each in GBK: 23 bytes of time, 55 from the page to the
    // command text and 27 from the button name to the line end make 105.
    EXPECT_EQ(firstLine.size(), 105u);
    EXPECT_EQ(messages[0].substr(0, 6), "HRP105");
}

TEST_F(EventLog, LengthTextIsZeroFilledToThreeDigits)
{
    // Three digits are a minimum width, not a limit: 57 becomes "057", while 1234 keeps all four
    // digits.
    for (const auto& [length, text] : std::vector<std::pair<std::size_t, std::string>>{
             {5, "005"}, {9, "009"}, {57, "057"}, {85, "085"}, {99, "099"}, {100, "100"}, {999, "999"}, {1234, "1234"}})
        EXPECT_EQ(HistoryLengthText(length), text);
}

TEST_F(EventLog, FirstEventOfADayCreatesItsFileAndLeavesThePreviousDay)
{
    const auto folder = home / "HisData" / "SysEvent";
    std::filesystem::create_directories(folder);
    const Bytes yesterday{'o', 'l', 'd', '\r', '\n'};
    // The file of the day before the fixed event time must come through byte for byte.
    writeFileAtomic(folder / "20260304.evt", yesterday);
    auto road = Road(Caller::View);
    road.Press(MaoButton());
    road.Release(MaoButton());
    EXPECT_EQ(readFile(folder / "20260304.evt"), yesterday);
    const std::string text = EventFileText();
    // One line for the press and one for the release, with nothing carried over from the older
    // file.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

TEST_F(EventLog, AFailedWriteIsSaidOnceAndTheCommandStillGoes)
{
    std::filesystem::create_directories(home);
    writeFileAtomic(home / "HisData", Bytes{'x'}); // no folder can be made there
    auto road = Road(Caller::View);
    road.PressStarted();
    road.Press(MaoButton());
    road.PressStarted();
    road.Press(MaoButton());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // A find from the end limited to position 0 tests for a prefix, so the box may say more after
    // the fixed text.
    EXPECT_EQ(dialogs.shown[0].rfind(kEventFileFailed, 0), 0u);
    EXPECT_NE(logText.str().find(kEventFileFailed), std::string::npos);
    // The first press's box took its button-up: its release followed; the second is held.
    EXPECT_EQ(Commands(3).size(), 3u + 2u);
    // The failed file does not hold back the history station: press, release and second press each
    // still send their message.
    EXPECT_EQ(HistoryMessages().size(), 3u);
}

// The identity check on a table of three users; "2" may not operate.
struct Identity : RoadFixture {
    Identity()
    {
        // Two entries share the name "1" with different passwords, so a check that stops at the
        // first matching name would miss the last one. The tests read the right at index 5: 3 and
        // 2 may operate, 1 may not.
        userstest::UserEntry a{"1", "111", {}};
        a.rights[5] = 3;
        userstest::UserEntry b{"2", "222", {}};
        b.rights[5] = 1;
        userstest::UserEntry c{"1", "999", {}};
        c.rights[5] = 2;
        users = users::ParseUserTable(userstest::UserTableBytes({a, b, c}));
    }
    // Answers are taken in turn as user number, then password, and an empty optional is Cancel.
    // The result is 1 for a confirmed operator and -1 otherwise.
    int Check(std::deque<std::optional<std::string>> answers)
    {
        dialogs.keypadAnswers = std::move(answers);
        return CheckOperatorIdentity(dialogs, users);
    }
    long Count(const char* text) const { return std::count(dialogs.shown.begin(), dialogs.shown.end(), std::string(text)); }
};

TEST_F(Identity, AWrongPasswordAsksForTheUserNumberAgain)
{
    // The second pair starts with the user number again, because a wrong password throws away the
    // number typed with it.
    EXPECT_EQ(Check({"1", "112", "1", "111"}), 1);
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{kEnterUserNumber, kEnterPassword, kWrongPassword, kEnterUserNumber,
                                                       kEnterPassword}));
}

TEST_F(Identity, ThePasswordIsTypedOnTheMaskedKeypad)
{
    EXPECT_EQ(Check({"1", "111"}), 1);
    EXPECT_EQ(dialogs.keypadPresets, (std::vector<std::string>{"", "<masked>"}));
}

TEST_F(Identity, ThreeWrongPairsThenARightOne)
{
    // The three failures differ: a wrong password, a name not in the table, and a password that
    // belongs to another user. The fourth pair matches only the last entry.
    EXPECT_EQ(Check({"1", "0", "3", "111", "2", "111", "1", "999"}), 1) << "the second entry of the same name";
    EXPECT_EQ(Count(kWrongPassword), 3);
}

TEST_F(Identity, AMatchingPairOfAUserWhoMayNotOperateIsRefused)
{
    // A matching pair without the right ends the check at once, with no further try.
    EXPECT_EQ(Check({"2", "222"}), -1);
    EXPECT_EQ(dialogs.shown.back(), kRightsTooLow);

    // Through the road: nothing is sent or logged.
    dialogs.shown.clear();
    auto road = Road(Caller::View);
    ClickedObject button = MaoButton();
    // This flag makes the press run the identity check before anything is sent.
    button.password = 1;
    dialogs.keypadAnswers = {"2", "222"};
    EXPECT_EQ(road.Press(button), Flow::Stop);
    // Not even a connection was tried, so the refusal comes before the link is used.
    EXPECT_TRUE(link.attempts.empty());
    EXPECT_EQ(EventFileText(), "");
    // A good pair is asked once more to go on.
    dialogs.keypadAnswers = {"1", "111"};
    EXPECT_EQ(road.Press(button), Flow::GoOn);
    EXPECT_EQ(dialogs.shown.back(), "OkCancel:确认正确:身份确认正确，执行操作？");
    EXPECT_EQ(Commands(3).size(), 3u) << "the step, its HAO, and the release after the boxes";
}

TEST_F(Identity, TheHundredthWrongPairEndsTheCheck)
{
    std::deque<std::optional<std::string>> answers;
    for (int i = 0; i < 100; ++i) {
        answers.emplace_back("1");
        answers.emplace_back("000");
    }
    answers.emplace_back("1");
    answers.emplace_back("111"); // never asked
    EXPECT_EQ(Check(answers), -1);
    EXPECT_EQ(dialogs.shown.back(), kLogonFailed);
    // The hundredth failure shows the logon-failed box in place of the wrong-password box, hence
    // 99 of these for 100 questions.
    EXPECT_EQ(Count(kWrongPassword), 99);
    EXPECT_EQ(Count(kEnterUserNumber), 100);
    // The right pair is still in the queue, which proves that no question followed the last
    // failure.
    EXPECT_EQ(dialogs.keypadAnswers.size(), 2u);
}

TEST_F(Identity, CancelEndsAtOnce)
{
    EXPECT_EQ(Check({std::nullopt}), -1);
    EXPECT_EQ(Check({"1", std::nullopt}), -1);
    // The boxes of both calls are counted together: Cancel at the number and Cancel at the
    // password are not wrong pairs.
    EXPECT_EQ(Count(kWrongPassword), 0);
}

TEST_F(Identity, AnEmptyTableNeverConfirms)
{
    users = {};
    // The pair that fits the usual table counts as wrong here; the Cancel after it ends the
    // asking.
    EXPECT_EQ(Check({"1", "111", std::nullopt}), -1);
    EXPECT_EQ(Count(kWrongPassword), 1);
}

} // namespace
} // namespace dcs::station::commands::testing
