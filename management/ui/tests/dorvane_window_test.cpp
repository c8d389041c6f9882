// Dorvane's windows offscreen: the address dialog's texts and rules, the start's refusals, and the
// notification-area icon with its menu and double click.
#include "management/core/dorvane_texts.h"
#include "management/ui/dorvane_app.h"
#include "management/ui/ip_address_dlg.h"
#include "management/ui/tests/dorvane_fixture.h"
#include "platform/lock/file_lock.h"
#include "platform/net/net.h"
#include "platform/ui/testing/keyboard.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::management;
using namespace dcs::management::test;

namespace {

// Gives the words a user reads on a widget: the label's, button's or line edit's text by run-time
// type, and the window title for anything else. The title fallback lets the same lookup serve the
// dialog itself.
QString text(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    return w->windowTitle();
}

TEST(DorvaneAddressDialog, Texts)
{
    KeptLog log;
    CIPAddressDlg dialog(log, "", 6666);
    const std::pair<const char*, const char*> expected[] = {
        {"CIPAddressDlg", "输入IP地址对话框"}, {"addressLabel", "IP地址："}, {"portLabel", "端口号："},
        {"edit1001", "6666"},                {"IDOK", "OK"},            {"IDCANCEL", "Cancel"},
    };
    for (const auto& [name, shown] : expected) {
        // findChild looks only among descendants, so the dialog's own name is compared first.
        const QWidget* w = dialog.objectName() == name ? &dialog : dialog.findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(text(w), QString::fromUtf8(shown)) << name;
    }
    EXPECT_EQ(dialog.AddressControl()->octets(), (std::array<int, 4>{255, 255, 255, 0}));
}

TEST(DorvaneAddressDialog, RefusedPortsKeepTheDialogOpen)
{
    // The cases are text that is no number, an empty field, zero, a value above the largest port
    // 65535, and a negative one. Dialog and log are new for each, so one refusal means exactly one
    // message.
    for (const char* port : {"abc", "", "0", "70000", "-3"}) {
        SCOPED_TRACE(port);
        KeptLog log;
        CIPAddressDlg dialog(log, "", 6666);
        dialog.show();
        dialog.PortEdit()->setText(port);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0].text, "“请填入一个正整数。”");
        EXPECT_TRUE(dialog.isVisible());
        // 0 is also QDialog::Rejected, so this alone would not tell a refusal from a cancel; the
        // visibility check above does.
        EXPECT_EQ(dialog.result(), 0);
        // The constructor's "" and 6666 are still there: a refused port keeps the address from
        // being written too.
        EXPECT_EQ(dialog.AddressText(), "");
        EXPECT_EQ(dialog.Port(), 6666);
    }
}

