// The keypads' editing rules.
#include "station/ui/keypad_text.h"

#include "platform/text/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

namespace dcs::station::ui {

namespace {
// Beyond this a double carries no digits.
constexpr std::size_t kMaxDecimals = 15;
} // namespace

KeypadEdit KeypadDigit(const std::string& text, char digit)
{
    return {text + digit, false};
}

KeypadEdit KeypadPoint(const std::string& text)
{
    if (text.find('.') != std::string::npos)
        return {text, true};
    return {text + '.', false};
}

KeypadEdit KeypadMinus(const std::string& text)
{
    std::string result = text + '-';
    if (result.find('-') != 0)
        return {std::string(), true};
    return {result, false};
}

KeypadEdit KeypadKey(const KeypadPlace& at, char key)
{
    if (key == '.') {
        const KeypadEdit e = KeypadPoint(at.before);
        if (e.refused || at.after.find('.') != std::string::npos)
            return {at.before + at.selected + at.after, true};
        return {e.text + at.after, false};
    }
    // A "-" in the text after the selection comes after the one inserted: only `before` decides.
    KeypadEdit e = key == '-' ? KeypadMinus(at.before) : KeypadDigit(at.before, key);
    if (!e.refused)
        e.text += at.after;
    return e;
}

KeypadEdit KeypadStep(const std::string& text, int step)
{
    // The number: an optional "-", integer digits, a point and fraction digits, blanks around.
    const std::size_t first = text.find_first_not_of(' ');
    const std::string_view number =
        first == std::string::npos ? std::string_view()
                                   : std::string_view(text).substr(first, text.find_last_not_of(' ') - first + 1);
    std::size_t i = 0;
    const bool negative = !number.empty() && number[0] == '-';
    if (negative)
        ++i;
    std::string digits;
    while (i < number.size() && number[i] >= '0' && number[i] <= '9')
        digits += number[i++];
    int decimals = 0;
    bool point = false;
    std::string fraction;
    if (i < number.size() && number[i] == '.') {
        point = true;
        ++i;
        while (i < number.size() && number[i] >= '0' && number[i] <= '9')
            fraction += number[i++];
        decimals = static_cast<int>(std::min<std::size_t>(fraction.size(), kMaxDecimals));
    }
    // Anything else ("1O0" typed with the letter O, "5abc"), or more digits than a double holds:
    // no number.
    std::optional<double> read;
    if (i == number.size())
        read = ParseWholeDecimal((digits.empty() ? "0" : digits) + "." + (fraction.empty() ? "0" : fraction));
    if (!read)
        return {text, true};
    double value = negative ? -*read : *read;
    value += step;
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string result = buf;
    // No "-0" or "-0.0" for a value that rounds to zero.
    if (result[0] == '-' && result.find_first_not_of("-0.") == std::string::npos)
        result.erase(0, 1);
    if (point && decimals == 0)
        result += '.';
    return {result, false};
}

} // namespace dcs::station::ui
