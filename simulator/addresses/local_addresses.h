// This computer's addresses as Nexlo keeps them: at most 10 entries of at most 29 characters, in
// the order the system lists them, the first one also as a number.
#pragma once

#include "platform/log/log.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dcs::simulator {

struct LocalAddressTable {
    static constexpr std::size_t kMaxEntries = 10;
    static constexpr std::size_t kMaxText = 29;

    std::vector<std::string> entries;
    std::uint32_t firstAddress = 0; // host byte order

    std::uint16_t count() const { return static_cast<std::uint16_t>(entries.size()); }
    std::string first() const { return entries.empty() ? std::string() : entries.front(); }
    bool contains(const std::string& address) const;
};

// Where the addresses come from: the host's interface addresses (host byte order), or nothing
// when they cannot be had. Tests give their own.
using LocalAddressSource = std::function<std::optional<std::vector<std::uint32_t>>()>;
LocalAddressSource systemAddressSource();

// Fills the table from the source. Loopback addresses (which reach only this host) are left out
// unless there is no other. When no address can be had: message
// "在获取主信息时出错!" and nothing.
std::optional<LocalAddressTable> EnumerateLocalAddresses(const LocalAddressSource& source, Log& log);

} // namespace dcs::simulator
