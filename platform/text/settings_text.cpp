// Decoding hand-written settings and list files.
#include "platform/text/settings_text.h"

#include "platform/text/text.h"

#include <algorithm>

namespace dcs {

namespace {

// UTF-16 by its mark, or by its zero bytes: text in GBK or UTF-8 holds none, while UTF-16 has one
// in every ASCII character (the high byte, second in little-endian order).
std::string wideEncoding(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE"))
        return "UTF-16LE";
    if (bytes.starts_with("\xFE\xFF"))
        return "UTF-16BE";
    std::size_t even = 0;
    std::size_t odd = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0')
            ++(i % 2 == 0 ? even : odd);
    if (even + odd == 0)
        return {};
    return odd >= even ? "UTF-16LE" : "UTF-16BE";
}

// True when `bytes` are well-formed UTF-8 (no overlong forms, surrogates or code points beyond
// U+10FFFF).
bool wellFormedUtf8(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        std::size_t width = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            width = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            width = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            width = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (bytes.size() - at < width)
            return false;
        for (std::size_t k = 1; k < width; ++k) {
            const auto b = static_cast<unsigned char>(bytes[at + k]);
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF))
                return false;
        }
        at += width;
    }
    return true;
}

} // namespace

SettingsText DecodeSettingsText(std::string_view bytes)
{
    SettingsText text;
    text.encoding = wideEncoding(bytes);
    if (text.refused())
        return text;
    // The mark is no part of the first line; what follows it is GBK again when it is no UTF-8.
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kMark)) {
        bytes.remove_prefix(kMark.size());
        if (wellFormedUtf8(bytes)) {
            text.utf8 = std::string(bytes);
            return text;
        }
    }
    text.utf8 = gbkToUtf8(bytes);
    return text;
}

std::string SettingsTextRefusal(std::string_view file, const SettingsText& text)
{
    return std::string(file) + " is " + text.encoding + " text, not GBK or UTF-8; nothing is taken from it";
}

} // namespace dcs
