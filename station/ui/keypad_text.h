// The editing rules of the numeric keypads as plain functions on the entered text: digits, the
// decimal point, the minus sign, a key pressed on a selection and the step keys.
#pragma once

#include <string>

namespace dcs::station::ui {

// The texts after a key; `refused` when the keypad says "请输入数字".
struct KeypadEdit {
    std::string text;
    bool refused = false;
};

// A digit key: the digit appended.
KeypadEdit KeypadDigit(const std::string& text, char digit);
// ".": appended when the text has none yet; refused (text unchanged) otherwise.
KeypadEdit KeypadPoint(const std::string& text);
// "-": accepted only as the first character; anywhere else refused and the text emptied.
KeypadEdit KeypadMinus(const std::string& text);
// The edit's text around the place where a key goes: in place of the selected characters, or after
// the whole text when none are selected.
struct KeypadPlace {
    std::string before;
    std::string selected;
    std::string after;
};

// A key ("0" to "9", "." or "-") pressed on the edit's text: it replaces the selection, as typing
// does, and goes to the end when nothing is selected; the rules above hold for the text that is
// left. A refused "." keeps the text as it was; a refused "-" empties it.
KeypadEdit KeypadKey(const KeypadPlace& at, char key);
// A step key (+1, -1, +10, -10): the step added to the number the text holds (an optional "-",
// digits, "." and digits, blanks around; nothing gives 0), keeping as many decimals as the text
// has: "12.5" + 1 -> "13.5", "-0.5" + 1 -> "0.5", "" + 1 -> "1". A text that holds anything else
// ("1O0" typed with the letter O, "5abc") or more digits than a double holds is refused and kept.
KeypadEdit KeypadStep(const std::string& text, int step);

} // namespace dcs::station::ui
