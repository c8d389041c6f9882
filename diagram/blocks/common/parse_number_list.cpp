#include "diagram/blocks/common/parse_number_list.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace dcs::diagram {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool mayStartNumber(char c) { return isDigit(c) || c == '-' || c == '.'; }

// Length of the decimal number that starts at `s`, or 0 when none starts there.
std::size_t numberLength(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-')
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    // Exponent: only when at least one digit follows the letter and its sign.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

// Converts a well-formed decimal number independently of the process locale (a window program's
// locale may use a decimal comma). Out-of-range values become +-HUGE_VAL or a denormal/zero.
double toDouble(std::string_view number)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    std::string copy(number);
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

} // namespace

void ParseNumberList(std::string_view text, std::span<double> values, int& count)
{
    count = 0;
    std::size_t pos = 0;
    while (pos < text.size() && static_cast<std::size_t>(count) < values.size()) {
        if (!mayStartNumber(text[pos])) {
            ++pos;
            continue;
        }
        std::size_t len = numberLength(text.substr(pos));
        if (len == 0) {
            ++pos; // a '-' or '.' that begins no number
            continue;
        }
        values[static_cast<std::size_t>(count++)] = toDouble(text.substr(pos, len));
        pos += len;
    }
}

std::string NumberListText(std::span<const double> values)
{
    std::string text;
    for (double v : values) {
        char buf[400]; // the widest fixed form of a double has 309 digits before the point
        const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
        text.append(buf, res.ptr);
        text += ',';
    }
    return text;
}

} // namespace dcs::diagram
