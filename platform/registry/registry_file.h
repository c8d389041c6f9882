// The text form of the registry store, in the manner of exported registry files:
//   [HKEY_CURRENT_USER\Software\Local KR7700 DCS\Dovo\Initialization]
//   "ClassName"="DovoMainFrame"
//   "IsOnline"=dword:00000001
//   "HelpID"=hex:0c,01
// Strings are UTF-8 with \\, \" and \xNN escapes for the backslash, the quote and control bytes.
#pragma once

#include "platform/registry/registry.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::registry {

// A store file that cannot be parsed; the message names the line.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct StoredValue {
    std::string name;
    Value value;
};

struct StoredKey {
    std::string path; // with its hive, as first created
    std::vector<StoredValue> values;

    const StoredValue* find(std::string_view name) const;
    void set(std::string_view name, const Value& value);
    void remove(std::string_view name);
};

struct Store {
    std::vector<StoredKey> keys;

    StoredKey* findKey(std::string_view path);
    const StoredKey* findKey(std::string_view path) const;
    // The key, created with every missing parent.
    StoredKey& createKey(std::string_view path);
};

// Backslashes as separators, no empty components ("a\\b\" gives "a\b").
std::string normalizeKeyPath(std::string_view path);
bool sameName(std::string_view a, std::string_view b);

Store parseStore(std::string_view text);
std::string formatStore(const Store& store);

} // namespace dcs::registry
