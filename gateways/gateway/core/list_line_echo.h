// A line or name of the exchange lists as a log line may show it.
#pragma once

#include <string>
#include <string_view>

namespace dcs::gateway {

// The characters a line of the exchange lists holds (GBK bytes).
inline constexpr std::size_t kListLineLength = 80;

// `utf8` cut to the characters of a list line (a character is cut whole; "..." marks the cut), its
// control characters (C0, DEL, C1) shown as \xNN of their bytes, so that neither a long line nor a
// terminal's escape codes reach the log.
std::string ListLineEcho(std::string_view utf8);

} // namespace dcs::gateway
