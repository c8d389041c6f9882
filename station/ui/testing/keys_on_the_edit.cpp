// The keypads' keys on what the edit shows, case by case.
#include "station/ui/testing/keys_on_the_edit.h"

#include "station/ui/testing/modal_script.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dcs::station::ui::test {

std::span<const KeyOnTheEdit> KeysOnTheEdit()
{
    static const KeyOnTheEdit cases[] = {
        // The offered text selected: the key replaces it.
        {"37.5", "", -1, 0, '5', "5"},
        {"37.5", "", -1, 0, '.', "."},
        {"37.5", "", -1, 0, '-', "-"},
        // Typed text is kept and the key follows it.
        {"50", "42", -1, 0, '.', "42."},
        {"", "42", -1, 0, '.', "42."},
        {"50", "4", -1, 0, '2', "42"},
        {"50", "42", -1, 0, '-', "", true},
        {"50", "4.2", -1, 0, '.', "4.2", true},
        // A selection within the text is replaced in place; the rules hold for the rest of it.
        {"12.5", "", 0, 1, '9', "92.5"},
        {"12.5", "", 0, 2, '-', "-.5"},
        {"12.5", "", 3, 1, '.', "12.5", true},
        {"12.5", "", 2, 2, '.', "12."},
    };
    return cases;
}

KeyPressed PressOnTheEdit(KeypadDialog& keypad, const KeyOnTheEdit& c, int keyId)
{
    KeyPressed pressed;
    ModalScript script;
    script.Then([&](QWidget&) {
        QLineEdit* edit = keypad.Edit();
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        if (c.selectFrom >= 0)
            edit->setSelection(c.selectFrom, c.selectLength);
        static_cast<QPushButton*>(keypad.Control(keyId))->click();
        pressed.shown = edit->text().toStdString();
        keypad.reject();
    });
    script.Ok(); // the message of a refusal, if one comes
    RunKeypad(keypad, c.offered, false);
    pressed.messages = script.messages;
    return pressed;
}

} // namespace dcs::station::ui::test