TEST(DorvaneAddressDialog, OkWritesTheAddressCancelKeepsTheValues)
{
    for (const bool ok : {true, false}) {
        KeptLog log;
        CIPAddressDlg dialog(log, "", 6666);
        dialog.show();
        dialog.AddressControl()->setOctets({10, 1, 20, 255});
        dialog.PortEdit()->setText("7001");
        QTest::mouseClick(ok ? dialog.OkButton() : dialog.CancelButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(log.messages.empty());
        EXPECT_EQ(dialog.AddressText(), ok ? "10.1.20.255" : "");
        EXPECT_EQ(dialog.Port(), ok ? 7001 : 6666);
    }
}

// A free port for the view's socket, so that this test binds no fixed port.
std::uint16_t freePort()
{
    // Port 0 lets the system choose. The number is read while the probe is still bound, and the
    // probe goes out of scope on return so that the view can bind the port itself.
    const UdpSocket probe = UdpSocket::bind(0, kLoopback);
    return probe.localPort();
}

// A start with launcher session, logs and recording tray. Members are destroyed in reverse order,
// so the app goes first, while the session and the logs it was given still exist; keep app
// declared after them.
struct Started {
    LauncherSession s;
    KeptLog boxes, lines;
    std::shared_ptr<TrayCalls> tray = std::make_shared<TrayCalls>();
    // The factory shares the call list with each tray it makes, so a test can still read the calls
    // after the app has destroyed its tray.
    CDorvaneApp app{boxes, lines, [t = tray] { return std::make_unique<RecordingTray>(t); }};
    bool started = false;
    Started()
    {
        // This must come before InitInstance, which otherwise asks for the destination in a modal
        // dialog, as the typed-address test below relies on.
        app.PresetDestination({"127.0.0.1", freePort()});
        // The result is kept because gtest's ASSERT macros cannot be used in a constructor; each
        // test asserts it before touching the main frame.
        started = app.InitInstance();
    }
};

TEST(DorvaneStart, RefusalsAndTheHiddenFrame)
{
    {
        // The inner scope ends this instance and its session before the next block sets up a
        // session without a launcher.
        Started d;
        ASSERT_TRUE(d.started);
        EXPECT_TRUE(d.boxes.messages.empty());
        EXPECT_FALSE(d.app.MainFrame()->isVisible());
        EXPECT_TRUE(d.app.MainFrame()->View()->SocketOpen());
        EXPECT_TRUE(d.app.MainFrame()->View()->Timer().isActive());
        EXPECT_EQ(d.app.MainFrame()->View()->Timer().interval(), 3000);
        EXPECT_EQ(registry::profileString("Local KR7700 DCS", "Dorvane", "Initialization", "ClassName", ""),
                  "DorvaneMainFrame");
        // A second start while it runs: nothing shown, nothing made.
        KeptLog boxes, lines;
        // The second app has logs of its own, so its silence is checked apart from the first app's
        // messages.
        CDorvaneApp second(boxes, lines, [t = d.tray] { return std::make_unique<RecordingTray>(t); });
        EXPECT_FALSE(second.InitInstance());
        EXPECT_TRUE(boxes.messages.empty());
        EXPECT_EQ(second.MainFrame(), nullptr);
    }
    {
        // Without the launcher's window: the message with the error icon, and the end.
        LauncherSession s;
        // The launcher goes after the session is set up and before InitInstance looks for it.
        s.launcher.reset();
        KeptLog boxes, lines;
        CDorvaneApp app(boxes, lines, [] { return std::make_unique<RecordingTray>(std::make_shared<TrayCalls>()); });
        EXPECT_FALSE(app.InitInstance());
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], (Message{"请先运行Ignivo.exe程序，再运行本程序！", "", MessageKind::Error}));
        EXPECT_EQ(app.MainFrame(), nullptr);
    }
}

TEST(DorvaneStart, TheAddressTypedAtTheStartIsTheDestination)
{
    // The start's dialog offers 255.255.255.0 with the keyboard in its first field, the offered text
    // selected: "127.0.0.2" and Return used to give 127.255.0.0, where every datagram went.
    for (const std::string address : {"127.0.0.2", "192.168.1.20", "10.1.2.255", "1.2.3.4"}) {
        LauncherSession s;
        KeptLog boxes, lines;
        CDorvaneApp app(boxes, lines, [] { return std::make_unique<RecordingTray>(std::make_shared<TrayCalls>()); });
        const std::uint16_t port = freePort();
        // The keys are arranged before InitInstance, because that call does not return while its
        // modal dialog is open. The closing "\r" is the Return that accepts it. The cast is
        // unchecked, so the address dialog has to be the next modal one.
        ui::testing::typeIntoNextModal(QString::fromStdString(address) + "\r", [port](QDialog& d) {
            static_cast<CIPAddressDlg&>(d).PortEdit()->setText(QString::number(port));
        });
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(app.MainFrame()->View()->CurrentDestination().addressText, address);
        EXPECT_EQ(app.MainFrame()->View()->CurrentDestination().port, port);
    }
}

TEST(DorvaneStart, SocketThatCannotBeMadeIsSaidOnceAndTheTimerRuns)
{
    LauncherSession s;
    // Another program holds the port without address reuse.
    const UdpSocket holder = UdpSocket::bind(0);
    KeptLog boxes, lines;
    CDorvaneApp app(boxes, lines, [] { return std::make_unique<RecordingTray>(std::make_shared<TrayCalls>()); });
    app.PresetDestination({"127.0.0.1", holder.localPort()});
    // A failed socket is reported but does not refuse the start, unlike a missing launcher.
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, "创建外部套接字失败!");
    EXPECT_FALSE(app.MainFrame()->View()->SocketOpen());
    EXPECT_TRUE(app.MainFrame()->View()->Timer().isActive());
    app.MainFrame()->View()->OnTimer(); // sends nothing, says nothing
    EXPECT_EQ(boxes.messages.size(), 1u);
}

