// Splitting and formatting the history station's address.
#include "history/editor/station_address.h"

#include <algorithm>

namespace dcs::history {

namespace {

// Turns dotted address text into four numbers and back. SplitStationAddress cuts at the first
// three points and leadingNumber reads each part up to its first non-digit, so "4.5" left as the
// last part gives 4.
int leadingNumber(std::string_view part)
{
    long value = 0;
    for (const char c : part) {
        if (c < '0' || c > '9')
            break;
        // Holding the value at every digit prevents overflow: 999 goes 9, 99, 255.
        value = std::min<long>(value * 10 + (c - '0'), 255);
    }
    return static_cast<int>(value);
}

} // namespace

StationAddressFields SplitStationAddress(std::string_view text)
{
    StationAddressFields fields{};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto dot = text.find('.');
        fields[i] = leadingNumber(text.substr(0, dot));
        // Once the points run out, the remaining parts are empty and give 0.
        text = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    }
    fields[3] = leadingNumber(text);
    return fields;
}

std::string FormatStationAddress(const StationAddressFields& fields)
{
    return std::to_string(fields[0]) + "." + std::to_string(fields[1]) + "." + std::to_string(fields[2]) + "." +
           std::to_string(fields[3]);
}

} // namespace dcs::history
