// The dialogs of Nexlo's start-up, file commands and matching through their widgets: the check
// choice (137), the address dialog (135) and the station choice (139), their texts, what their
// controls enable and what OK gives.
#include "platform/file/file.h"
#include "platform/ui/testing/keyboard.h"
#include "simulator/addresses/controller_addresses.h"
#include "simulator/testing/recording_log.h"
#include "simulator/ui/broadcast_address_dialog.h"
#include "simulator/ui/check_type_dialog.h"
#include "simulator/ui/match_stations_dialog.h"
#include "platform/ui/ip_address_edit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dcs::simulator {
namespace {

// The texts a user reads in a window, sorted.
QStringList texts(const QWidget& w)
{
    // Dialogs here need not be shown first: findChildren also returns widgets that are hidden or
    // disabled.
    QStringList t{w.windowTitle()};
    for (const auto* c : w.findChildren<QCheckBox*>())
        t << c->text();
    for (const auto* g : w.findChildren<QGroupBox*>())
        t << g->title();
    for (const auto* r : w.findChildren<QRadioButton*>())
        t << r->text();
    // A label holding just a dot is left out, so the expected lists need no entries for such
    // separators.
    for (const auto* l : w.findChildren<QLabel*>())
        if (l->text() != ".")
            t << l->text();
    for (const auto* b : w.findChildren<QPushButton*>())
        t << b->text();
    // Sorting makes the comparison independent of the order in which the widgets were created.
    // Duplicates stay, so a text used twice must be expected twice, like "按点名" in dialog 137.
    t.sort();
    return t;
}

// Takes its list by value and puts it in the same order as texts(), so expectations can be written
// in reading order.
QStringList sorted(QStringList t)
{
    t.sort();
    return t;
}

// The button is looked up by its object name, not its caption. The result goes unchecked to
// mouseClick, so each dialog passed in must have a push button named "ok".
void clickOk(QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>("ok"), Qt::LeftButton); }

// A click on a check box's indicator (at its left end).
void tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

TEST(NexloDialogs, TextsOfTheDialogs)
{
    CCheckTypeDlg check;
    CheckTypeDialog d137(check);
    EXPECT_EQ(texts(d137), sorted({"检测类型设置", "不检查点名", "仿真机侧点确认", "DCS侧点确认", "按点名",
                                        "按索引号", "按点名", "按索引号", "确定", "取消"}));
    CMatchStationsDlg match;
    MatchStationsDialog d139(match);
    EXPECT_EQ(texts(d139), sorted({"选择需要自动对点的站", "全部站", "指定站",
                                        "以“，”分隔，或者以“a-b”表示从a号站到b号站", "确定", "取消"}));
    CBroadcastAddressDlg address;
    testing::RecordingLog log;
    BroadcastAddressDialog d135(address, {}, log);
    EXPECT_EQ(texts(d135),
              sorted({"广播地址设置", "本机广播", "虚拟DPU地址：", "广播网段地址：", "Nexlo地址：",
                           "    请设置Zatlo地址和广播地址。按取消Zalto地址为本机第一块网卡地址，广播地址为“127.0.0.1”"
                           "（本机广播），按确定广播地址为输入的地址。",
                           "确定", "取消"}));
}

TEST(NexloDialogs, CheckChoiceRadiosFollowTheBox)
{
    CCheckTypeDlg data;
    CheckTypeDialog d(data);
    d.show();
    for (int id : {1024, 1025, 1026, 1027})
        EXPECT_FALSE(d.radio(id)->isEnabled()) << id;
    EXPECT_TRUE(d.radio(1025)->isChecked());
    EXPECT_TRUE(d.radio(1027)->isChecked());
    // The box starts ticked, so this click clears it, which is what enables the four radios and
    // leaves m_bNoCheck at 0.
    tick(d.noCheckBox());
    for (int id : {1024, 1025, 1026, 1027})
        EXPECT_TRUE(d.radio(id)->isEnabled()) << id;
    // Only the second pair changes: 1026 replaces 1027, giving m_nRadioB 0, while 1025 stays
    // chosen and gives m_nRadioA 1.
    QTest::mouseClick(d.radio(1026), Qt::LeftButton);
    clickOk(d);
    EXPECT_EQ(data.m_bNoCheck, 0);
    EXPECT_EQ(data.m_nRadioA, 1);
    EXPECT_EQ(data.m_nRadioB, 0);
    const auto options = data.options();
    // Stops here on an empty result, because the lines below dereference it. Both flags are
    // expected true although the indices are 1 and 0, so an index cannot be read as the flag
    // itself.
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->dcsByNumber);
    EXPECT_TRUE(options->simByIndex);
}

