// A keypad's key pressed on what its edit shows: the cases every keypad with keys is checked
// against, and the run of one case on a keypad.
#pragma once

#include "station/ui/keypad_base.h"

#include <span>
#include <string>
#include <vector>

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

// Opens `keypad` offering the case's text, types, selects, clicks the button `keyId`, and closes it.
KeyPressed PressOnTheEdit(KeypadDialog& keypad, const KeyOnTheEdit& c, int keyId);

} // namespace dcs::station::ui::test
