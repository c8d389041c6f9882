// Numbers read from text that comes from outside the program: settings and list files, layout
// and configuration files, typed fields.
//
// A number is an optional sign ("+" or "-") and decimal digits; a decimal number may also have a
// point and an exponent ("-0.5", ".5", "2.", "1e3"). Blanks (space, tab) before it are skipped.
// What ends it is said by the reader: the end of the text or a blank always, and the characters of
// `ends` (a field separator, a comment mark) where the format has them. Digits that run straight
// into anything else ("1O0" with the letter O, "10O", "7a", "0x10") are no number, nor is a value
// beyond the range it must fit, nor a decimal that is not finite ("nan", "inf", "1e999"). The
// reading does not depend on the process locale.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace dcs {

enum class NumberFault {
    None,
    NoNumber,   // no digits where the number should start
    RunsOn,     // the digits run on into other characters
    OutOfRange, // a number, but beyond the range it must fit
    NotFinite,  // "nan", "inf" and the like
};

template <class T>
struct NumberRead {
    T value{};
    NumberFault fault = NumberFault::None;
    // The text after the number (after its digits), when one was found.
    std::string_view rest;
    bool ok() const { return fault == NumberFault::None; }
};

// The integer at the start of `text`, which must lie in min..max.
NumberRead<long long> ReadLeadingInteger(std::string_view text, long long min, long long max,
                                         std::string_view ends = {});
// The finite decimal number at the start of `text`.
NumberRead<double> ReadLeadingDecimal(std::string_view text, std::string_view ends = {});

// A text that holds one integer in min..max and nothing else but blanks around it.
std::optional<long long> ParseWholeInteger(std::string_view text, long long min, long long max);
template <std::integral T>
    requires(std::is_signed_v<T> || sizeof(T) < sizeof(long long))
std::optional<T> ParseWholeInteger(std::string_view text)
{
    const auto v = ParseWholeInteger(text, std::numeric_limits<T>::min(), static_cast<long long>(std::numeric_limits<T>::max()));
    return v ? std::optional<T>(static_cast<T>(*v)) : std::nullopt;
}
// A text that holds one finite decimal number and nothing else but blanks around it.
std::optional<double> ParseWholeDecimal(std::string_view text);

// The value as a refusal names it: quoted, each control character as "\xNN".
std::string QuotedValue(std::string_view text);
// The words of a refusal: "\"66OO\" is not a whole number", with " in min..max" when the number
// lies beyond the range; "\"nan\" is not a finite decimal number".
std::string IntegerRefusal(std::string_view value, NumberFault fault, long long min, long long max);
// The same for a text that ParseWholeInteger(text, min, max) refused, its fault worked out.
std::string WholeIntegerRefusal(std::string_view text, long long min, long long max);
std::string DecimalRefusal(std::string_view value);

} // namespace dcs
