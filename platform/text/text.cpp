#include "platform/text/text.h"

#include <array>
#include <cstdint>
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

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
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
    const auto& t = tables();
    std::string out;
    out.reserve(gbk.size() * 3 / 2);
    for (std::size_t i = 0; i < gbk.size();) {
        auto b = static_cast<unsigned char>(gbk[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        if (i + 1 < gbk.size()) {
            auto trail = static_cast<unsigned char>(gbk[i + 1]);
            char16_t u = t.decode[(b - 0x80) * 256 + trail];
            if (u != 0) {
                appendUtf8(out, u);
                i += 2;
                continue;
            }
        }
        appendUtf8(out, kEscapeBase + b);
        ++i;
    }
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

} // namespace dcs
