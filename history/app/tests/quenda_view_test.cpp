// Quenda's tray front end: the icons 133 and 134 switched on every timer message, the menu's
// texts, and the close question with its two answers.
#include "history/app/quenda_view.h"
#include "history/testing/history_builders.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::history;

namespace quenda_view_test {

// Both lists grow together in notify, so the same index belongs to the same call. They are kept
// outside the shell because the view takes ownership of it, and the test still has to read them.
struct Calls {
    std::vector<ui::TrayShell::Call> calls;
    std::vector<QString> tips;
};

// Holds only a reference, so the Calls object must outlive the shell and the view that owns it.
class FakeShell : public ui::TrayShell {
public:
    explicit FakeShell(Calls& calls) : m_calls(calls) {}
    bool notify(Call call, const ui::TrayIconRecord& record) override
    {
        m_calls.calls.push_back(call);
        m_calls.tips.push_back(record.tip);
        // Reports success each time, so the icon's state follows the calls without a real tray.
        return true;
    }

private:
    Calls& m_calls;
};

// Records the questions and gives a set answer.
class AnsweringLog : public Log {
public:
    std::vector<Message> asked;
    // No unless a test changes it, so an unexpected question does not close Quenda.
    Answer answer = Answer::No;
    void Show(const Message&) override {}
    Answer Ask(const Message& m, Buttons) override
    {
        asked.push_back(m);
        return answer;
    }
};

} // namespace quenda_view_test

using namespace quenda_view_test;

class QuendaView : public ::testing::Test {
protected:
    void SetUp() override { registerQuendaResources(); }
    // Declaration order is construction order: core needs home and log, and view needs core, log
    // and calls. Destruction runs the other way, so view goes first.
    dcs::history::testing::TemporaryFolder home{"quenda_view"};
    AnsweringLog log;
    QuendaCore core{home.path(), log, log, HistoryServerOptions{}};
    Calls calls;
    CQuendaView view{core, log, std::make_unique<FakeShell>(calls)};
};

TEST_F(QuendaView, EveryTimerMessageSwitchesTheIconBetween133And134)
{
    EXPECT_EQ(view.iconNumber(), kQuendaIconA);
    EXPECT_FALSE(view.trayIcon().shown()); // the icon appears with the first timer message
    // Called directly, so the test does not depend on a running timer.
    view.OnTimer(kIconTimer);
    EXPECT_EQ(view.iconNumber(), kQuendaIconB);
    EXPECT_TRUE(view.trayIcon().shown());
    view.OnTimer(kIconTimer);
    EXPECT_EQ(view.iconNumber(), kQuendaIconA);
    // One shell call for each timer message: the first adds the icon, the second changes it in
    // place.
    ASSERT_EQ(calls.calls.size(), 2u);
    EXPECT_EQ(calls.calls[0], ui::TrayShell::Call::Add);
    EXPECT_EQ(calls.calls[1], ui::TrayShell::Call::Modify);
    EXPECT_EQ(view.trayIcon().record().id, kQuendaTrayIconId);
    EXPECT_EQ(view.trayIcon().record().callbackMessage, ui::kUserMessage);
    // The two icons differ.
    EXPECT_NE(quendaIcon(kQuendaIconA).pixmap(32).toImage(), quendaIcon(kQuendaIconB).pixmap(32).toImage());
}

TEST_F(QuendaView, TheMenuAndTheCloseQuestionSayWhatTheyShould)
{
    const std::unique_ptr<QMenu> menu = view.LoadTrayMenu();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* file = menu->actions().front();
    EXPECT_EQ(file->text(), QString::fromUtf8("文件(&F)"));
    ASSERT_TRUE(file->menu());
    ASSERT_EQ(file->menu()->actions().size(), 1);
    QAction* exit = file->menu()->actions().front();
    EXPECT_EQ(exit->text(), QString::fromUtf8("退出(&X)"));
    EXPECT_EQ(file->menu()->defaultAction(), exit);

    // "退出(&X)", then No: Quenda goes on.
    exit->trigger();
    // qWaitFor runs the event loop, so the question may also come after trigger() has returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.asked.empty(); }, 5000));
    EXPECT_EQ(log.asked.front().text, "要关闭历史记录吗？");
    EXPECT_EQ(log.asked.front().caption, "确认");
    // After No, a further timer message must still find the icon shown.
    view.OnTimer(kIconTimer);
    EXPECT_TRUE(view.trayIcon().shown());

    // A double click asks again; Yes ends it and the icon goes.
    log.answer = Answer::Yes;
    view.OnTrayNotification(kQuendaTrayIconId, ui::kTrayLeftDoubleClick);
    // The list still holds the first question, so the second one makes it two.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.asked.size() == 2; }, 5000));
    EXPECT_FALSE(view.trayIcon().shown());
    EXPECT_EQ(calls.calls.back(), ui::TrayShell::Call::Delete);
}
