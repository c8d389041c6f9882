#include "platform/text/text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace dcs {
namespace {

constexpr char32_t kEscapeBase = 0xF700; // raw byte b >= 0x80 <-> U+F700 + b

// Two-byte GBK table built once from the C library's converter. A code is taken only when it
// converts to one BMP character and that character converts back to the same two bytes.
struct GbkTables {
    std::vector<char16_t> decode = std::vector<char16_t>(128 * 256, 0); // [lead-0x80][trail]
    std::vector<std::uint16_t> encode = std::vector<std::uint16_t>(65536, 0); // unicode -> lead<<8|trail

    GbkTables()
    {
        iconv_t toU = iconv_open("UTF-32LE", "GBK");
        iconv_t toG = iconv_open("GBK", "UTF-32LE");
        if (toU == (iconv_t)-1 || toG == (iconv_t)-1)
            throw std::runtime_error("the GBK converter of the C library is missing");
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F)
                    continue;
                char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                char out[8];
                char* ip = in;
                char* op = out;
                std::size_t il = 2, ol = sizeof out;
                iconv(toU, nullptr, nullptr, nullptr, nullptr);
                if (iconv(toU, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0 ||
                    ol != sizeof out - 4)
                    continue;
                std::uint32_t u = static_cast<std::uint8_t>(out[0]) |
                                  static_cast<std::uint8_t>(out[1]) << 8 |
                                  static_cast<std::uint8_t>(out[2]) << 16 |
                                  static_cast<std::uint32_t>(static_cast<std::uint8_t>(out[3])) << 24;
                if (u < 0x80 || u > 0xFFFF || (u >= 0xF780 && u <= 0xF7FF) || (u >= 0xD800 && u <= 0xDFFF))
                    continue;
                char back[8];
                char* bp = back;
                char* up = out;
                std::size_t ul = 4, bl = sizeof back;
                iconv(toG, nullptr, nullptr, nullptr, nullptr);
                if (iconv(toG, &up, &ul, &bp, &bl) == static_cast<std::size_t>(-1) ||
                    bl != sizeof back - 2 || back[0] != in[0] || back[1] != in[1])
                    continue;
                decode[(lead - 0x80) * 256 + trail] = static_cast<char16_t>(u);
                if (encode[u] == 0)
                    encode[u] = static_cast<std::uint16_t>(lead << 8 | trail);
            }
        }
        iconv_close(toU);
        iconv_close(toG);
    }
};

const GbkTables& tables()
{
    static const GbkTables t;
    return t;
}

// Writes the UTF-8 form of c at o; returns the position after it.
inline char* writeUtf8(char* o, char32_t c)
{
    if (c < 0x80) {
        *o++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *o++ = static_cast<char>(0xC0 | (c >> 6));
        *o++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *o++ = static_cast<char>(0xE0 | (c >> 12));
        *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *o++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *o++ = static_cast<char>(0xF0 | (c >> 18));
        *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *o++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return o;
}

// Decodes one UTF-8 sequence at s[i]; returns U+FFFD and advances one byte on a malformed one.
char32_t nextUtf8(std::string_view s, std::size_t& i)
{
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        auto t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (t & 0x3F);
    }
    i += len;
    return c;
}

template <class Sink>
void encodeInto(std::string_view utf8, Sink&& sink)
{
    const auto& t = tables();
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = nextUtf8(utf8, i);
        if (c < 0x80) {
            sink(static_cast<char>(c));
        } else if (c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF) {
            sink(static_cast<char>(c - kEscapeBase));
        } else if (c <= 0xFFFF && t.encode[c] != 0) {
            sink(static_cast<char>(t.encode[c] >> 8));
            sink(static_cast<char>(t.encode[c] & 0xFF));
        } else {
            sink('?'); // no GBK form for this character
        }
    }
}

} // namespace

std::string gbkToUtf8(std::string_view gbk)
{
    // Plain ASCII, as most names are, stays as it is (looked at eight bytes at a time).
    std::size_t ascii = 0;
    for (std::uint64_t word; ascii + 8 <= gbk.size(); ascii += 8) {
        std::memcpy(&word, gbk.data() + ascii, 8);
        if (word & 0x8080808080808080u)
            break;
    }
    while (ascii < gbk.size() && static_cast<unsigned char>(gbk[ascii]) < 0x80)
        ++ascii;
    if (ascii == gbk.size())
        return std::string(gbk);

    // The characters after the ASCII start: the pair of a known two-byte code, or a raw byte.
    const auto& t = tables();
    const auto forEachCharacter = [&](auto&& f) {
        for (std::size_t i = ascii; i < gbk.size();) {
            const auto b = static_cast<unsigned char>(gbk[i]);
            if (b < 0x80) {
                f(char32_t{b});
                ++i;
                continue;
            }
            if (i + 1 < gbk.size()) {
                const auto trail = static_cast<unsigned char>(gbk[i + 1]);
                const char16_t u = t.decode[(b - 0x80) * 256 + trail];
                if (u != 0) {
                    f(char32_t{u});
                    i += 2;
                    continue;
                }
            }
            f(kEscapeBase + b);
            ++i;
        }
    };
    // A character takes at most 3 bytes: a short text is converted on the stack and built once;
    // a long one is measured first, so that it too is built once, in a buffer of its size.
    const auto convertInto = [&](char* o) {
        o = std::copy(gbk.begin(), gbk.begin() + static_cast<std::ptrdiff_t>(ascii), o);
        forEachCharacter([&](char32_t c) { o = writeUtf8(o, c); });
        return o;
    };
    constexpr std::size_t kShort = 256;
    if (gbk.size() <= kShort / 3) {
        char buffer[kShort];
        return std::string(buffer, convertInto(buffer));
    }
    std::size_t length = ascii;
    forEachCharacter([&](char32_t c) { length += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; });
    std::string out(length, '\0');
    convertInto(out.data());
    return out;
}

std::string utf8ToGbk(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    encodeInto(utf8, [&](char c) { out += c; });
    return out;
}

std::size_t gbkLength(std::string_view utf8)
{
    std::size_t n = 0;
    encodeInto(utf8, [&](char) { ++n; });
    return n;
}

std::string_view gbkWholePrefix(std::string_view gbk, std::size_t limit)
{
    std::size_t at = 0;
    while (at < gbk.size()) {
        const auto lead = static_cast<unsigned char>(gbk[at]);
        const std::size_t width = lead >= 0x81 && lead <= 0xFE && at + 1 < gbk.size() ? 2 : 1;
        if (at + width > limit)
            break;
        at += width;
    }
    return gbk.substr(0, at);
}

} // namespace dcs
