// The IP address control typed into as a user does: from its first field, offered text selected,
// each key going to the field that has the keyboard then.
#include "platform/ui/ip_address_edit.h"
#include "platform/ui/testing/keyboard.h"

#include <QDialog>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

namespace dcs::ui {
namespace {

std::string Dotted(const IpAddressEdit& edit)
{
    const auto o = edit.octets();
    return std::to_string(o[0]) + "." + std::to_string(o[1]) + "." + std::to_string(o[2]) + "." + std::to_string(o[3]);
}

// How the dots of an address are typed: plainly, after Shift is pressed and let go (a key that types
// nothing), or with Shift held, as on keyboard layouts that need Shift for ".".
enum class Dots { Plain, AfterShift, ShiftHeld };

bool TypeAddress(const std::string& address, Dots dots)
{
    for (const char c : address) {
        const bool dot = c == '.';
        if (dot && dots == Dots::AfterShift && !testing::pressKeyAtKeyboard(Qt::Key_Shift))
            return false;
        if (!testing::typeAtKeyboard(QString(QChar(c)),
                                     dot && dots == Dots::ShiftHeld ? Qt::ShiftModifier : Qt::NoModifier))
            return false;
    }
    return true;
}

// The control alone in a dialog that is shown with the keyboard in its first field.
struct Opened {
    QDialog dialog;
    IpAddressEdit* edit = new IpAddressEdit(&dialog);
    explicit Opened(const std::array<int, 4>& offered)
    {
        new QVBoxLayout(&dialog);
        dialog.layout()->addWidget(edit);
        if (offered[0] >= 0)
            edit->setOctets(offered);
        dialog.show();
    }
    bool HasKeyboard() { return testing::waitForKeyboard(dialog) && QApplication::focusWidget() == edit->field(0); }
};

TEST(IpAddressEdit, TheAddressTakenIsTheAddressTyped)
{
    // A dot typed right after a full field moved on ends that field; it used to move on once more
    // whenever the next field held a value: "192.168.1.20" over 255.255.255.0 gave 192.255.168.120.
    // A key that types nothing between the move and the dot (Shift) used to end that rule:
    // "127", Shift, ".0.0.2" over 255.255.255.0 gave 127.255.0.0.
    const struct {
        const char* offered; // empty: the fields blank
        std::array<int, 4> octets;
    } offers[] = {{"empty", {-1, -1, -1, -1}}, {"255.255.255.0", {255, 255, 255, 0}}, {"127.0.0.1", {127, 0, 0, 1}}};
    const char* typed[] = {"127.0.0.2", "192.168.1.20", "10.1.2.255", "1.2.3.4", "192.168.100.127"};
    const std::pair<Dots, const char*> dotKinds[] = {
        {Dots::Plain, "plain dots"}, {Dots::AfterShift, "Shift pressed and let go before each dot"},
        {Dots::ShiftHeld, "Shift held for each dot"}};
    for (const auto& [dots, how] : dotKinds) {
        for (const auto& offer : offers) {
            for (const char* address : typed) {
                Opened opened(offer.octets);
                ASSERT_TRUE(opened.HasKeyboard()) << offer.offered;
                ASSERT_TRUE(TypeAddress(address, dots));
                EXPECT_EQ(Dotted(*opened.edit), address) << address << " typed over " << offer.offered << ", " << how;
            }
        }
    }
}

TEST(IpAddressEdit, AKeyThatMovesInTheFieldEndsTheMoveOn)
{
    // After "127" moved the keyboard on, Left is the user's own move in the next field: the dot then
    // ends that field as any dot after a number does.
    Opened opened({127, 0, 0, 1});
    ASSERT_TRUE(opened.HasKeyboard());
    ASSERT_TRUE(testing::typeAtKeyboard("127"));
    ASSERT_EQ(QApplication::focusWidget(), opened.edit->field(1));
    ASSERT_TRUE(testing::pressKeyAtKeyboard(Qt::Key_Left));
    ASSERT_TRUE(testing::typeAtKeyboard(".5"));
    EXPECT_EQ(Dotted(*opened.edit), "127.0.5.1");
}

} // namespace
} // namespace dcs::ui
