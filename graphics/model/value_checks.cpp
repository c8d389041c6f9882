// Reading the numbers of the dialogs' edits and the messages that refuse them.
#include "graphics/model/value_checks.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace dcs::graphics {

namespace {

// Turns edit text into a number or a refusal message. Each check sends the text through parse,
// which demands that the whole trimmed text be one number, and adds its own sign, range or
// finiteness test where it has one. A check gives the same message whichever of its tests fails.
// NumberText goes the other way and also writes the limits into the decimal range message.
const char* const kNotAnInteger = "请输入整数。";
const char* const kNotANumber = "请输入数值。";

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

template <class T>
std::optional<T> parse(const std::string& text)
{
    std::string t = trimmed(text);
    // from_chars takes a leading minus but no plus, so one plus is dropped first: "+5" reads as 5.
    if (!t.empty() && t.front() == '+')
        t.erase(0, 1);
    if (t.empty())
        return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Both tests are needed: an out-of-range number sets the error, while "12a" reads 12 without
    // one and is refused only because the end is not reached.
    if (error != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    return value;
}

} // namespace

std::string NumberText(double value)
{
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

Checked<int> CheckInteger(const std::string& text)
{
    if (auto v = parse<int>(text))
        return {v, {}};
    return {std::nullopt, kNotAnInteger};
}

Checked<int> CheckIntegerInRange(const std::string& text, int min, int max)
{
    const auto v = parse<int>(text);
    if (v && *v >= min && *v <= max)
        return {v, {}};
    return {std::nullopt, "请输入 " + std::to_string(min) + " 到 " + std::to_string(max) + " 之间的整数。"};
}

Checked<int> CheckUnsigned(const std::string& text)
{
    const auto v = parse<int>(text);
    if (v && *v >= 0)
        return {v, {}};
    return {std::nullopt, "请输入不小于 0 的整数。"};
}

Checked<double> CheckNumber(const std::string& text)
{
    const auto v = parse<double>(text);
    // from_chars also accepts "inf" and "nan", so a successful read is not yet a finite number.
    if (v && std::isfinite(*v))
        return {v, {}};
    return {std::nullopt, kNotANumber};
}

Checked<double> CheckNumberInRange(const std::string& text, double min, double max)
{
    const auto v = parse<double>(text);
    if (v && std::isfinite(*v) && *v >= min && *v <= max)
        return {v, {}};
    return {std::nullopt, "请输入 " + NumberText(min) + " 到 " + NumberText(max) + " 之间的数值。"};
}

} // namespace dcs::graphics
