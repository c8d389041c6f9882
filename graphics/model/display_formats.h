// The formats of the data object's value and of the clock's time. A value format is stored as
// "%" + flags, width and precision + "f" and used by the stations: it is checked wherever it is read
// and the value is always formatted through a fixed pattern, never through the stored text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace dcs::graphics {

// The value format of a new data object and the fall-back of a format that fails the check.
inline constexpr const char* kDefaultNumberFormat = "%5.4f";
// The largest width and precision a format may ask for.
inline constexpr int kLargestFormatWidth = 40;
inline constexpr int kLargestFormatPrecision = 15;

// What lies between "%" and "f": flags out of "-+ #0", a width and a precision.
struct NumberFormat {
    bool leftAlign = false; // '-'
    bool plusSign = false;  // '+'
    bool spaceSign = false; // ' '
    bool alternate = false; // '#'
    bool zeroPad = false;   // '0'
    int width = 0;
    int precision = 6;
};

// The text typed in the data dialog ("5.4") parsed, or nothing when it holds anything but flags,
// width and precision (or asks for more than the largest width or precision).
std::optional<NumberFormat> ParseFormatText(const std::string& text);
// A stored format ("%5.4f") parsed, or nothing when it is not "%" + format text + "f".
std::optional<NumberFormat> ParseNumberFormat(const std::string& stored);
// The stored format for the typed text ("%" + text + "f"), or nothing when the text is refused.
std::optional<std::string> NumberFormatFromText(const std::string& text);
// The text the dialog shows for a stored format: every "%" and "f" removed ("%5.4f" -> "5.4").
std::string FormatTextOf(const std::string& stored);
// A stored format as the stations read it: literal text around exactly one conversion
// "%" + flags, width and precision + one of "f", "e", "g" ("%%" is a literal percent sign).
struct ValueFormat {
    std::string before;
    NumberFormat number;
    char conversion = 'f';
    std::string after;
};
// The stored format parsed, or nothing when it holds no conversion, more than one, or any other.
std::optional<ValueFormat> ParseValueFormat(const std::string& stored);
// The stored format when it passes the check, else "%5.4f".
std::string CheckedNumberFormat(const std::string& stored);
// The value as the checked stored format writes it (1.2365412712097168 with "%5.4f" -> "1.2365",
// 3.14159 with "%5.4fMPa" -> "3.1416MPa"); a format that fails the check writes as "%5.4f".
std::string FormatValue(const std::string& stored, double value);

// The sample value that a new data object shows.
inline constexpr double kDataSampleValue = 1.2365412712097168;

// The clock's formats by index, and the labels of the time format dialog in index order.
inline constexpr int kTimeFormatCount = 7;
inline constexpr std::array<const char*, kTimeFormatCount> kTimeFormats{
    "%Y-%m-%d", "%Y-%m-%d, %a", "%d/%H:%M", "%d/%H:%M:%S", "%H:%M", "%H:%M:%S", "%m-%d, %a"};
inline constexpr std::array<const char*, kTimeFormatCount> kTimeFormatLabels{
    "年-月-日", "年-月-日，星期一", "日:时:分", "日:时:分:秒", "时:分", "时:分:秒", "月-日，星期一"};
inline constexpr int kDefaultTimeFormatIndex = 5;
// The format of an index, or nothing outside 0..6.
std::optional<std::string> TimeFormatOf(int index);
// Seconds since 1970 formatted in local time with one of the seven formats (any other format
// gives the default "%H:%M:%S").
std::string FormatTime(std::int64_t seconds, const std::string& format);
// The clock's format of a new object and the fall-back of a stored pattern that fails the check.
inline constexpr const char* kDefaultClockPattern = "%I:%M:%S";
// Whether every "%" of a stored time pattern starts a conversion of the C library's time
// formatting ("%a" ... "%Z", "%%"), without flags, widths or modifiers.
bool IsKnownTimePattern(const std::string& pattern);
// The stored pattern when it passes that check, else "%I:%M:%S".
std::string CheckedTimePattern(const std::string& pattern);
// Seconds since 1970 in local time written with any stored time pattern, into a bounded buffer: an
// empty text when the time has no local form or the text would not fit.
std::string FormatTimePattern(std::int64_t seconds, const std::string& pattern);

} // namespace dcs::graphics
