// The configuration tool's dialog offscreen through its widgets, against the loopback FTP servers:
// typing the address, the right-button template edit, OK for a new and a standby station, OK with
// an empty address, Cancel.
#include "controller_tools/zentoc/core/tests/zentoc_fixture.h"
#include "controller_tools/zentoc/ui/zentoc_dialog.h"
#include "platform/ui/ip_address_edit.h"
#include "platform/ui/testing/keyboard.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace dcs::zentoc;
namespace fs = std::filesystem;
using fixture::readText;

// Each test drives the dialog through its widgets and then checks what a user or a controller
// would see: the address text, the dialog's result, the messages shown and the files in the
// controller trees. Tests that only type build the plant without servers; those that press OK or
// Cancel run the servers. The log is declared before the dialog because the dialog keeps a
// reference to it and must be destroyed first.
TEST(ZentocDialog, LayoutAndAddressTyping)
{
    fixture::Plant plant(false);
    fixture::RecordingLog log;
    ZentocDialog dialog(plant.options(), log);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("DPU配置程序："));
    EXPECT_TRUE(dialog.newStation()->isChecked());
    EXPECT_FALSE(dialog.standbyStation()->isChecked());
    EXPECT_EQ(dialog.findChild<QWidget*>("control1000"), dialog.address());
    EXPECT_EQ(dialog.okButton()->text(), QString::fromUtf8("确定"));
    EXPECT_EQ(dialog.addressText(), "0.0.0.0");

    // A dot or a full field moves on; a field takes no more than 255.
    dialog.address()->field(0)->setFocus();
    QTest::keyClicks(dialog.address()->field(0), "10.");
    // The focus widget is asked for again before each group because the keys before it have moved
    // the focus. "10." and "3." leave their fields by the dot, "200" by being full, and the last 9
    // of "999" is refused, which leaves 99.
    QTest::keyClicks(dialog.focusWidget(), "200");
    QTest::keyClicks(dialog.focusWidget(), "3.");
    QTest::keyClicks(dialog.focusWidget(), "999");
    EXPECT_EQ(dialog.addressText(), "10.200.3.99");
}

TEST(ZentocDialog, TheAddressTypedAtOpeningIsTheAddressTaken)
{
    // Run as the program runs it: the keyboard in the address's first field as it opens.
    fixture::Plant plant(false);
    // After "192" the full field has already moved on, so the dot that follows must not skip a
    // field, or 168 would land in the third one.
    for (const std::string address : {"127.0.0.2", "192.168.1.20", "10.1.2.255", "1.2.3.4"}) {
        fixture::RecordingLog log;
        ZentocDialog dialog(plant.options(), log);
        std::string taken;
        // This has to be set up before exec, which returns only when the dialog ends; the callback
        // reads the address while the dialog is open, then rejects it.
        dcs::ui::testing::typeIntoNextModal(QString::fromStdString(address), {}, [&](QDialog& d) {
            taken = dialog.addressText();
            d.reject();
        });
        dialog.exec();
        EXPECT_EQ(taken, address);
    }
}

TEST(ZentocDialog, OkConfiguresANewStationAndEnds)
{
    fixture::Plant plant;
    fixture::RecordingLog log;
    ZentocDialog dialog(plant.options(), log);
    dialog.show();
    QTest::mouseClick(&dialog, Qt::RightButton, {}, QPoint(5, 5));
    // The 5 comes from the mouse handler, not from the address, whose fields are still empty here.
    EXPECT_EQ(readText(plant.dpu("sysinit.1")), "hostname dpu5\rip 10.0.0.1\rrole dpu5 dpu0\r");

    dialog.address()->setOctets({127, 0, 0, 7});
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(log.shown.empty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The address entered ends in 7, but the files arrive in tree 222, where the new controller
    // answers.
    EXPECT_EQ(readText(plant.controller("222") / ".boot"), readText(plant.dpu("boot1")));
    EXPECT_EQ(readText(plant.controller("222") / "etc/config/sysinit.1"), readText(plant.dpu("sysinit.1")));
}

TEST(ZentocDialog, OkWithAStandbyStationSendsTheJoinedMap)
{
    fixture::Plant plant;
    fixture::RecordingLog log;
    ZentocDialog dialog(plant.options(), log);
    dialog.show();
    dialog.address()->setOctets({127, 0, 0, 57});
    QTest::mouseClick(dialog.standbyStation(), Qt::LeftButton);
    // An assertion, because with the other choice still set OK would run the new-station kind and
    // the checks below would mean nothing.
    ASSERT_TRUE(dialog.standbyStation()->isChecked());
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(log.shown.empty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(readText(plant.controller("222") / "etc/config/netmap"), "partner7 mac\nown 00:11:22:33:44:de\n");
}

TEST(ZentocDialog, EmptyAddressKeepsTheDialogCancelEndsIt)
{
    // The servers run although nothing should reach them: without a server commands() is always
    // empty, and the check on it would prove nothing.
    fixture::Plant plant;
    fixture::RecordingLog log;
    ZentocDialog dialog(plant.options(), log);
    dialog.show();
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(log.shown.empty());
    EXPECT_TRUE(plant.commands().empty());

    dialog.address()->setOctets({127, 0, 0, 7});
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(fs::exists(plant.controller("222") / ".boot"));
}

} // namespace
