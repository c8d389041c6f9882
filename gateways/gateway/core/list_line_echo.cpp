// Echoing a list line in the log.
#include "gateways/gateway/core/list_line_echo.h"

#include "platform/log/log.h"
#include "platform/text/text.h"

namespace dcs::gateway {

namespace {

// The bytes of the UTF-8 character that begins with `lead` (1 for a stray byte).
std::size_t utf8Width(unsigned char lead)
{
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

bool isControl(std::string_view character)
{
    const auto b = static_cast<unsigned char>(character[0]);
    if (character.size() == 1)
        return b < 0x20 || b == 0x7F;
    // U+0080..U+009F
    return character.size() == 2 && b == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

} // namespace

std::string ListLineEcho(std::string_view utf8)
{
    std::string out;
    std::size_t gbkBytes = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::string_view character =
            utf8.substr(at, std::min(utf8Width(static_cast<unsigned char>(utf8[at])), utf8.size() - at));
        gbkBytes += gbkLength(character);
        if (gbkBytes > kListLineLength)
            return out + "...";
        out += isControl(character) ? escapeBytes(character) : std::string(character);
        at += character.size();
    }
    return out;
}

} // namespace dcs::gateway
