// PelmonB's keypad through its buttons: the texts of its controls, the key sequences with their
// refusals, the keys clicked with the mouse on typed and selected text, "清除" leaving the keyboard
// in the edit, the Tab chain with Return at a key reached there, OK taking the edit, and the masked
// password on the command road.
#include "platform/ui/testing/keyboard.h"
#include "station/pelmonb/dialogs/keypad_dlg.h"
#include "station/pelmonb/dialogs/pelmon_window_dialogs.h"
#include "station/ui/confirm_dlg.h"
#include "station/ui/testing/keys_on_the_edit.h"
#include "station/ui/testing/modal_script.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace dcs::station::pelmonb {
namespace {

QPushButton* Button(const CKeypadDlg& k, int id)
{
    return qobject_cast<QPushButton*>(k.Control(id));
}

// The button of a key face ("0" to "9", ".", "-", "清除").
int KeyId(const std::string& face)
{
    if (face == ".")
        return kKeypadPointId;
    if (face == "-")
        return kKeypadMinusId;
    if (face == "清除")
        return kKeypadClearId;
    return kKeypadDigitIds[face[0] - '0'];
}

TEST(PelmonKeypad, TextsOfItsControls)
{
    CKeypadDlg k;
    EXPECT_EQ(k.windowTitle(), "数字键盘：");
    const std::pair<int, const char*> faces[] = {
        {1003, "0"}, {1005, "1"}, {1006, "2"}, {1007, "3"}, {1008, "4"},    {1009, "5"},    {1010, "6"},
        {1011, "7"}, {1012, "8"}, {1013, "9"}, {1004, "."}, {1002, "-"},    {1000, "清除"}, {ui::IDOK, "确定"},
        {ui::IDCANCEL, "取消"},
    };
    for (const auto& [id, face] : faces) {
        ASSERT_NE(Button(k, id), nullptr) << id;
        EXPECT_EQ(Button(k, id)->text(), QString::fromUtf8(face)) << id;
    }
    ASSERT_NE(qobject_cast<QLineEdit*>(k.Control(1001)), nullptr);
    ASSERT_NE(k.findChild<QLabel*>(), nullptr);
    EXPECT_EQ(k.findChild<QLabel*>()->text(), "输入数字：");
}

TEST(PelmonKeypad, KeySequences)
{
    const struct {
        std::vector<std::string> keys;
        std::string shown;
        std::vector<std::string> messages;
    } cases[] = {
        {{"-", "5", ".", "2"}, "-5.2", {}},
        {{"5", "-"}, "", {"请输入数字"}},
        {{"-", "-"}, "--", {}},
        {{"1", ".", "."}, "1.", {"请输入数字"}},
        {{"1", "2", "清除", "7"}, "7", {}},
        {{"0", ".", "0", "5"}, "0.05", {}},
    };
    for (const auto& c : cases) {
        CKeypadDlg k;
        ui::test::ModalScript script;
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            script.Ok();
        for (const auto& key : c.keys)
            Button(k, KeyId(key))->click();
        std::string sequence;
        for (const auto& key : c.keys)
            sequence += key + " ";
        EXPECT_EQ(k.Edit()->text().toStdString(), c.shown) << sequence;
        EXPECT_EQ(k.m_text, c.shown) << sequence;
        EXPECT_EQ(script.messages, c.messages) << sequence;
    }
}

TEST(PelmonKeypad, KeysWorkOnWhatTheEditShows)
{
    for (const ui::test::KeyOnTheEdit& c : ui::test::KeysOnTheEdit()) {
        SCOPED_TRACE(std::string("offered ") + c.offered + ", typed " + c.typed + ", selected from " +
                     std::to_string(c.selectFrom) + ", key " + c.key);
        CKeypadDlg k;
        const ui::test::KeyPressed pressed = ui::test::PressOnTheEdit(k, c, KeyId(std::string(1, c.key)));
        EXPECT_EQ(pressed.shown, c.shown);
        EXPECT_EQ(pressed.messages, c.refused ? std::vector<std::string>{"请输入数字"} : std::vector<std::string>{});
    }
}

// "清除" leaves the keyboard in the edit: what is typed next goes there.
TEST(PelmonKeypad, ClearLeavesTheKeyboardInTheEdit)
{
    CKeypadDlg k;
    std::string shown;
    ui::test::ModalScript script;
    script.Then([&](QWidget&) {
        if (ui::test::WaitForThePad(k)) {
            ui::test::ClickKey(k, kKeypadClearId);
            EXPECT_EQ(QApplication::focusWidget(), k.Edit());
            dcs::ui::testing::typeAtKeyboard("4");
            shown = k.Edit()->text().toStdString();
        }
        k.reject();
    });
    ui::RunKeypad(k, "37.5", false);
    EXPECT_EQ(shown, "4");
}

// It has no keys to hide: Tab from the edit goes round every control, each inside the window.
TEST(PelmonKeypad, TabGoesRoundItsControlsInsideTheWindow)
{
    std::vector<int> round = {ui::IDOK, ui::IDCANCEL};
    round.insert(round.end(), std::begin(kKeypadDigitIds), std::end(kKeypadDigitIds));
    round.insert(round.end(), {kKeypadPointId, kKeypadMinusId, kKeypadClearId, kKeypadEditId});
    CKeypadDlg k;
    ui::test::ModalScript script;
    script.Then([&](QWidget&) {
        if (ui::test::WaitForThePad(k))
            EXPECT_EQ(ui::test::TabRound(k), round);
        k.reject();
    });
    ui::RunKeypad(k, "", true);
}

// A key reached with Tab takes Return as it takes Space: it acts on the edit and the keypad stays
// open; Return in the edit still presses 确定, for a number and a password alike.
TEST(PelmonKeypad, ReturnAtAKeyPressesTheKeyReturnInTheEditTakesTheText)
{
    const struct {
        const char* key;
        const char* shown; // after "5" typed and the key
    } rows[] = {{"1", "51"}, {".", "5."}, {"清除", ""}};
    for (const bool masked : {false, true})
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(masked ? "password" : "number") + ", key " + r.key);
            CKeypadDlg k;
            std::string shown = "?";
            bool open = false;
            ui::test::ModalScript script;
            script.Then([&](QWidget&) {
                if (ui::test::WaitForThePad(k)) {
                    dcs::ui::testing::typeAtKeyboard("5");
                    if (ui::test::TabTo(k, KeyId(r.key))) {
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                        shown = k.Edit()->text().toStdString();
                        open = k.isVisible();
                    }
                    if (open && ui::test::TabTo(k, kKeypadEditId))
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                }
                if (k.isVisible())
                    k.reject();
            });
            const std::optional<std::string> taken = ui::RunKeypad(k, "", masked);
            EXPECT_EQ(shown, r.shown);
            EXPECT_TRUE(open) << "Return at the key pressed 确定";
            EXPECT_EQ(taken, std::optional<std::string>(r.shown)) << "Return in the edit";
        }
}

