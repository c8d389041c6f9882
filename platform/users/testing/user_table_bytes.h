// Test support: user tables composed field by field (int32 count, then per user the name and the
// password as archive strings - one length byte below 255, else 0xFF and a 16-bit length - and ten
// int32 rights words), independently of the reader.
#pragma once

#include "platform/bytes/bytes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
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

} // namespace dcs::userstest
