// Matching the exit password.
#include "combustion/core/exit_password.h"

#include "platform/settings/settings.h"

#include <algorithm>

namespace dcs::combustion {

bool IsExitPassword(std::string_view typed)
{
    // Decided before the settings are read, so even an empty entry among the passwords would not
    // match an empty text.
    if (typed.empty())
        return false;
    const auto words = settings::kalqExitPasswords();
    return std::any_of(words.begin(), words.end(), [typed](const std::string& w) { return w == typed; });
}

} // namespace dcs::combustion
