// The logged-on user's rights from the user table "\Project\PassWord.psd" (an object archive:
// int32 number of users, then per user a string name, a string password and ten int32 rights
// words), which a program outside this system writes. Only the second rights word of the first
// user of that name counts: 0 refuses Dovo, 2 allows editing, any other value viewing. Passwords
// are passed over as they are read: never kept, compared, logged or shown.
#pragma once

#include "platform/bytes/bytes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dcs::diagram {

inline constexpr std::int32_t kEditRights = 2;

struct UserRights {
    enum class Source {
        NoTable,  // the table cannot be opened
        Found,    // the user is in the table
        NotFound, // the table was read whole and the user is not in it
        Damaged,  // the table ends or breaks before the user was found
    };
    Source source = Source::NoTable;
    std::int32_t rights = 0; // 0 unless Found
    std::string error;       // Damaged: what is wrong and where
};

// Looks the user (UTF-8; compared with the stored names byte for byte as the file holds them)
// up in the bytes of a user table. Every user of the table is looked at; the first of the name counts.
UserRights LookUpUserRights(ByteView table, std::string_view userName, const std::string& fileName = {});
// The same from the file; a file that cannot be opened gives NoTable.
UserRights ReadUserRights(const std::filesystem::path& file, std::string_view userName);
// "\Project\PassWord.psd" below the program folder.
std::filesystem::path UserTablePath();

// The logged-on user: value "UserName" of HKEY_CURRENT_USER "Software\Local KR7700 DCS"; nothing
// when the key or the value is missing.
std::optional<std::string> LoggedOnUserName();

enum class RightsUse { Refused, Edit, View };
RightsUse UseOfRights(std::int32_t rights);

} // namespace dcs::diagram
