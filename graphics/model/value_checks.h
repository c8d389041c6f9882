// Numbers typed into the property dialogs: reading them and the messages that refuse them. A
// dialog reads every edit through these on OK (some also while the text changes), shows the
// message of the first refused edit and stays open.
#pragma once

#include <optional>
#include <string>

namespace dcs::graphics {

// A value read from an edit, or the message that refuses the text.
template <class T>
struct Checked {
    std::optional<T> value;
    std::string message; // empty when the value was read
};

// A whole number (blanks around it allowed).
Checked<int> CheckInteger(const std::string& text);
// A whole number from min to max.
Checked<int> CheckIntegerInRange(const std::string& text, int min, int max);
// A finite decimal number ("1.5", "-2", "3e2"; always with a point, whatever the locale).
Checked<double> CheckNumber(const std::string& text);
// A whole number that is not negative (sizes, positions, block numbers).
Checked<int> CheckUnsigned(const std::string& text);
// A decimal number from min to max.
Checked<double> CheckNumberInRange(const std::string& text, double min, double max);

// A number as an edit shows it: the shortest text that reads back to the same value.
std::string NumberText(double value);

} // namespace dcs::graphics
