// The passwords that close Kalq: a setting (platform/settings, DCS_KALQ_EXIT_PASSWORDS), matched
// exactly and with case.
#pragma once

#include <string_view>

namespace dcs::combustion {

// True when `typed` is one of the exit passwords; an empty text never is.
bool IsExitPassword(std::string_view typed);

} // namespace dcs::combustion
