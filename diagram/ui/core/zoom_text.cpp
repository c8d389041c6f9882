// Zoom box rules.
#include "diagram/ui/core/zoom_text.h"

#include "diagram/blocks/common/parse_number_list.h"

#include <array>

namespace dcs::diagram {

// Filters keys typed into the zoom box, completes its text on Enter and turns that text into a
// number.
bool ZoomBoxAccepts(std::string_view text, char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return true;
    if (c != U'.')
        return false;
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    return text.find('.') == std::string_view::npos;
}

std::string ZoomTextAfterEnter(std::string_view text)
{
    std::string out(text);
    // The empty check comes first because back() on an empty string is undefined.
    if (out.empty() || out.back() != '%')
        out += '%';
    return out;
}

std::optional<double> ZoomPercent(std::string_view text)
{
    std::array<double, 1> value{};
    int count = 0;
    // One slot suffices, since only the first number is wanted.
    ParseNumberList(text, value, count);
    if (count < 1)
        return std::nullopt;
    return value[0];
}

} // namespace dcs::diagram
