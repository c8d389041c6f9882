// The command road's dialogs on a window, through the real dialogs: the identity check's prompts
// with the password typed masked, the AO pad and the confirmation.
#include "station/ui/window_command_dialogs.h"

#include "platform/users/testing/user_table_bytes.h"
#include "station/commands/identity_check.h"
#include "station/ui/confirm_dlg.h"
#include "station/ui/keypad_dlg.h"
#include "station/ui/testing/modal_script.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace dcs::station::ui {
namespace {

TEST(WindowCommandDialogs, IdentityCheckMasksOnlyThePassword)
{
    QWidget owner;
    WindowCommandDialogs dialogs(&owner);
    userstest::UserEntry user{"12", "345", {}};
    user.rights[5] = 3; // may operate
    const auto users = users::ParseUserTable(userstest::UserTableBytes({user}));
    test::ModalScript script;
    script.Ok().Type("12").Ok().Type("999").Ok().Ok().Type("12").Ok().Type("345");
    EXPECT_EQ(commands::CheckOperatorIdentity(dialogs, users), commands::kIdentityConfirmedResult);
    EXPECT_EQ(script.messages, (std::vector<std::string>{"请输入用户名，只能是数字", "请输入密码，只能是数字",
                                                         "密码错误，请重新输入!", "请输入用户名，只能是数字",
                                                         "请输入密码，只能是数字"}));
    EXPECT_EQ(script.masked, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(script.Left(), 0u);
}

TEST(WindowCommandDialogs, KeypadsAndConfirmation)
{
    QWidget owner;
    WindowCommandDialogs dialogs(&owner);
    test::ModalScript script;
    script.Then([](QWidget& w) {
        auto& pad = dynamic_cast<CAoKeypadDlg&>(w);
        EXPECT_EQ(static_cast<QLineEdit*>(pad.Control(kAoCurrentValueId))->text(), "37.5");
        static_cast<QLineEdit*>(pad.Control(kAoSetValueId))->setText("12.5");
        static_cast<QPushButton*>(pad.Control(IDOK))->click();
    });
    script.Cancel();
    script.Then([](QWidget& w) {
        auto& confirm = dynamic_cast<CConfirmDlg&>(w);
        EXPECT_EQ(confirm.m_static->text(), "启动?");
        confirm.m_confirm->click();
    });
    script.Type("40");
    EXPECT_EQ(dialogs.AoKeypad("37.5"), std::optional<std::string>("12.5"));
    EXPECT_EQ(dialogs.AoKeypad(commands::kNoCurrentValue), std::nullopt);
    EXPECT_TRUE(dialogs.Confirm("启动?"));
    EXPECT_EQ(dialogs.NumericKeypad("7"), std::optional<std::string>("40"));
}

// An operator who types on the keyboard as soon as the pad opens sets what was typed: the keys
// reach the set value, and the current value beside it stays as shown.
TEST(WindowCommandDialogs, TheAoPadTakesTheKeyboardIntoTheSetValue)
{
    QWidget owner;
    WindowCommandDialogs dialogs(&owner);
    std::string currentAfterTyping;
    test::ModalScript script;
    script.Then([&](QWidget& w) {
        auto& pad = dynamic_cast<CAoKeypadDlg&>(w);
        if (!QTest::qWaitForWindowActive(&pad) || !QApplication::focusWidget()) {
            ADD_FAILURE() << "the pad took no keyboard";
            pad.reject();
            return;
        }
        QWidget* keys = QApplication::focusWidget();
        QTest::keyClicks(keys, "50");
        currentAfterTyping = static_cast<QLineEdit*>(pad.Control(kAoCurrentValueId))->text().toStdString();
        QTest::keyClick(keys, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.AoKeypad("37.5"), std::optional<std::string>("50"));
    EXPECT_EQ(currentAfterTyping, "37.5");
    EXPECT_EQ(script.Left(), 0u);
}

} // namespace
} // namespace dcs::station::ui
