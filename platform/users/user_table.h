// The user table "\Project\PassWord.psd", written by a program outside this system and read by
// Dovo, the operator stations, the history editor and the report program: an object archive of an
// int32 number of users, then per user a stored name, a stored password and ten int32 rights
// words. Each program takes its own rights word with its own match rule; passwords are held only
// to be compared (in constant time) and are wiped when a record goes; they are never logged or
// shown.
#pragma once

#include "platform/bytes/bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::users {

inline constexpr std::size_t kRightsWords = 10;

class UserRecord {
public:
    UserRecord(std::string storedName, std::string storedPassword, const std::array<std::int32_t, kRightsWords>& rights);
    ~UserRecord();
    UserRecord(const UserRecord& other);
    UserRecord& operator=(const UserRecord& other);
    UserRecord(UserRecord&& other) noexcept;
    UserRecord& operator=(UserRecord&& other) noexcept;

    // The name as stored (GBK) and as text (UTF-8).
    const std::string& storedName() const { return m_name; }
    std::string name() const;
    // True when the name (UTF-8) is this user's, byte for byte as the file holds it.
    bool NameIs(std::string_view utf8Name) const;
    // True when the typed password (UTF-8) is this user's; the time taken does not depend on where
    // the two differ.
    bool PasswordMatches(std::string_view utf8Password) const;
    const std::array<std::int32_t, kRightsWords>& rights() const { return m_rights; }

private:
    std::string m_name;
    std::string m_password; // GBK as stored
    std::array<std::int32_t, kRightsWords> m_rights{};
};

struct UserTable {
    enum class Source {
        NoTable, // the file cannot be opened
        Read,    // read whole
        Damaged, // the file ends or breaks: `users` holds those read before
    };
    Source source = Source::NoTable;
    std::vector<UserRecord> users;
    std::string error;         // Damaged: what is wrong and where (with the file name)
    std::size_t passedOver = 0; // users beyond the table's room, read and not kept

    // The first or the last user of that name (UTF-8); null when none.
    const UserRecord* First(std::string_view utf8Name) const;
    const UserRecord* Last(std::string_view utf8Name) const;
};

inline constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

// Reads the users of a table's bytes; at most `room` are kept (the rest are read and passed over).
UserTable ParseUserTable(ByteView table, const std::string& fileName = {}, std::size_t room = kNoLimit);
// The same from the file (opened for reading only).
UserTable ReadUserTable(const std::filesystem::path& file, std::size_t room = kNoLimit);

// "\Project\PassWord.psd" below the program folder.
std::filesystem::path UserTablePath();

// The logged-on user: value "UserName" of HKEY_CURRENT_USER "Software\Local KR7700 DCS"; nothing
// when the key or the value is missing.
std::optional<std::string> LoggedOnUserName();

// One user's rights word as a program looks it up.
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

enum class Match { First, Last };

// The rights word `word` (0..9) of the first or last user of that name.
UserRights LookUpUserRights(ByteView table, std::string_view userName, std::size_t word, Match match,
                            const std::string& fileName = {});
UserRights ReadUserRights(const std::filesystem::path& file, std::string_view userName, std::size_t word,
                          Match match);

} // namespace dcs::users