TEST(NexloDialogs, StationChoiceReadsTheTypedList)
{
    CMatchStationsDlg data;
    MatchStationsDialog d(data);
    d.show();
    EXPECT_TRUE(d.allButton()->isChecked());
    EXPECT_FALSE(d.edit()->isEnabled());
    QTest::mouseClick(d.givenButton(), Qt::LeftButton);
    EXPECT_TRUE(d.edit()->isEnabled());
    // The full-width comma and the space are dropped, not treated as separators, so "1，2, 5-6"
    // becomes "12,5-6". The range then expands, giving the three stations 12, 5 and 6.
    d.edit()->setText(QString::fromUtf8("1，2, 5-6"));
    clickOk(d);
    EXPECT_EQ(d.edit()->text(), "12,5-6") << "the cleaned text goes back into the field";
    EXPECT_EQ(data.m_nChoice, 1);
    ASSERT_EQ(data.m_nStations, 3);
    EXPECT_EQ(data.m_stations[0], 12);
    EXPECT_EQ(data.m_stations[2], 6);
    QTest::mouseClick(d.allButton(), Qt::LeftButton);
    EXPECT_FALSE(d.edit()->isEnabled());
}

TEST(NexloDialogs, AddressDialogLocalBroadcastAndBlankFields)
{
    LocalAddressTable local;
    local.entries = {"10.0.0.5", "192.168.1.7"};
    CBroadcastAddressDlg data;
    data.m_controller = {10, 0, 0, 9};
    data.m_broadcast = {10, 0, 0, 255};
    // Runs before the dialog is built on the same data. The address passed is the second entry,
    // hence row 1 in the list below.
    data.OnInitDialog(local, "192.168.1.7");
    testing::RecordingLog log;
    BroadcastAddressDialog d(data, local, log);
    d.show();
    using Fields = ui::IpAddressEdit::Fields;
    EXPECT_EQ(d.controllerEdit()->fields(), (Fields{10, 0, 0, 9}));
    EXPECT_EQ(d.addressList()->count(), 2);
    EXPECT_EQ(d.addressList()->currentRow(), 1);
    EXPECT_TRUE(d.addressList()->isEnabled());

    tick(d.localBroadcastBox());
    EXPECT_EQ(d.controllerEdit()->fields(), (Fields{10, 0, 0, 5}));
    EXPECT_EQ(d.broadcastEdit()->fields(), (Fields{127, 0, 0, 255}));
    EXPECT_FALSE(d.controllerEdit()->isEnabled());
    EXPECT_FALSE(d.broadcastEdit()->isEnabled());
    // Unticking brings back the addresses held before the tick, not the loopback ones.
    tick(d.localBroadcastBox());
    EXPECT_EQ(d.broadcastEdit()->fields(), (Fields{10, 0, 0, 255}));
    EXPECT_TRUE(d.broadcastEdit()->isEnabled());

    // A blank field: the message, and the dialog stays open.
    d.broadcastEdit()->field(3)->clear();
    clickOk(d);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"网段IP地址设置有误!"});
    EXPECT_TRUE(d.isVisible());
    QTest::keyClicks(d.broadcastEdit()->field(3), "255");
    d.controllerEdit()->field(0)->setText("192");
    clickOk(d);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(data.m_controller, (std::array<std::uint8_t, 4>{192, 0, 0, 9}));
    EXPECT_EQ(data.m_communicationAddress, "192.168.1.7");
}

TEST(NexloDialogs, AddressTypedAtTheStartIsWrittenAsTyped)
{
    // The start's dialog opens with the keyboard in the controller address, its offered text
    // selected: "192.168.1.5" typed at once used to give 127.168.0.15, written into Zalto.txt.
    const LocalAddressTable local{{"127.0.0.1"}, 0x7F000001};
    // The samples mix octets of one to three digits, so moving on to the next field is tried both
    // after a full field and after a short one.
    for (const std::string address : {"192.168.1.5", "10.1.2.255", "127.0.0.2", "1.2.3.4"}) {
        // A new folder for each address keeps a pass from finding the Zalto.txt written by the one
        // before.
        QTemporaryDir folder;
        testing::RecordingLog log;
        // Must be queued before the call below, which does not return until its modal dialog
        // closes. The final "\r" is the Enter key that accepts it.
        ui::testing::typeIntoNextModal(QString::fromStdString(address) + "\r");
        const auto a = ReadControllerAddresses(folder.path().toStdString(), local, addressDialogRunner([local] { return local; }, log));
        EXPECT_EQ(a.controllerAddress, address);
        const Bytes zalto = readFile(folder.path().toStdString() + "/Zalto.txt");
        // Only the first address follows the typing; the other two keep the offered 127.0.0.1.
        // Bytes are compared, so the CR LF line ends count too.
        EXPECT_EQ(std::string(zalto.begin(), zalto.end()),
                  "IP Address:\r\n" + address + "\r\nbcAddr:\r\n127.0.0.1\r\nComAddr:\r\n127.0.0.1\r\n");
        EXPECT_TRUE(log.texts().empty());
    }
}

} // namespace
} // namespace dcs::simulator
