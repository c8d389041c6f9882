// The numeric keypads: the editing rules by hand-worked cases, then the dialogs through their
// buttons clicked with the mouse (texts, heights and the Tab chain, the refusals, the keys on typed
// and selected text with the keyboard left in the edit, Return at a key reached with Tab and in the
// edit, the masked password, the AO pad's start).
#include "platform/ui/testing/keyboard.h"
#include "station/ui/keypad_dlg.h"
#include "station/ui/keypad_text.h"
#include "station/ui/testing/keys_on_the_edit.h"
#include "station/ui/testing/modal_script.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace dcs::station::ui {
namespace {

// The rules are plain functions from a text to a new text and a refused flag, so they are checked
// here without a dialog.
TEST(KeypadRules, PointMinusAndDigits)
{
    EXPECT_EQ(KeypadDigit("12", '7').text, "127");
    // The two refusals treat the text differently: a second '.' leaves "12.5" as it is, while '-'
    // after "3" gives the empty text. On an empty text both characters are accepted.
    const struct {
        std::string text;
        bool point; // '.' or '-'
        std::string after;
        bool refused;
    } cases[] = {
        {"12", true, "12.", false}, {"12.5", true, "12.5", true}, {"", true, ".", false},
        {"", false, "-", false},    {"3", false, "", true},
        // Only the first '-' of the result is looked at.
        {"-", false, "--", false},  {"-4", false, "-4-", false},
    };
    for (const auto& c : cases) {
        const KeypadEdit e = c.point ? KeypadPoint(c.text) : KeypadMinus(c.text);
        EXPECT_EQ(e.text, c.after) << c.text << (c.point ? " ." : " -");
        EXPECT_EQ(e.refused, c.refused) << c.text;
    }
}

TEST(KeypadRules, StepsAddToTheNumber)
{
    // The step keeps the way the number was written: "2.50" stays at two decimals and gives
    // "3.50", and "12." keeps its bare point and gives "13.". An empty text and a lone "-" count
    // as zero, blanks around the number are dropped, and "-1" plus 1 gives "0" without a sign.
    const struct {
        std::string text;
        int step;
        std::string after;
    } cases[] = {
        {"12.5", 1, "13.5"},   {"12.5", -10, "2.5"}, {"", 1, "1"},         {"-0.5", 1, "0.5"},
        {"-1.5", 1, "-0.5"},   {"7", 10, "17"},      {"3", -10, "-7"},     {"12.", 1, "13."},
        {"0.25", -1, "-0.75"}, {"-", 1, "1"},        {"-1", 1, "0"},       {"2.50", 1, "3.50"},
        {".5", 1, "1.5"},      {" 4 ", 1, "5"},
    };
    for (const auto& c : cases) {
        const KeypadEdit e = KeypadStep(c.text, c.step);
        EXPECT_EQ(e.text, c.after) << c.text << " " << c.step;
        EXPECT_FALSE(e.refused) << c.text;
    }
}

// Among the texts are the letter O in place of a zero, the words nan and inf, which C++ number
// parsers can accept as values, and a 1 followed by 400 zeros, which is beyond the range of a
// double.
TEST(KeypadRules, AStepOnATextThatIsNoNumberIsRefused)
{
    // Typed by hand into the edit: the text stays as it is for the operator to mend.
    const std::vector<std::string> texts = {"5abc", "1OO",   "10O", "7a", "nan",
                                            "inf",  "1.5.3", "1-",  "1" + std::string(400, '0')};
    for (const std::string& text : texts) {
        const KeypadEdit e = KeypadStep(text, 1);
        EXPECT_TRUE(e.refused) << text;
        EXPECT_EQ(e.text, text);
    }
}

// The cast is unchecked, so `id` must belong to a button; an identifier without a control can be
// compared with null.
QPushButton* Button(const CKeypadDlg& k, int id)
{
    return static_cast<QPushButton*>(k.Control(id));
}

// Looks the edit up by object name, so it serves both kinds of pad. The identifier must be that of
// an existing line edit, as the result is used at once.
QString EditText(const QDialog& d, int id)
{
    return static_cast<QLineEdit*>(d.findChild<QWidget*>(QString::number(id)))->text();
}

TEST(KeypadDlg, TextsOfItsControls)
{
    CKeypadDlg k;
    EXPECT_EQ(k.windowTitle(), "数字键盘：");
    // The identifiers do not run straight through the digits: 1001 is "0", 1002 is the point, and
    // a digit d from 1 on is 1002 + d, so "5" is 1007. The arrows come in two pairs with the same
    // faces, told apart by identifier alone.
    const std::pair<int, const char*> faces[] = {
        {1001, "0"},     {1003, "1"},  {1004, "2"},  {1005, "3"},  {1006, "4"},  {1007, "5"},
        {1008, "6"},     {1009, "7"},  {1010, "8"},  {1011, "9"},  {1002, "."},  {1014, "-"},
        {1012, "清除"},  {1058, "▲"}, {1057, "▼"}, {1061, "▲"}, {1062, "▼"}, {1047, "<< Hide Keypad"},
        {1055, "Show Keypad >>"}, {1, "OK"}, {2, "Cancel"},
    };
    for (const auto& [id, face] : faces) {
        ASSERT_NE(Button(k, id), nullptr) << id;
        EXPECT_EQ(Button(k, id)->text(), QString::fromUtf8(face)) << id;
    }
    // The labels are looked up by text, so neither their order nor further labels matter.
    QStringList labels;
    for (auto* l : k.findChildren<QLabel*>())
        labels << l->text();
    for (const char* t : {"Enter Value", "+", "++", "-  --"})
        EXPECT_TRUE(labels.contains(t)) << t;
    EXPECT_NE(k.findChild<QGroupBox*>(), nullptr);
}

TEST(KeypadDlg, KeysEditTheTextAndRefuseWithAMessage)
{
    CKeypadDlg k;
    test::ModalScript script;
    script.Then([&k](QWidget&) {
        // The keys 2, 2, point and 5, which give "22.5".
        for (int id : {1004, 1004, 1002, 1007})
            QTest::mouseClick(Button(k, id), Qt::LeftButton);
        EXPECT_EQ(EditText(k, kKeypadEditId), "22.5");
        QTest::mouseClick(Button(k, kKeypadPointId), Qt::LeftButton); // a second '.'
    });
    // Each message box takes a step of its own. Once it is closed the keypad is the active dialog
    // again and gets the next step, so the steps alternate between keypad and box, and a step that
    // brings a message ends with the click that does so.
    script.Ok();
    script.Then([&k](QWidget&) {
        EXPECT_EQ(EditText(k, kKeypadEditId), "22.5") << "a second point is refused";
        // From "22.5", one up gives "23.5", and ten down then gives "13.5".
        QTest::mouseClick(Button(k, kKeypadUp1Id), Qt::LeftButton);
        EXPECT_EQ(EditText(k, kKeypadEditId), "23.5");
        QTest::mouseClick(Button(k, kKeypadDown10Id), Qt::LeftButton);
        EXPECT_EQ(EditText(k, kKeypadEditId), "13.5");
        QTest::mouseClick(Button(k, kKeypadMinusId), Qt::LeftButton); // '-' after a digit
    });
    script.Ok();
    script.Then([&k](QWidget&) {
        EXPECT_EQ(EditText(k, kKeypadEditId), "") << "a misplaced minus empties the text";
        // Minus, 1, point and 5 build "-1.5"; the step up by one then crosses no sign and gives
        // "-0.5", which OK takes over.
        for (int id : {kKeypadMinusId, 1003, kKeypadPointId, 1007})
            QTest::mouseClick(Button(k, id), Qt::LeftButton);
        QTest::mouseClick(Button(k, kKeypadUp1Id), Qt::LeftButton);
        QTest::mouseClick(Button(k, IDOK), Qt::LeftButton);
    });
    // The script acts on the keypad itself first (the first modal), then on the boxes.
    ASSERT_EQ(k.DoModal(), IDOK);
    EXPECT_EQ(k.m_text, "-0.5");
    EXPECT_EQ(script.messages, (std::vector<std::string>{"请输入数字", "请输入数字"}));
    EXPECT_EQ(script.Left(), 0u);
}

TEST(KeypadDlg, AStepOnATypedTextThatIsNoNumberIsRefusedWithAMessage)
{
    CKeypadDlg k;
    test::ModalScript script;
    script.Then([&k](QWidget&) {
        auto* edit = static_cast<QLineEdit*>(k.findChild<QWidget*>(QString::number(kKeypadEditId)));
        // Selecting everything first makes the typed text replace whatever the edit holds.
        edit->selectAll();
        // The middle character is the letter O, so the text looks like 100 but is no number.
        QTest::keyClicks(edit, "1O0");
        QTest::mouseClick(Button(k, kKeypadUp10Id), Qt::LeftButton);
    });
    script.Ok();
    script.Then([&k](QWidget&) {
        EXPECT_EQ(EditText(k, kKeypadEditId), "1O0") << "kept for the operator to mend";
        QTest::mouseClick(Button(k, IDCANCEL), Qt::LeftButton);
    });
    EXPECT_EQ(k.DoModal(), IDCANCEL);
    EXPECT_EQ(script.messages, std::vector<std::string>{"请输入数字"});
    EXPECT_EQ(script.Left(), 0u);
}

TEST(KeypadDlg, KeysWorkOnWhatTheEditShows)
{
    for (const test::KeyOnTheEdit& c : test::KeysOnTheEdit()) {
        SCOPED_TRACE(std::string("offered ") + c.offered + ", typed " + c.typed + ", selected from " +
                     std::to_string(c.selectFrom) + ", key " + c.key);
        // A new pad for each case, so no text, selection or shown keys carry over from the one
        // before.
        CKeypadDlg k;
        // The digit is used as an index: '5' minus '0' is 5, which picks the sixth entry of the
        // table.
        const int id = c.key == '.' ? kKeypadPointId : c.key == '-' ? kKeypadMinusId : kKeypadDigitIds[c.key - '0'];
        // The keys are clicked once they are shown.
        const test::KeyPressed pressed = test::PressOnTheEdit(k, c, id, {kShowKeypadId});
        EXPECT_EQ(pressed.shown, c.shown);
        EXPECT_EQ(pressed.messages, c.refused ? std::vector<std::string>{"请输入数字"} : std::vector<std::string>{});
    }
}

// The keys that are not characters (show and hide, the steps, "清除") leave the keyboard and the
// selection in the edit: the next key or typing acts on what the edit shows.
TEST(KeypadDlg, OtherKeysLeaveTheKeyboardInTheEdit)
{
    // Each result depends on where the cursor or selection was left. In the first row the offered
    // "100" is still selected after the show key, so 1 replaces it and 0 follows: "10". After a
    // step the cursor stands at the end with nothing selected: "12.5" becomes "13.5", and a typed
    // 7 makes "13.57". Ten down, ten up and one down lead over "2.5" and "12.5" to "11.5", and the
    // typed 0 gives "11.50".
    const struct {
        const char* offered; // selected at opening
        std::vector<int> keys;
        const char* typed; // then typed at the keyboard
        const char* shown;
    } cases[] = {
        {"100", {kShowKeypadId, 1003, 1001}, "", "10"},
        {"37.5", {kShowKeypadId, kHideKeypadId}, "5", "5"},
        {"37.5", {kShowKeypadId, kHideKeypadId, kShowKeypadId, 1007}, "", "5"},
        {"12.5", {kShowKeypadId, kKeypadUp1Id}, "7", "13.57"},
        {"12.5", {kShowKeypadId, kKeypadDown10Id, kKeypadUp10Id, kKeypadDown1Id}, "0", "11.50"},
        {"12.5", {kShowKeypadId, kKeypadClearId}, "7", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("offered ") + c.offered + ", typed " + c.typed);
        CKeypadDlg k;
        std::string shown;
        bool keyboardInTheEdit = false;
        test::ModalScript script;
        script.Then([&](QWidget&) {
            if (test::WaitForThePad(k)) {
                for (int id : c.keys)
                    test::ClickKey(k, id);
                // Noted after the clicks and before the typing, so it tells what the keys alone
                // did to the focus.
                keyboardInTheEdit = QApplication::focusWidget() == k.Edit();
                dcs::ui::testing::typeAtKeyboard(c.typed);
                shown = k.Edit()->text().toStdString();
            }
            // Outside the check, so the modal run also ends when the pad did not get the keyboard.
            k.reject();
        });
        RunKeypad(k, c.offered, false);
        EXPECT_TRUE(keyboardInTheEdit);
        EXPECT_EQ(shown, c.shown);
    }
}

// The height changes, and the keys out of sight are out of the Tab chain: Tab from the edit goes
// round the controls shown, in their order, and back to the edit, for a number and a password.
TEST(KeypadDlg, HideAndShowChangeTheHeightAndTheTabChain)
{
    // The edit stands last in both lists, because the round starts there and the start is recorded
    // on coming back to it.
    const std::vector<int> hidden = {IDOK, IDCANCEL, kShowKeypadId, kKeypadEditId};
    // The two lists differ in the third stop as well: the show and hide keys take each other's
    // place.
    std::vector<int> shown = {IDOK, IDCANCEL, kHideKeypadId};
    shown.insert(shown.end(), std::begin(kKeypadDigitIds), std::end(kKeypadDigitIds));
    shown.insert(shown.end(), {kKeypadPointId, kKeypadMinusId, kKeypadClearId, kKeypadUp1Id, kKeypadDown1Id,
                               kKeypadUp10Id, kKeypadDown10Id, kKeypadEditId});
    for (const bool masked : {false, true}) {
        SCOPED_TRACE(masked ? "password" : "number");
        CKeypadDlg k;
        test::ModalScript script;
        script.Then([&](QWidget&) {
            if (!test::WaitForThePad(k)) {
                k.reject();
                return;
            }
            EXPECT_EQ(k.geometry(), QRect(kKeypadLeft, kKeypadTop, 325, 135));
            EXPECT_TRUE(Button(k, kShowKeypadId)->isVisible());
            EXPECT_FALSE(Button(k, kHideKeypadId)->isVisible());
            // The round ends where it began, so the keyboard is in the edit again for the next
            // click and the next round.
            EXPECT_EQ(test::TabRound(k), hidden) << "at opening";
            test::ClickKey(k, kShowKeypadId);
            EXPECT_EQ(k.size(), QSize(325, 325));
            EXPECT_TRUE(Button(k, kHideKeypadId)->isVisible());
            EXPECT_FALSE(Button(k, kShowKeypadId)->isVisible());
            EXPECT_EQ(test::TabRound(k), shown) << "shown";
            test::ClickKey(k, kHideKeypadId);
            EXPECT_EQ(k.size(), QSize(325, 135));
            EXPECT_FALSE(k.windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_EQ(test::TabRound(k), hidden) << "hidden again";
            k.reject();
        });
        // This checks the optional and not the text: OK on the empty edit would give an optional
        // that holds "", which counts as true and would fail here.
        EXPECT_FALSE(RunKeypad(k, "", masked));
    }
}

// A key reached with Tab takes Return as it takes Space: it acts on the edit and the pad stays
// open; Return in the edit still takes the text over, for a number and a password alike.
TEST(KeypadDlg, ReturnAtAKeyPressesTheKeyReturnInTheEditTakesTheText)
{
    // The "5" is typed first, so the digit key 1 gives "51", one up gives "6", and ten down gives
    // "-5".
    const struct {
        int key;
        const char* shown; // after "5" typed and the key
    } rows[] = {
        {kKeypadDigitIds[1], "51"}, {kKeypadPointId, "5."}, {kKeypadClearId, ""},
        {kKeypadUp1Id, "6"},        {kKeypadDown10Id, "-5"},
    };
    for (const bool masked : {false, true})
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(masked ? "password" : "number") + ", key " + std::to_string(r.key));
            CKeypadDlg k;
            // No row expects "?", so a key that Tab does not reach fails the comparison even in
            // the row for "清除", where the expected text is empty.
            std::string shown = "?";
            bool open = false;
            test::ModalScript script;
            script.Then([&](QWidget&) {
                if (test::WaitForThePad(k)) {
                    dcs::ui::testing::typeAtKeyboard("5");
                    // The keys have to be shown before Tab can reach them; hidden ones are out of
                    // the chain.
                    test::ClickKey(k, kShowKeypadId);
                    if (test::TabTo(k, r.key)) {
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                        shown = k.Edit()->text().toStdString();
                        // Noted right after Return: had the key passed it on to OK, the pad would
                        // be closed by now.
                        open = k.isVisible();
                    }
                    // Tab goes on from the key round to the edit. The second Return there is what
                    // ends the run with OK.
                    if (open && test::TabTo(k, kKeypadEditId))
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                }
                // Ends the run when one of the steps above did not get as far as OK.
                if (k.isVisible())
                    k.reject();
            });
            // In the "清除" row this is an optional holding the empty text, which differs from the
            // empty optional of a cancelled pad.
            const std::optional<std::string> taken = RunKeypad(k, "", masked);
            EXPECT_EQ(shown, r.shown);
            EXPECT_TRUE(open) << "Return at the key pressed OK";
            EXPECT_EQ(taken, std::optional<std::string>(r.shown)) << "Return in the edit";
        }
}

