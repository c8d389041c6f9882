// The class library's field checks.
#include "diagram/ui/core/field_checks.h"

#include "platform/text/text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace dcs::diagram {

namespace {

// Checks the text of dialog fields and gives either the value or the message to show. The number
// readers strip blanks, parse with std::from_chars, which ignores the locale, and insist that the
// entire text is used up; integer bounds are tested after that. The length check measures the text
// in GBK instead.
std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::string RangeText(int min, int max)
{
    char text[96];
    std::snprintf(text, sizeof text, kMsgFieldIntegerRange, min, max);
    return text;
}

// The whole number of the text; nothing when it is not one or does not fit.
std::optional<long long> WholeNumber(std::string_view s)
{
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    // Wider than int, so that 3000000000 still parses and gets the range message instead of the
    // one for text that is no whole number.
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Parsing stops at the first foreign character, so "12a" leaves end short of the text and is
    // refused.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

} // namespace

std::variant<int, std::string> ReadIntField(std::string_view text, int min, int max)
{
    const auto v = WholeNumber(Trimmed(text));
    if (!v)
        return std::string(kMsgFieldInteger);
    if (*v < min || *v > max)
        return RangeText(min, max);
    // The bounds are ints, so a value that passed them fits.
    return static_cast<int>(*v);
}

std::variant<int, std::string> ReadUnsignedField(std::string_view text, int min, int max)
{
    const std::string_view s = Trimmed(text);
    // Tested before parsing, so that "-5" gets the unsigned message rather than the range message,
    // and "-0" is refused too.
    if (!s.empty() && s.front() == '-')
        return std::string(kMsgFieldUnsigned);
    const auto v = WholeNumber(s);
    if (!v)
        return std::string(kMsgFieldUnsigned);
    if (*v < min || *v > max)
        return RangeText(min, max);
    return static_cast<int>(*v);
}

std::variant<double, std::string> ReadNumberField(std::string_view text)
{
    std::string_view s = Trimmed(text);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // std::from_chars also reads "inf" and "nan", hence the test for a finite value.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
        return std::string(kMsgFieldNumber);
    return v;
}

std::optional<std::string> CheckTextLength(std::string_view utf8, int maxBytes)
{
    // A Chinese character takes two bytes in GBK but usually three in UTF-8, so four of them just
    // fit a limit of 8.
    if (static_cast<int>(utf8ToGbk(utf8).size()) <= maxBytes)
        return std::nullopt;
    char text[96];
    std::snprintf(text, sizeof text, kMsgFieldMaxChars, maxBytes);
    return std::string(text);
}

} // namespace dcs::diagram
