// The keypads' keys clicked on what the edit shows, case by case.
#include "station/ui/testing/keys_on_the_edit.h"

#include "platform/ui/testing/keyboard.h"
#include "station/ui/testing/modal_script.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace dcs::station::ui::test {

std::span<const KeyOnTheEdit> KeysOnTheEdit()
{
    // Static, because the returned span points into it. In the selection rows the selected
    // characters go first and the rule then looks at the rest: in "12.5", 3 and 1 select "5",
    // which leaves "12." with its point, so another '.' is refused and the text stays; 2 and 2
    // select ".5", which leaves "12", so '.' gives "12.". A refused '-' after typed digits empties
    // the text, while a refused '.' keeps it.
    static const KeyOnTheEdit cases[] = {
        // The offered text selected: the key replaces it.
        {"37.5", "", -1, 0, '5', "5"},
        {"37.5", "", -1, 0, '.', "."},
        {"37.5", "", -1, 0, '-', "-"},
        {"50", "", -1, 0, '5', "5"},
        // Typed text is kept and the key follows it.
        {"50", "42", -1, 0, '.', "42."},
        {"", "42", -1, 0, '.', "42."},
        {"50", "4", -1, 0, '2', "42"},
        {"50", "42", -1, 0, '-', "", true},
        {"50", "4.2", -1, 0, '.', "4.2", true},
        // A selection within the text is replaced in place; the rules hold for the rest of it.
        {"12.5", "", 0, 1, '9', "92.5"},
        {"37.5", "", 3, 1, '9', "37.9"},
        {"12.5", "", 0, 2, '-', "-.5"},
        {"12.5", "", 3, 1, '.', "12.5", true},
        {"12.5", "", 2, 2, '.', "12."},
    };
    return cases;
}

bool WaitForThePad(QDialog& pad)
{
    if (dcs::ui::testing::waitForKeyboard(pad))
        return true;
    ADD_FAILURE() << pad.windowTitle().toStdString() << " is not active with the keyboard";
    return false;
}

void ClickKey(QDialog& pad, int id)
{
    // A control's object name is its identifier in decimal, so the lookup goes by number and not
    // by the text on the key.
    auto* key = pad.findChild<QPushButton*>(QString::number(id));
    // A failed ASSERT leaves only this function; the caller goes on with its next step.
    ASSERT_NE(key, nullptr) << "no key " << id;
    ASSERT_TRUE(key->isVisible()) << "key " << id << " is hidden";
    // The key's rectangle is moved into the pad's coordinates and must fit whole, since a key
    // below the pad's lower edge can still count as visible.
    ASSERT_TRUE(pad.rect().contains(QRect(key->mapTo(&pad, QPoint()), key->size())))
        << "key " << id << " is outside the window";
    QTest::mouseClick(key, Qt::LeftButton);
}

std::vector<int> TabRound(QDialog& pad)
{
    std::vector<int> stops;
    QWidget* start = QApplication::focusWidget();
    if (!start || start->window() != &pad) {
        ADD_FAILURE() << pad.windowTitle().toStdString() << " does not have the keyboard";
        return stops;
    }
    // The limit turns a Tab chain that bypasses the start into a failure instead of an endless
    // loop.
    for (int press = 0; press < 40; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* at = QApplication::focusWidget();
        if (!at || at->window() != &pad) {
            ADD_FAILURE() << "Tab took the keyboard out of " << pad.windowTitle().toStdString();
            return stops;
        }
        const std::string name = at->objectName().toStdString();
        EXPECT_TRUE(at->isVisible()) << "Tab stopped at the hidden control " << name;
        EXPECT_TRUE(pad.rect().contains(QRect(at->mapTo(&pad, QPoint()), at->size())))
            << "Tab stopped at " << name << " outside the window";
        stops.push_back(at->objectName().toInt());
        // Compared after the stop is recorded, which puts the start at the end of the list; a pad
        // with a single stop gives just that one.
        if (at == start)
            return stops;
    }
    ADD_FAILURE() << "Tab never came back to " << start->objectName().toStdString();
    return stops;
}

bool TabTo(QDialog& pad, int id)
{
    const QString name = QString::number(id);
    for (int press = 0; press < 40; ++press) {
        QWidget* at = QApplication::focusWidget();
        // Leaving the loop here ends in the same failure as running out of presses.
        if (!at || at->window() != &pad)
            break;
        // Looked at before Tab is pressed, so a control that already has the keyboard is found
        // without moving it.
        if (at->objectName() == name)
            return true;
        QTest::keyClick(at, Qt::Key_Tab);
    }
    ADD_FAILURE() << "Tab never reached " << id << " on " << pad.windowTitle().toStdString();
    return false;
}

KeyPressed PressOnTheEdit(KeypadDialog& keypad, const KeyOnTheEdit& c, int keyId, std::vector<int> first)
{
    KeyPressed pressed;
    ModalScript script;
    script.Then([&](QWidget&) {
        if (WaitForThePad(keypad)) {
            for (int id : first)
                ClickKey(keypad, id);
            EXPECT_TRUE(dcs::ui::testing::typeAtKeyboard(QString::fromUtf8(c.typed)));
            QLineEdit* edit = keypad.Edit();
            // Without a selection of its own, the case goes on with what opening and typing left:
            // with nothing typed, the offered text is still selected.
            if (c.selectFrom >= 0)
                edit->setSelection(c.selectFrom, c.selectLength);
            ClickKey(keypad, keyId);
            pressed.shown = edit->text().toStdString();
        }
        // Also reached when the pad did not become active, since otherwise the modal run below
        // would not end.
        keypad.reject();
    });
    script.Ok(); // the message of a refusal, if one comes
    RunKeypad(keypad, c.offered, false);
    pressed.messages = script.messages;
    return pressed;
}

} // namespace dcs::station::ui::test
