// The value and time formats of the data object and the clock.
#include "graphics/model/display_formats.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <ctime>

namespace dcs::graphics {

namespace {

// Reads up to two decimal digits; false for more.
bool ReadNumber(const std::string& t, std::size_t& i, int& out)
{
    const std::size_t start = i;
    out = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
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
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!ReadNumber(t, i, f.precision) || f.precision > kLargestFormatPrecision)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    return f;
}

std::optional<NumberFormat> ParseNumberFormat(const std::string& stored)
{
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

std::string CheckedNumberFormat(const std::string& stored)
{
    return ParseNumberFormat(stored) ? stored : std::string(kDefaultNumberFormat);
}

std::string FormatValue(const std::string& stored, double value)
{
    const NumberFormat f = ParseNumberFormat(stored).value_or(*ParseNumberFormat(kDefaultNumberFormat));
    char buffer[512];
    // The one pattern every value goes through: digits of the magnitude with the precision.
    const int n = f.alternate ? std::snprintf(buffer, sizeof buffer, "%#.*f", f.precision, value < 0 ? -value : value)
                              : std::snprintf(buffer, sizeof buffer, "%.*f", f.precision, value < 0 ? -value : value);
    std::string digits(buffer, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof buffer) - 1)));
    std::string sign;
    if (std::signbit(value) && digits != "nan")
        sign = "-";
    else if (f.plusSign)
        sign = "+";
    else if (f.spaceSign)
        sign = " ";
    const std::size_t length = sign.size() + digits.size();
    const std::size_t width = static_cast<std::size_t>(f.width);
    if (length >= width)
        return sign + digits;
    const std::string pad(width - length, ' ');
    if (f.leftAlign)
        return sign + digits + pad;
    if (f.zeroPad && std::isfinite(value))
        return sign + std::string(width - length, '0') + digits;
    return pad + sign + digits;
}

std::optional<std::string> TimeFormatOf(int index)
{
    if (index < 0 || index >= kTimeFormatCount)
        return std::nullopt;
    return std::string(kTimeFormats[static_cast<std::size_t>(index)]);
}

std::string FormatTime(std::int64_t seconds, const std::string& format)
{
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

} // namespace dcs::graphics
