// Numbers at the start of a text as the profile files give them: an optional sign and decimal
// digits (an integer) or a decimal fraction; 0 when the text starts with neither. Blanks in front
// are skipped; the reading does not depend on the process locale.
#pragma once

#include <cstdint>
#include <string_view>

namespace dcs::qvxdb {

std::int32_t leadingInt(std::string_view text);
double leadingDouble(std::string_view text);

} // namespace dcs::qvxdb
