// printf-style filling of the online functions' texts (numbers and texts in the patterns' order).
#pragma once

#include <cstdio>
#include <string>
#include <type_traits>

namespace dcs::diagram {

namespace format_detail {
template <class T>
auto arg(const T& v)
{
    if constexpr (std::is_same_v<T, std::string>)
        return v.c_str();
    else
        return v;
}
} // namespace format_detail

// The pattern with its conversions filled; the texts are UTF-8 and are passed as they stand.
template <class... A>
std::string FormatOnlineText(const char* pattern, const A&... args)
{
    const int n = std::snprintf(nullptr, 0, pattern, format_detail::arg(args)...);
    if (n <= 0)
        return {};
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), pattern, format_detail::arg(args)...);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

} // namespace dcs::diagram
