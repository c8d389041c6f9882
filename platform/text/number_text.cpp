// Reading numbers from outside text.
#include "platform/text/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace dcs {

namespace {

// Reads signed integers and decimals from the front of a text and words the refusals for text that
// does not qualify. Both readers take the same path: skip blanks, take one sign, convert the
// digits, then look at what follows before judging the range, so a number that runs on is reported
// as such even when it is also too large. The whole-text parsers call a reader without extra end
// characters and then accept only blanks in the rest. No state is kept between calls, and the rest
// is a view into the caller's text.
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view skipBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

bool endsNumber(std::string_view rest, std::string_view ends)
{
    return rest.empty() || isBlank(rest.front()) || ends.find(rest.front()) != std::string_view::npos;
}

// The sign in front of a number: true for "-"; the text after it.
bool takeSign(std::string_view& text)
{
    if (text.empty() || (text.front() != '+' && text.front() != '-'))
        return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

} // namespace

NumberRead<long long> ReadLeadingInteger(std::string_view text, long long min, long long max, std::string_view ends)
{
    NumberRead<long long> r;
    text = skipBlanks(text);
    const bool negative = takeSign(text);
    // Digits beyond what a long long holds leave every range; they are still read to their end.
    constexpr unsigned long long kMost = std::numeric_limits<unsigned long long>::max();
    unsigned long long magnitude = 0;
    bool beyond = false;
    std::size_t digits = 0;
    for (; digits < text.size() && isDigit(text[digits]); ++digits) {
        const auto digit = static_cast<unsigned long long>(text[digits] - '0');
        // The limit is rearranged so that the test itself cannot wrap. With 1844674407370955161
        // read so far, a next digit 5 still fits, while 6 lowers the quotient to
        // 1844674407370955160 and sets the flag, which stays set for the remaining digits.
        if (magnitude > (kMost - digit) / 10)
            beyond = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    if (digits == 0) {
        r.fault = NumberFault::NoNumber;
        return r;
    }
    // Set before the checks below, so a result that runs on or is out of range still carries its
    // rest.
    r.rest = text.substr(digits);
    if (!endsNumber(r.rest, ends)) {
        r.fault = NumberFault::RunsOn;
        return r;
    }
    constexpr auto kLargest = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    // The negative side reaches one further: 9223372036854775808 passes only with a minus.
    beyond = beyond || magnitude > kLargest + (negative ? 1 : 0);
    long long value = 0;
    // Subtracting in unsigned arithmetic reaches the lowest long long, whose magnitude has no
    // positive counterpart to negate.
    if (!beyond)
        value = negative ? static_cast<long long>(0ULL - magnitude) : static_cast<long long>(magnitude);
    if (beyond || value < min || value > max) {
        r.fault = NumberFault::OutOfRange;
        return r;
    }
    r.value = value;
    return r;
}

NumberRead<double> ReadLeadingDecimal(std::string_view text, std::string_view ends)
{
    NumberRead<double> r;
    text = skipBlanks(text);
    // Taken by hand because std::from_chars accepts no leading plus.
    const bool negative = takeSign(text);
    // A second sign is no number (the conversion below would take one).
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        r.fault = NumberFault::NoNumber;
        return r;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::invalid_argument) {
        r.fault = NumberFault::NoNumber;
        return r;
    }
    // On a range error std::from_chars still points past the whole number, so the rest is right
    // for "1e999" too.
    r.rest = text.substr(static_cast<std::size_t>(end - text.data()));
    if (!endsNumber(r.rest, ends))
        r.fault = NumberFault::RunsOn;
    else if (ec == std::errc::result_out_of_range)
        r.fault = NumberFault::OutOfRange;
    else if (!std::isfinite(value))
        r.fault = NumberFault::NotFinite;
    else
        r.value = negative ? -value : value;
    return r;
}

std::optional<long long> ParseWholeInteger(std::string_view text, long long min, long long max)
{
    const NumberRead<long long> r = ReadLeadingInteger(text, min, max);
    if (!r.ok() || !skipBlanks(r.rest).empty())
        return std::nullopt;
    return r.value;
}

std::optional<double> ParseWholeDecimal(std::string_view text)
{
    const NumberRead<double> r = ReadLeadingDecimal(text);
    // Text such as "42 x" is a good leading number, ended by the blank; only this check on the
    // rest refuses it.
    if (!r.ok() || !skipBlanks(r.rest).empty())
        return std::nullopt;
    return r.value;
}

std::string QuotedValue(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up, as in multi-byte characters, from counting as
        // negative and being escaped.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string IntegerRefusal(std::string_view value, NumberFault fault, long long min, long long max)
{
    std::string text = QuotedValue(value) + " is not a whole number";
    if (fault == NumberFault::OutOfRange)
        text += " in " + std::to_string(min) + ".." + std::to_string(max);
    return text;
}

std::string WholeIntegerRefusal(std::string_view text, long long min, long long max)
{
    // Must get the limits of the refused parse, or the fault found here may differ.
    const NumberRead<long long> r = ReadLeadingInteger(text, min, max);
    // A number followed by more than blanks runs on.
    return IntegerRefusal(text, r.ok() ? NumberFault::RunsOn : r.fault, min, max);
}

std::string DecimalRefusal(std::string_view value) { return QuotedValue(value) + " is not a finite decimal number"; }

} // namespace dcs
