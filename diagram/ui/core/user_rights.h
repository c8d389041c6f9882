// Dovo's rights from the user table (platform/users): only the second rights word of the first
// user of the logged-on user's name counts: 0 refuses Dovo, 2 allows editing, any other value
// viewing.
#pragma once

#include "platform/users/user_table.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace dcs::diagram {

inline constexpr std::int32_t kEditRights = 2;
// The rights word that Dovo reads (the second).
inline constexpr std::size_t kDovoRightsWord = 1;

using users::LoggedOnUserName;
using users::UserRights;
using users::UserTablePath;

// Looks the user (UTF-8; compared with the stored names byte for byte as the file holds them)
// up in the bytes of a user table; the first user of the name counts.
inline UserRights LookUpUserRights(ByteView table, std::string_view userName, const std::string& fileName = {})
{
    return users::LookUpUserRights(table, userName, kDovoRightsWord, users::Match::First, fileName);
}
// The same from the file; a file that cannot be opened gives NoTable.
inline UserRights ReadUserRights(const std::filesystem::path& file, std::string_view userName)
{
    return users::ReadUserRights(file, userName, kDovoRightsWord, users::Match::First);
}

enum class RightsUse { Refused, Edit, View };
RightsUse UseOfRights(std::int32_t rights);

} // namespace dcs::diagram