// Delivers one icon message to the view as the notification area would. Qt takes ownership of a
// posted event, hence the plain new, and processEvents handles it before returning, so callers can
// check the effect on the next line.
void post(CDorvaneView* view, unsigned id, unsigned mouse)
{
    QCoreApplication::postEvent(view, new ui::TrayCallbackEvent(kTrayCallbackMessage, id, mouse));
    QCoreApplication::processEvents();
}

// Finds an open popup menu, which Qt keeps among the top-level widgets; hidden menus are passed
// over, and null means none is showing.
QMenu* shownMenu()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
            return m;
    return nullptr;
}

TEST(DorvaneTray, IconAndItsMessages)
{
    Started d;
    ASSERT_TRUE(d.started);
    // The QPointer turns null when the frame is deleted, which is how the test sees the program
    // end.
    QPointer<CMainFrame> frame = d.app.MainFrame();
    CDorvaneView* view = frame->View();
    ASSERT_EQ(d.tray->calls.size(), 1u);
    // These are references into the recorded calls, so they are read before the tray gets another
    // call.
    const auto& [call, record] = d.tray->calls[0];
    EXPECT_EQ(call, ui::TrayShell::Call::Add);
    EXPECT_EQ(record.id, 128u);
    EXPECT_EQ(record.callbackMessage, 0x0400u + 1000u);
    EXPECT_EQ(record.window, view);
    EXPECT_EQ(record.flags, ui::TrayIconRecord::kMessageFlag | ui::TrayIconRecord::kIconFlag) << "no tip";

    // Other messages and other ids: nothing.
    for (const auto& [id, mouse] : {std::pair{128u, ui::kTrayLeftButtonUp}, std::pair{128u, ui::kTrayMouseMove},
                                    std::pair{129u, ui::kTrayRightButtonUp}, std::pair{129u, ui::kTrayLeftDoubleClick}}) {
        // The pairs with 128 have the right icon but a mouse message without effect; those with
        // 129 have an effective message but the wrong icon. Both parts must match.
        post(view, id, mouse);
        EXPECT_EQ(shownMenu(), nullptr);
        // If a message had ended the program, view would dangle in the next round.
        ASSERT_TRUE(frame);
    }

    // Right button released: "文件(&F)" with "退出(&X)" as its default item; choosing it ends.
    post(view, 128, ui::kTrayRightButtonUp);
    // The menu has to open without a blocking loop, or post would not return while it is up.
    QMenu* menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QString("文件(&F)"));
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->defaultAction(), menu->actions()[0]);
    EXPECT_EQ(menu->actions()[0]->text(), QString("退出(&X)"));
    EXPECT_EQ(menu->actions()[0]->objectName(), QString("command57665"));
    menu->actions()[0]->trigger();
    // The frame need not be gone when trigger returns, so events are run for up to 5 seconds until
    // it is deleted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.isNull(); }, 5000));
    // Exactly one Add and one Delete: nothing else touched the icon during its life.
    ASSERT_EQ(d.tray->calls.size(), 2u);
    EXPECT_EQ(d.tray->calls[1].first, ui::TrayShell::Call::Delete) << "the icon goes";
}

TEST(DorvaneTray, DoubleClickEndsAtOnce)
{
    Started d;
    ASSERT_TRUE(d.started);
    QPointer<CMainFrame> frame = d.app.MainFrame();
    post(frame->View(), 128, ui::kTrayLeftDoubleClick);
    // The same end as through the menu item, but with no menu opened and no question shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.isNull(); }, 5000));
    EXPECT_EQ(shownMenu(), nullptr);
    EXPECT_EQ(d.tray->calls.back().first, ui::TrayShell::Call::Delete);
    EXPECT_TRUE(d.boxes.messages.empty());
}

} // namespace
