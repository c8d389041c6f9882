// The registry store in place of the system registry: keys named by backslash paths below a hive,
// each holding named string, integer and binary values. Key paths and value names are compared
// without regard to ASCII case. The store is one text file ($DCS_REGISTRY, else
// ~/.config/dcs/registry.reg), readable by its owner only, locked while it is read or written, so
// that several programs share it. Every call reads the file anew: what another program wrote is
// seen at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dcs::registry {

enum class Hive { CurrentUser, LocalMachine };

using Binary = std::vector<std::uint8_t>;
using Value = std::variant<std::string, std::uint32_t, Binary>;

// The file of the store.
std::filesystem::path storeFile();

// An open key. Opening for reading fails ("cannot open key") when the key does not exist.
class Key {
public:
    // nullopt: the key does not exist (or the store cannot be read).
    static std::optional<Key> open(Hive hive, std::string_view path);
    // Opens the key, creating it and its parents when missing. nullopt when the store cannot be written.
    static std::optional<Key> create(Hive hive, std::string_view path);

    std::optional<Value> value(std::string_view name) const;
    // A string value; an integer value is not a string (nullopt).
    std::optional<std::string> string(std::string_view name) const;
    std::optional<std::uint32_t> integer(std::string_view name) const;
    std::optional<Binary> binary(std::string_view name) const;

    // Stores a value; false when the store cannot be written.
    bool set(std::string_view name, const Value& value) const;
    bool remove(std::string_view name) const;

    const std::string& path() const { return m_path; }

private:
    Key(Hive hive, std::string path) : m_hive(hive), m_path(std::move(path)) {}
    Hive m_hive;
    std::string m_path;
};

// The profile of a program under the registry key set by the program ("Local KR7700 DCS"):
// HKEY_CURRENT_USER\Software\<registryKey>\<application>\<section>, value <entry>.
std::string profileString(std::string_view registryKey, std::string_view application, std::string_view section,
                          std::string_view entry, std::string_view fallback);
std::uint32_t profileInt(std::string_view registryKey, std::string_view application, std::string_view section,
                         std::string_view entry, std::uint32_t fallback);
bool writeProfileString(std::string_view registryKey, std::string_view application, std::string_view section,
                        std::string_view entry, std::string_view value);
bool writeProfileInt(std::string_view registryKey, std::string_view application, std::string_view section,
                     std::string_view entry, std::uint32_t value);

} // namespace dcs::registry
