// Fields of dotted address texts.
#include "platform/net/address_field.h"

#include <cstdio>

namespace dcs {

int AddressField(std::string_view text, int n)
{
    std::size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        const auto dot = text.find('.', pos);
        if (dot == std::string_view::npos)
            return 0;
        pos = dot + 1;
    }
    long value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        value = value * 10 + (text[pos] - '0');
        if (value > 0x7FFFFFFF)
            return 0x7FFFFFFF;
    }
    return static_cast<int>(value);
}

std::string FormatIpAddress(int a, int b, int c, int d)
{
    // Four numbers of at most 11 characters, three dots and the terminator need 48 bytes.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d.%d.%d.%d", a, b, c, d);
    return buf;
}

} // namespace dcs