TEST(KeypadDlg, APasswordIsShownMasked)
{
    CKeypadDlg k;
    auto* edit = static_cast<QLineEdit*>(k.Control(kKeypadEditId));
    EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
    k.SetMasked(true);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    edit->setText("4321");
    // displayText() is what the edit draws, while text() would still give the typed digits.
    EXPECT_NE(edit->displayText(), "4321");
}

TEST(AoKeypadDlg, StartsAtZeroAndGivesTheSetValue)
{
    CAoKeypadDlg pad;
    // 1055 and 1047 are the show and hide keys on the numeric keypad. Here the same numbers belong
    // to other buttons: 1047 empties the set value.
    const std::pair<int, const char*> faces[] = {{1, "确定"}, {2, "关闭"}, {1055, "AO置数"}, {1047, "取消"}};
    for (const auto& [id, face] : faces)
        EXPECT_EQ(static_cast<QPushButton*>(pad.Control(id))->text(), QString::fromUtf8(face)) << id;
    QStringList labels;
    for (auto* l : pad.findChildren<QLabel*>())
        labels << l->text();
    for (const char* t : {"当前值", "设定值", "！请谨慎置数"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(t))) << t;

    test::ModalScript script;
    script.Then([&pad](QWidget&) {
        // The pad is run directly with no current value handed to it, so this is its own starting
        // text.
        EXPECT_EQ(EditText(pad, kAoCurrentValueId), "0.00");
        EXPECT_EQ(pad.geometry(), QRect(kKeypadLeft, kKeypadTop, 153, 180));
        auto* set = static_cast<QLineEdit*>(pad.Control(kAoSetValueId));
        ASSERT_TRUE(test::WaitForThePad(pad));
        dcs::ui::testing::typeAtKeyboard("33");
        // The set value holds "33" at this point, so the empty text checked next comes from the
        // button.
        test::ClickKey(pad, kAoClearButtonId);
        EXPECT_EQ(set->text(), "") << "取消 empties the set value";
        EXPECT_EQ(pad.focusWidget(), set) << "and leaves the keyboard in it";
        test::ClickKey(pad, kAoSetButtonId);
        EXPECT_EQ(pad.focusWidget(), set) << "AO置数 leaves the keyboard in the set value";
        // 取消 reached with Tab takes Return: the value is emptied, nothing is set.
        dcs::ui::testing::typeAtKeyboard("52");
        // Tab leaves the keyboard on the button, and Return there must act as a press of it and
        // not as the default button.
        if (test::TabTo(pad, kAoClearButtonId))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(pad.isVisible()) << "Return at 取消 pressed 确定";
        EXPECT_EQ(set->text(), "");
        // The keyboard is still on 取消 after the Tab, so it is put back before typing. The set
        // value is empty by then, and "41.5" becomes the whole text.
        set->setFocus();
        dcs::ui::testing::typeAtKeyboard("41.5");
        test::ClickKey(pad, IDOK);
    });
    ASSERT_EQ(pad.DoModal(), IDOK);
    EXPECT_EQ(pad.m_setValue, "41.5");
}

} // namespace
} // namespace dcs::station::ui
