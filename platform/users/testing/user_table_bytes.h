// Test support: user tables composed field by field (int32 count, then per user the name and the
// password as archive strings - one length byte below 255, else 0xFF and a 16-bit length - and ten
// int32 rights words), independently of the reader.
#pragma once

#include "platform/bytes/bytes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dcs::userstest {

struct UserEntry {
    std::string name;     // UTF-8, stored as GBK
    std::string password; // stored as GBK
    std::array<std::int32_t, 10> rights{};
};

// `count` overrides the stored number of users.
Bytes UserTableBytes(const std::vector<UserEntry>& users, std::optional<std::int32_t> count = std::nullopt);
// A user with rights words 7, `rights`, 9 and the others 0.
UserEntry User(const std::string& name, std::int32_t rights, const std::string& password = "secret");

// Writes programFolder/Project/PassWord.psd: per user the password "secret", its rights in word
// `word` (0..9) and 7 in the others.
void WriteUserTable(const std::filesystem::path& programFolder,
                    const std::vector<std::pair<std::string, std::int32_t>>& users, std::size_t word);
// The logged-on user: "UserName" under HKEY_CURRENT_USER "Software\Local KR7700 DCS". Throws
// std::runtime_error when the registry cannot be written.
void SetLoggedOnUser(const std::string& name);

} // namespace dcs::userstest
