// The offered text selected as a dialog opens (the rule every window program installs; the tests'
// main installs it too): what is typed at once replaces what the dialog offers, and only then.
#include "platform/ui/dialog_opening.h"
#include "platform/ui/ip_address_edit.h"
#include "platform/ui/testing/keyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace dcs::ui {
namespace {

// A dialog whose first control is `first`, followed by a plain edit.
struct Dialog {
    QDialog dialog;
    QLineEdit* after = nullptr;
    explicit Dialog(const std::function<QWidget*(QWidget*)>& first)
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(first(&dialog));
        after = new QLineEdit("34", &dialog);
        layout->addWidget(after);
    }
    bool Open()
    {
        dialog.show();
        return testing::waitForKeyboard(dialog);
    }
};

TEST(DialogOpening, WhatIsTypedAtOnceReplacesTheOfferedText)
{
    installDialogOpeningSelection(); // a second installation changes nothing
    const struct {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
        std::function<QString(QWidget*)> text;
        const char* typed; // what "7" typed at opening leaves
    } rows[] = {
        {"an edit", [](QWidget* p) { return new QLineEdit("12", p); },
         [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }, "7"},
        {"a read-only edit",
         [](QWidget* p) {
             auto* e = new QLineEdit("12", p);
             e->setReadOnly(true);
             return e;
         },
         [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }, "12"},
        {"an edit whose dialog selects a part itself",
         [](QWidget* p) {
             auto* e = new QLineEdit("12", p);
             e->setFocus();
             e->setSelection(1, 1);
             return e;
         },
         [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }, "17"},
        {"a spin box",
         [](QWidget* p) {
             auto* s = new QSpinBox(p);
             s->setValue(12);
             return s;
         },
         [](QWidget* w) { return static_cast<QSpinBox*>(w)->text(); }, "7"},
        {"an editable combo box",
         [](QWidget* p) {
             auto* c = new QComboBox(p);
             c->setEditable(true);
             c->addItems({"12", "34"});
             return c;
         },
         [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }, "7"},
        {"an address control",
         [](QWidget* p) {
             auto* a = new IpAddressEdit(p);
             a->setOctets({255, 255, 255, 0});
             return a;
         },
         [](QWidget* w) {
             const auto o = static_cast<IpAddressEdit*>(w)->octets();
             return QString("%1.%2.%3.%4").arg(o[0]).arg(o[1]).arg(o[2]).arg(o[3]);
         },
         "7.255.255.0"},
    };
    for (const auto& row : rows) {
        QWidget* first = nullptr;
        Dialog d([&](QWidget* p) { return first = row.make(p); });
        ASSERT_TRUE(d.Open()) << row.name;
        ASSERT_TRUE(testing::typeAtKeyboard("7")) << row.name;
        EXPECT_EQ(row.text(first).toStdString(), row.typed) << row.name;
        EXPECT_EQ(d.after->text(), "34") << row.name;
    }
}

TEST(DialogOpening, OnlyTheOpeningSelects)
{
    QLineEdit* first = nullptr;
    Dialog d([&](QWidget* p) { return first = new QLineEdit("12", p); });
    ASSERT_TRUE(d.Open());
    ASSERT_TRUE(testing::typeAtKeyboard("5"));
    EXPECT_EQ(first->text(), "5");

    // A click into an edit puts the caret where it clicks; the dialog active again after another
    // window changes nothing either.
    QTest::mouseClick(d.after, Qt::LeftButton, {}, QPoint(d.after->width() - 2, d.after->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), d.after);
    ASSERT_TRUE(testing::typeAtKeyboard("6"));
    EXPECT_EQ(d.after->text(), "346");
    QDialog other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.hide();
    d.dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
    ASSERT_TRUE(testing::typeAtKeyboard("7"));
    EXPECT_EQ(d.after->text(), "3467");

    // Closed, another window active, then opened again: the dialog selects again, in the edit that
    // has the keyboard.
    d.dialog.hide();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_TRUE(d.Open());
    ASSERT_TRUE(testing::typeAtKeyboard("8"));
    EXPECT_EQ(d.after->text(), "8");
    EXPECT_EQ(first->text(), "5");
}

} // namespace
} // namespace dcs::ui
