// The editing rules of the numeric keypads as plain functions on the entered text: digits, the
// decimal point, the minus sign and the step keys.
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
// A step key (+1, -1, +10, -10): the step added to the number the text starts with (an optional
// "-", digits, "." and digits; nothing gives 0), keeping as many decimals as the text has:
// "12.5" + 1 -> "13.5", "-0.5" + 1 -> "0.5", "" + 1 -> "1".
std::string KeypadStep(const std::string& text, int step);

} // namespace dcs::station::ui
