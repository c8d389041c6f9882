// The value and time formats of the data object and the clock.
#include "graphics/model/display_formats.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <utility>
#include <cstdio>
#include <ctime>

namespace dcs::graphics {

namespace {

// Reads up to two decimal digits; false for more.
bool ReadNumber(const std::string& t, std::size_t& i, int& out)
{
    // No digits at all is a success with 0, and i then stays put. Otherwise i ends on the first
    // character after the number, where the caller goes on.
    const std::size_t start = i;
    out = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        // Refusing the third digit before it is added keeps the result at 99 or less, so long
        // digit runs cannot overflow.
        if (i - start == 2)
            return false;
        out = out * 10 + (t[i] - '0');
        ++i;
    }
    return true;
}

} // namespace

std::optional<NumberFormat> ParseFormatText(const std::string& t)
{
    NumberFormat f;
    std::size_t i = 0;
    // Flags may come in any order and repeat. A leading zero counts as a flag, not as part of the
    // width: "-08.3" gives left align, zero pad, width 8 and precision 3.
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '-')
            f.leftAlign = true;
        else if (c == '+')
            f.plusSign = true;
        else if (c == ' ')
            f.spaceSign = true;
        else if (c == '#')
            f.alternate = true;
        else if (c == '0')
            f.zeroPad = true;
        else
            break;
    }
    if (!ReadNumber(t, i, f.width) || f.width > kLargestFormatWidth)
        return std::nullopt;
    // Without a point the precision stays at its preset 6; a point with no digits, as in "5.",
    // sets it to 0.
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!ReadNumber(t, i, f.precision) || f.precision > kLargestFormatPrecision)
            return std::nullopt;
    }
    // Anything left over refuses the text, so "5.4f" fails on its "f". An empty text passes with
    // width 0 and precision 6.
    if (i != t.size())
        return std::nullopt;
    return f;
}

std::optional<NumberFormat> ParseNumberFormat(const std::string& stored)
{
    // The size test must come first: front() and back() need a non-empty string, and size() - 2
    // below would wrap on a shorter one.
    if (stored.size() < 2 || stored.front() != '%' || stored.back() != 'f')
        return std::nullopt;
    return ParseFormatText(stored.substr(1, stored.size() - 2));
}

std::optional<std::string> NumberFormatFromText(const std::string& text)
{
    if (!ParseFormatText(text))
        return std::nullopt;
    return "%" + text + "f";
}

std::string FormatTextOf(const std::string& stored)
{
    std::string out;
    std::copy_if(stored.begin(), stored.end(), std::back_inserter(out), [](char c) { return c != '%' && c != 'f'; });
    return out;
}

std::optional<ValueFormat> ParseValueFormat(const std::string& stored)
{
    ValueFormat out;
    bool seen = false;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // Literal characters collect in front of the conversion until it has been seen, and behind
        // it from then on.
        std::string& text = seen ? out.after : out.before;
        if (stored[i] != '%') {
            text += stored[i];
            continue;
        }
        if (i + 1 < stored.size() && stored[i + 1] == '%') {
            text += '%';
            ++i;
            continue;
        }
        if (seen)
            return std::nullopt;
        // Skips to the first character that cannot belong to flags, width or precision. In
        // "%5.4fMPa" that is the "f" at 4, so "5.4" is parsed and "MPa" becomes the text after it.
        // A length modifier as in "%lf" stops the search at "l" and is refused.
        const std::size_t end = stored.find_first_not_of("-+ #0123456789.", i + 1);
        if (end == std::string::npos || (stored[end] != 'f' && stored[end] != 'e' && stored[end] != 'g'))
            return std::nullopt;
        const auto number = ParseFormatText(stored.substr(i + 1, end - i - 1));
        if (!number)
            return std::nullopt;
        out.number = *number;
        out.conversion = stored[end];
        seen = true;
        // The loop's own increment then steps past the conversion letter.
        i = end;
    }
    if (!seen)
        return std::nullopt;
    return out;
}

std::string CheckedNumberFormat(const std::string& stored)
{
    return ParseValueFormat(stored) ? stored : std::string(kDefaultNumberFormat);
}

std::string FormatValue(const std::string& stored, double value)
{
    // value_or evaluates its argument on every call, so kDefaultNumberFormat must itself parse, or
    // the dereference is undefined.
    const ValueFormat f = ParseValueFormat(stored).value_or(*ParseValueFormat(kDefaultNumberFormat));
    // The one conversion, rebuilt from the checked parts: the stored text never reaches printf.
    std::string pattern = "%";
    const NumberFormat& n = f.number;
    for (auto [on, flag] : {std::pair{n.leftAlign, '-'}, {n.plusSign, '+'}, {n.spaceSign, ' '}, {n.alternate, '#'},
                            {n.zeroPad, '0'}})
        if (on)
            pattern += flag;
    // A width of 0 is left out because printf would read the digit as the zero-pad flag.
    if (n.width > 0)
        pattern += std::to_string(n.width);
    pattern += "." + std::to_string(n.precision) + f.conversion;
    // Large enough for the longest result: the biggest double in "f" form has 309 digits before
    // the point, plus a sign, the point and at most 15 decimals.
    char buffer[512];
    const int written = std::snprintf(buffer, sizeof buffer, pattern.c_str(), value);
    // snprintf returns a negative number on error and the untruncated length otherwise; the clamp
    // keeps the count within what the buffer holds.
    const std::string digits(buffer, static_cast<std::size_t>(std::clamp(written, 0, static_cast<int>(sizeof buffer) - 1)));
    return f.before + digits + f.after;
}

std::optional<std::string> TimeFormatOf(int index)
{
    if (index < 0 || index >= kTimeFormatCount)
        return std::nullopt;
    return std::string(kTimeFormats[static_cast<std::size_t>(index)]);
}

std::string FormatTime(std::int64_t seconds, const std::string& format)
{
    // Compares text, not pointers, so only an exact table entry is used as a pattern.
    const bool known = std::find_if(kTimeFormats.begin(), kTimeFormats.end(),
                                    [&](const char* f) { return format == f; }) != kTimeFormats.end();
    const std::string pattern = known ? format : kTimeFormats[kDefaultTimeFormatIndex];
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return {};
    char buffer[64];
    const std::size_t n = std::strftime(buffer, sizeof buffer, pattern.c_str(), &tm);
    return std::string(buffer, n);
}

bool IsKnownTimePattern(const std::string& pattern)
{
    static constexpr std::string_view kConversions = "aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%";
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%')
            continue;
        // The increment consumes the character after the percent sign, so the second half of "%%"
        // does not start a conversion. A lone "%" at the end fails, as does "%Ey", since "E" is
        // not in the list.
        if (++i == pattern.size() || kConversions.find(pattern[i]) == std::string_view::npos)
            return false;
    }
    return true;
}

std::string CheckedTimePattern(const std::string& pattern)
{
    return IsKnownTimePattern(pattern) ? pattern : std::string(kDefaultClockPattern);
}

// Does not check the pattern itself; it belongs after CheckedTimePattern, because strftime is
// undefined for unknown conversions.
std::string FormatTimePattern(std::int64_t seconds, const std::string& pattern)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (pattern.empty() || !localtime_r(&t, &tm))
        return {};
    char buffer[256];
    // strftime returns 0 when the text does not fit and leaves the buffer unspecified; building
    // the string from n yields an empty text then.
    const std::size_t n = std::strftime(buffer, sizeof buffer, pattern.c_str(), &tm);
    return std::string(buffer, n);
}

} // namespace dcs::graphics
