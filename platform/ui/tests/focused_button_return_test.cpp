// Return at the dialog button that has the keyboard (the rule every window program installs; the
// tests' main installs it too): the button reached with Tab takes Return as it takes Space, and
// Return in the edit still presses the dialog's default button.
#include "platform/ui/focused_button_return.h"
#include "platform/ui/testing/keyboard.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace dcs::ui {
namespace {

// An edit, a key that is never the automatic default, OK (the default) and Cancel.
struct KeyDialog {
    QDialog dialog;
    QLineEdit* edit = new QLineEdit(&dialog);
    QPushButton* key = new QPushButton("1", &dialog);
    QPushButton* ok = new QPushButton("OK", &dialog);
    QPushButton* cancel = new QPushButton("Cancel", &dialog);
    int keyPresses = 0;
    KeyDialog()
    {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(key), static_cast<QWidget*>(ok),
                           static_cast<QWidget*>(cancel)})
            layout->addWidget(w);
        for (QPushButton* b : {key, ok, cancel})
            b->setAutoDefault(false);
        ok->setDefault(true);
        QObject::connect(key, &QPushButton::clicked, &dialog, [this] { ++keyPresses; });
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    }
};

// The dialog shown with the keyboard in the edit; Tab pressed `tabs` times, then `key`: the
// presses of the key button, whether the dialog is still open and how it ended (-1 while open).
struct Outcome {
    int keyPresses;
    bool open;
    int result;
    bool operator==(const Outcome&) const = default;
};
void PrintTo(const Outcome& o, std::ostream* out)
{
    *out << o.keyPresses << " presses, " << (o.open ? "open" : "closed, result " + std::to_string(o.result));
}
Outcome PressAfterTabs(int tabs, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                       bool keyDisabled = false)
{
    KeyDialog d;
    d.key->setEnabled(!keyDisabled);
    d.dialog.show();
    if (!testing::waitForKeyboard(d.dialog)) {
        ADD_FAILURE() << "the dialog never has the keyboard";
        return {};
    }
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    const bool open = d.dialog.isVisible();
    return {d.keyPresses, open, open ? -1 : d.dialog.result()};
}

TEST(FocusedButtonReturn, TheButtonWithTheKeyboardTakesReturnTheEditStillPressesOk)
{
    installFocusedButtonReturn(); // a second installation changes nothing
    const int open = -1;
    const struct {
        const char* name;
        int tabs; // from the edit
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool keyDisabled;
        Outcome outcome;
    } rows[] = {
        {"Return in the edit", 0, Qt::Key_Return, Qt::NoModifier, false, {0, false, QDialog::Accepted}},
        {"Enter in the edit", 0, Qt::Key_Enter, Qt::KeypadModifier, false, {0, false, QDialog::Accepted}},
        {"Return at the key", 1, Qt::Key_Return, Qt::NoModifier, false, {1, true, open}},
        {"Enter of the number pad at the key", 1, Qt::Key_Enter, Qt::KeypadModifier, false, {1, true, open}},
        {"Space at the key", 1, Qt::Key_Space, Qt::NoModifier, false, {1, true, open}},
        {"Return at Cancel", 3, Qt::Key_Return, Qt::NoModifier, false, {0, false, QDialog::Rejected}},
        {"Return at OK", 2, Qt::Key_Return, Qt::NoModifier, false, {0, false, QDialog::Accepted}},
        // Tab passes the disabled key: the first stop is OK.
        {"Return after Tab past a disabled key", 1, Qt::Key_Return, Qt::NoModifier, true, {0, false, QDialog::Accepted}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(PressAfterTabs(r.tabs, r.key, r.modifiers, r.keyDisabled), r.outcome) << r.name;
}

// Outside a dialog Return at a push button stays Qt's: nothing.
TEST(FocusedButtonReturn, NotOutsideADialog)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    auto* button = new QPushButton("1", &window);
    layout->addWidget(edit);
    layout->addWidget(button);
    int presses = 0;
    QObject::connect(button, &QPushButton::clicked, &window, [&presses] { ++presses; });
    window.show();
    ASSERT_TRUE(testing::waitForKeyboard(window));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(presses, 0);
}

} // namespace
} // namespace dcs::ui
