// The line of a point in the point chooser and in a property dialog's point list: the name, blanks
// up to 8 bytes (counted as stored, in GBK; none when the name is that long or longer), ": " and
// the description.
#pragma once

#include <string>
#include <string_view>

namespace dcs::reports {

inline constexpr std::size_t kPointNameWidth = 8;

std::string PointLine(std::string_view name, std::string_view desc);

} // namespace dcs::reports
