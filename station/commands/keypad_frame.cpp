// The value frame of a keypad action.
#include "station/commands/keypad_frame.h"

#include "protocol/command_frame.h"
#include "runfile/type_codes.h"

#include <array>
#include <cctype>
#include <charconv>
#include <system_error>

namespace dcs::station::commands {

namespace {

using runfile::TypeCode;
// The manual/auto stations' outputs Y (1) and SP (2); the set-point generator's output (1).
constexpr std::int32_t kOutputY = 1, kOutputSP = 2;

// The keypad selector is the index into this table, so the order of the rows must not change:
// selector 3 gives "FAO" with block kind 7. The frame and the pad's current value both come from
// the same row.
constexpr std::array<KeypadTargetKind, 5> kTargets{{
    {"FAO", 0, "模拟手动站输出 ", runfile::code(TypeCode::ANMS), kOutputY},
    {"FAO", 1, "设定值 ", runfile::code(TypeCode::SETPOINT), kOutputY},
    {"FSP", 0, "模拟手动站设定值 ", runfile::code(TypeCode::ANMS), kOutputSP},
    {"FAO", 7, "扩展模拟手动站输出 ", runfile::code(TypeCode::ANMSEX), kOutputY},
    {"FSP", 7, "扩展模拟手动站设定值 ", runfile::code(TypeCode::ANMSEX), kOutputSP},
}};

} // namespace

std::optional<KeypadTargetKind> KeypadTarget(int selector)
{
    // Negative selectors are refused before the cast, which would turn them into huge indexes.
    if (selector < 0 || selector >= static_cast<int>(kTargets.size()))
        return std::nullopt;
    return kTargets[static_cast<std::size_t>(selector)];
}

std::optional<double> ParseKeypadValue(std::string_view text)
{
    // The characters are checked by hand because from_chars also accepts "inf" and "nan". For
    // "-12.5" the scan starts at 1 and counts three digits and one point.
    std::size_t at = text.starts_with('-') ? 1 : 0;
    int digits = 0;
    int points = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i])))
            ++digits;
        else if (text[i] == '.')
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1)
        return std::nullopt;
    double value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // A number too large for a double fails here although its characters passed the scan.
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

Bytes BuildKeypadFrame(int selector, std::int32_t station, std::int32_t blockNumber, double value)
{
    Bytes out;
    const auto target = KeypadTarget(selector);
    // The empty result tells the caller that there is no frame to send.
    if (!target)
        return out;
    protocol::CommandFrame frame;
    frame.station = station;
    // The string_view compares the letters; comparing the two const char pointers would compare
    // addresses.
    if (std::string_view(target->code) == "FSP")
        frame.command = protocol::FSP{target->blockKind, blockNumber, value};
    else
        frame.command = protocol::FAO{target->blockKind, blockNumber, value};
    protocol::encodeCommandFrame(out, frame);
    return out;
}

} // namespace dcs::station::commands
