// A keypad's keys clicked with the mouse on the shown, active keypad, as an operator clicks them:
// the cases every keypad with keys is checked against, the run of one case on a keypad, and the
// clicks and typing of a test step at an open pad.
#pragma once

#include "station/ui/keypad_base.h"

#include <span>
#include <string>
#include <vector>

class QDialog;

namespace dcs::station::ui::test {

struct KeyOnTheEdit {
    const char* offered;      // the text the keypad opens with, selected
    const char* typed;        // typed on the keyboard as it opens
    int selectFrom = -1;      // then these characters selected, when not -1
    int selectLength = 0;
    char key = '0';           // the key pressed: "0" to "9", "." or "-"
    const char* shown = "";   // what the edit shows then
    bool refused = false;     // "请输入数字" said
};

std::span<const KeyOnTheEdit> KeysOnTheEdit();

// What the edit showed after the key, and the messages said.
struct KeyPressed {
    std::string shown;
    std::vector<std::string> messages;
};

// Opens `keypad` offering the case's text; once it is active with the keyboard, clicks the keys
// `first` with the mouse (the keys shown, say), types, selects, clicks the key `keyId` and closes it.
KeyPressed PressOnTheEdit(KeypadDialog& keypad, const KeyOnTheEdit& c, int keyId, std::vector<int> first = {});

// On the open `pad`: waits until it is active with the keyboard; false (and a test failure) when it
// never is.
bool WaitForThePad(QDialog& pad);
// A real mouse click on the pad's button `id`, which must be shown inside the pad's window.
void ClickKey(QDialog& pad, int id);
// Tab pressed at the widget that has the keyboard on the open, active `pad`, again and again until
// the keyboard comes back to where it started (at most 40 presses): the identifiers of the
// controls it stopped at, the start last. A stop that is hidden or outside the pad's window is a
// test failure.
std::vector<int> TabRound(QDialog& pad);
// Tab pressed at the widget that has the keyboard on the open, active `pad` until the control `id`
// has it (at most 40 presses); false (and a test failure) when it never does.
bool TabTo(QDialog& pad, int id);

} // namespace dcs::station::ui::test
