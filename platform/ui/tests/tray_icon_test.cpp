// The notification-area icon: which calls reach the notification area, with which record, and
// what the mouse messages do.
#include "platform/ui/tray_icon.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

using dcs::ui::CTrayIcon;
using dcs::ui::TrayIconRecord;
using dcs::ui::TrayShell;

// Runs CTrayIcon on a FakeShell, which notes each call with a copy of its record and answers with
// a bool the test can turn, so the calls need no real notification area. The list and the answer
// belong to the test and are declared before the icon, because the icon owns the shell and its
// destructor may call it once more. For the way back, an Owner widget collects a posted callback,
// and OnTrayNotification is called directly.
struct Seen {
    TrayShell::Call call;
    TrayIconRecord record;
};

class FakeShell : public TrayShell {
public:
    FakeShell(std::vector<Seen>& seen, bool& answer) : m_seen(seen), m_answer(answer) {}
    bool notify(Call call, const TrayIconRecord& record) override
    {
        // The copy matters: CTrayIcon clears the icon in its own record after a delete or a
        // failure, and reuses the record for the next call.
        m_seen.push_back({call, record});
        return m_answer;
    }

private:
    std::vector<Seen>& m_seen;
    bool& m_answer;
};

QIcon anIcon(Qt::GlobalColor c)
{
    QPixmap p(16, 16);
    p.fill(c);
    return QIcon(p);
}

// Collects the callback messages posted to it.
class Owner : public QWidget {
public:
    std::vector<std::tuple<unsigned, unsigned, unsigned>> calls;

protected:
    void customEvent(QEvent* e) override
    {
        // The event number is given out at run time, so it is compared before the cast; other
        // custom events are left alone.
        if (e->type() == dcs::ui::TrayCallbackEvent::eventType()) {
            const auto* t = static_cast<dcs::ui::TrayCallbackEvent*>(e);
            calls.emplace_back(t->message(), t->id(), t->mouseMessage());
        }
    }
};

TEST(TrayIcon, AddThenModifyThenDeleteOnce)
{
    std::vector<Seen> seen;
    bool answer = true;
    Owner owner;
    {
        // The inner scope ends the icon's life while seen is still there to be read, so the delete
        // made by the destructor can be checked.
        CTrayIcon icon(61446, std::make_unique<FakeShell>(seen, answer));
        EXPECT_EQ(icon.record().size, 88u);
        EXPECT_EQ(icon.record().id, 61446u);
        EXPECT_FALSE(icon.shown());
        // Removing what is not shown asks nothing of the notification area and succeeds.
        EXPECT_TRUE(icon.SetIcon(QIcon()));
        EXPECT_TRUE(seen.empty());

        // Without a window no callback is asked for, and an empty tip is not passed on.
        ASSERT_TRUE(icon.SetIcon(anIcon(Qt::red)));
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].call, TrayShell::Call::Add);
        EXPECT_EQ(seen[0].record.flags, TrayIconRecord::kIconFlag);

        icon.SetNotificationWnd(&owner, dcs::ui::kUserMessage + 1000);
        const QString longTip(70, QChar(u'历'));
        ASSERT_TRUE(icon.SetIcon(anIcon(Qt::green), &longTip));
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].call, TrayShell::Call::Modify);
        // 2 | 4 | 1 = 7: the tip and the window are now set, so all three fields are marked.
        EXPECT_EQ(seen[1].record.flags, TrayIconRecord::kIconFlag | TrayIconRecord::kTipFlag | TrayIconRecord::kMessageFlag);
        EXPECT_EQ(seen[1].record.tip, QString(64, QChar(u'历')));
        EXPECT_EQ(seen[1].record.callbackMessage, 0x0400u + 1000);

        ASSERT_TRUE(icon.SetIcon(QIcon()));
        EXPECT_EQ(seen[2].call, TrayShell::Call::Delete);
        EXPECT_FALSE(icon.shown());
        ASSERT_TRUE(icon.SetIcon(anIcon(Qt::blue)));
        EXPECT_EQ(seen[3].call, TrayShell::Call::Add);
    }
    // The destructor removes the shown icon.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[4].call, TrayShell::Call::Delete);
}

TEST(TrayIcon, AFailedCallLeavesNoIconAndResourcesComeById)
{
    std::vector<Seen> seen;
    bool answer = false;
    CTrayIcon::RegisterIconResource(133, anIcon(Qt::yellow));
    CTrayIcon icon(61446, std::make_unique<FakeShell>(seen, answer));
    // The shell refuses the add, so the icon is cleared from the record again and shown() stays
    // false.
    EXPECT_FALSE(icon.SetIcon(133));
    EXPECT_FALSE(icon.shown());
    answer = true;
    EXPECT_TRUE(icon.SetIcon(133));
    EXPECT_TRUE(icon.shown());
    // So the next one is an add again after the failure, and an unknown id removes the icon.
    EXPECT_EQ(seen[1].call, TrayShell::Call::Add);
    // No icon is registered for 999, so a null one is loaded, and that turns the call into a
    // delete because icon 133 is shown.
    EXPECT_TRUE(icon.SetIcon(999));
    EXPECT_EQ(seen.back().call, TrayShell::Call::Delete);
    EXPECT_FALSE(icon.shown());
}

TEST(TrayIcon, CallbacksReachTheOwnerAndTheMenuResourceIsUsed)
{
    std::vector<Seen> seen;
    bool answer = true;
    Owner owner;
    CTrayIcon icon(128, std::make_unique<FakeShell>(seen, answer));
    icon.SetNotificationWnd(&owner, dcs::ui::kUserMessage + 1000);
    ASSERT_TRUE(icon.SetIcon(anIcon(Qt::red)));
    dcs::ui::postTrayCallback(seen.back().record, dcs::ui::kTrayRightButtonUp);
    // The callback is only queued by the post; this delivers it without a running event loop.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(owner.calls.size(), 1u);
    EXPECT_EQ(owner.calls[0], std::make_tuple(0x0400u + 1000, 128u, 517u));

    int exits = 0;
    CTrayIcon::RegisterMenuResource(128, [&exits] {
        auto menu = std::make_unique<QMenu>();
        QMenu* file = menu->addMenu(QString::fromUtf8("文件(&F)"));
        QObject::connect(file->addAction(QString::fromUtf8("退出(&X)")), &QAction::triggered, [&exits] { ++exits; });
        file->addAction("other");
        return menu;
    });
    // Another icon's id and other mouse messages do nothing.
    EXPECT_EQ(icon.OnTrayNotification(129, dcs::ui::kTrayLeftDoubleClick), 0);
    EXPECT_EQ(icon.OnTrayNotification(128, dcs::ui::kTrayLeftButtonUp), 0);
    EXPECT_EQ(exits, 0);
    // The double click triggers the first item of the first submenu at once, so exits is already 1
    // when the call returns.
    EXPECT_EQ(icon.OnTrayNotification(128, dcs::ui::kTrayLeftDoubleClick), 1);
    EXPECT_EQ(exits, 1);
    // The right button only opens the submenu, which stays open after the call returns, so the
    // test looks for a visible menu among the top-level widgets.
    EXPECT_EQ(icon.OnTrayNotification(128, dcs::ui::kTrayRightButtonUp), 1);
    QMenu* shownMenu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
                shownMenu = m;
        return shownMenu != nullptr;
    }));
    ASSERT_TRUE(shownMenu->defaultAction());
    EXPECT_EQ(shownMenu->defaultAction()->text(), QString::fromUtf8("退出(&X)"));
    shownMenu->close();
}

} // namespace