// OK takes what stands in the edit, also when typed by hand.
TEST(PelmonKeypad, OkTakesWhatTheEditShows)
{
    CKeypadDlg typed;
    typed.m_text = "12";
    ui::test::ModalScript ok;
    ok.Then([&typed](QWidget&) {
        typed.Edit()->setText("-7.25");
        QTest::mouseClick(Button(typed, ui::IDOK), Qt::LeftButton);
    });
    ASSERT_EQ(typed.DoModal(), ui::IDOK);
    EXPECT_EQ(typed.m_text, "-7.25");
}

TEST(PelmonKeypad, CommandRoadUsesItMaskedForPasswords)
{
    QWidget owner;
    PelmonWindowDialogs dialogs(&owner);
    ui::test::ModalScript script;
    struct Seen {
        bool pelmonKeypad;
        QString offered;
        bool masked;
    };
    std::vector<Seen> seen;
    auto answer = [&seen](const char* typed) {
        return [&seen, typed](QWidget& w) {
            auto* k = dynamic_cast<CKeypadDlg*>(&w);
            if (!k) {
                seen.push_back({false, {}, false});
                static_cast<QDialog&>(w).reject();
                return;
            }
            seen.push_back({true, k->Edit()->text(), k->Edit()->echoMode() == QLineEdit::Password});
            k->Edit()->setText(typed);
            QTest::mouseClick(Button(*k, ui::IDOK), Qt::LeftButton);
        };
    };
    script.Then(answer("45.5")).Then(answer("2468")).Cancel();
    EXPECT_EQ(dialogs.NumericKeypad("3.5"), "45.5");
    EXPECT_EQ(dialogs.PasswordKeypad(), "2468");
    EXPECT_EQ(dialogs.NumericKeypad(""), std::nullopt);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].pelmonKeypad && seen[1].pelmonKeypad);
    EXPECT_EQ(seen[0].offered, "3.5");
    EXPECT_FALSE(seen[0].masked);
    EXPECT_EQ(seen[1].offered, "");
    EXPECT_TRUE(seen[1].masked) << "a password shows as dots";
    EXPECT_EQ(script.Left(), 0u);
}

} // namespace
} // namespace dcs::station::pelmonb
