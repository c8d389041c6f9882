// Leading numbers of profile texts.
#include "gateways/qv_xdb/core/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace dcs::qvxdb {

namespace {

// Reads the number a text begins with and ignores what follows it. Both readers first share one
// step that skips blanks and takes off the sign, then apply the sign to the magnitude at the end.
std::string_view numberStart(std::string_view text, bool& negative)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return text;
}

} // namespace

std::int32_t leadingInt(std::string_view text)
{
    bool negative = false;
    text = numberStart(text, negative);
    std::int64_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        v = v * 10 + (c - '0');
        // Testing after each digit keeps v far inside int64 however long the text is;
        // "-2147483648" also leaves here, with the right value.
        if (v > std::numeric_limits<std::int32_t>::max())
            return negative ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(negative ? -v : v);
}

double leadingDouble(std::string_view text)
{
    bool negative = false;
    text = numberStart(text, negative);
    double v = 0;
    // The fixed format takes no exponent, so "1e5" reads as 1.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (ec != std::errc() || !std::isfinite(v))
        return 0;
    return negative ? -v : v;
}

} // namespace dcs::qvxdb
