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

namespace dcs::ui {
namespace {

std::string Dotted(const IpAddressEdit& edit)
{
    const auto o = edit.octets();
    return std::to_string(o[0]) + "." + std::to_string(o[1]) + "." + std::to_string(o[2]) + "." + std::to_string(o[3]);
}

TEST(IpAddressEdit, TheAddressTakenIsTheAddressTyped)
{
    // A dot typed right after a full field moved on ends that field; it used to move on once more
    // whenever the next field held a value: "192.168.1.20" over 255.255.255.0 gave 192.255.168.120.
    const struct {
        const char* offered; // empty: the fields blank
        std::array<int, 4> octets;
    } offers[] = {{"empty", {-1, -1, -1, -1}}, {"255.255.255.0", {255, 255, 255, 0}}, {"127.0.0.1", {127, 0, 0, 1}}};
    const char* typed[] = {"127.0.0.2", "192.168.1.20", "10.1.2.255", "1.2.3.4", "192.168.100.127"};
    for (const auto& offer : offers) {
        for (const char* address : typed) {
            QDialog dialog;
            auto* edit = new IpAddressEdit(&dialog);
            new QVBoxLayout(&dialog);
            dialog.layout()->addWidget(edit);
            if (offer.octets[0] >= 0)
                edit->setOctets(offer.octets);
            dialog.show();
            ASSERT_TRUE(testing::waitForKeyboard(dialog));
            ASSERT_EQ(QApplication::focusWidget(), edit->field(0)) << offer.offered;
            ASSERT_TRUE(testing::typeAtKeyboard(address));
            EXPECT_EQ(Dotted(*edit), address) << address << " typed over " << offer.offered;
        }
    }
}

} // namespace
} // namespace dcs::ui
