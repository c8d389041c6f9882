/*
 * Turns registry calls into whole-file operations on the text store. Reads go through readLocked,
 * which parses the file under the lock and hands back a copy; writes go through changeStore, which
 * holds one lock over load, edit and rewrite. A Key carries just its hive and full path, so its
 * methods look the key up again in a fresh copy. The profile functions build a path below the
 * current user's Software key and leave the rest to Key. A lock not obtained or a store that
 * cannot be parsed comes back as nullopt or false.
 */
#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"

#include "platform/file/file.h"
#include "platform/lock/file_lock.h"
#include "platform/settings/settings.h"

#include <chrono>
#include <system_error>

namespace dcs::registry {

namespace {

using namespace std::chrono_literals;

std::string hiveName(Hive hive) { return hive == Hive::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER"; }

// The hive is the first component of a stored path, so equal paths in two hives stay apart.
// "Software\a\" in CurrentUser gives "HKEY_CURRENT_USER\Software\a"; an empty path names the hive
// itself.
std::string fullPath(Hive hive, std::string_view path)
{
    const std::string rest = normalizeKeyPath(path);
    return rest.empty() ? hiveName(hive) : hiveName(hive) + "\\" + rest;
}

// The lock is a file of its own beside the store, so it can be taken before a store exists. Its
// directory has to be there first, which means that even a read creates the directory.
std::optional<FileLock> lockStore()
{
    const auto file = storeFile();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    return FileLock::acquire(file.string() + ".lock", 5s);
}

// The store as it is on disk; an empty store when there is no file yet; nullopt when the file
// cannot be read or is damaged (then nothing is written over it).
std::optional<Store> readStore()
{
    const auto file = storeFile();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return Store{};
    try {
        const Bytes bytes = readFile(file);
        return parseStore(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception&) {
        // StoreError is a std::exception too, so a parse error and a failed read end alike.
        return std::nullopt;
    }
}

// Runs `change` on the store in memory and writes the result back. Load and write must stay under
// the same lock: otherwise a value stored by another program between them would be lost.
template <class Change>
bool changeStore(Change&& change)
{
    // Held until the function returns, thus beyond the write.
    auto lock = lockStore();
    if (!lock)
        return false;
    auto store = readStore();
    if (!store)
        return false;
    change(*store);
    try {
        writeFileAtomic(storeFile(), formatStore(*store), 0600);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::optional<Store> readLocked()
{
    auto lock = lockStore();
    if (!lock)
        return std::nullopt;
    return readStore();
}

// The result has no hive; a backslash inside a part opens a further level.
std::string profilePath(std::string_view registryKey, std::string_view application, std::string_view section)
{
    return "Software\\" + std::string(registryKey) + "\\" + std::string(application) + "\\" + std::string(section);
}

} // namespace

// The first setting present decides. The lock file's name is derived from this path, so programs
// share data only when they arrive at the same path.
std::filesystem::path storeFile()
{
    if (auto file = settings::text("DCS_REGISTRY"))
        return std::filesystem::path(*file);
    if (auto config = settings::text("XDG_CONFIG_HOME"))
        return std::filesystem::path(*config) / "dcs" / "registry.reg";
    if (auto home = settings::text("HOME"))
        return std::filesystem::path(*home) / ".config" / "dcs" / "registry.reg";
    return std::filesystem::temp_directory_path() / "dcs-registry.reg";
}

std::optional<Key> Key::open(Hive hive, std::string_view path)
{
    const std::string full = fullPath(hive, path);
    const auto store = readLocked();
    // A store that cannot be read and a missing key give the same answer here.
    if (!store || !store->findKey(full))
        return std::nullopt;
    return Key(hive, full);
}

std::optional<Key> Key::create(Hive hive, std::string_view path)
{
    const std::string full = fullPath(hive, path);
    // The store is written back even when the key was there already.
    if (!changeStore([&](Store& s) { s.createKey(full); }))
        return std::nullopt;
    return Key(hive, full);
}

std::optional<Value> Key::value(std::string_view name) const
{
    const auto store = readLocked();
    if (!store)
        return std::nullopt;
    const StoredKey* key = store->findKey(m_path);
    if (!key)
        return std::nullopt;
    const StoredValue* v = key->find(name);
    if (!v)
        return std::nullopt;
    // Copied out, since the pointers lead into `store`, which ends with this call.
    return v->value;
}

// The type must match exactly: nothing is converted, so a dword 42 does not come back as "42".
std::optional<std::string> Key::string(std::string_view name) const
{
    auto v = value(name);
    if (v && std::holds_alternative<std::string>(*v))
        return std::get<std::string>(*v);
    return std::nullopt;
}

std::optional<std::uint32_t> Key::integer(std::string_view name) const
{
    auto v = value(name);
    if (v && std::holds_alternative<std::uint32_t>(*v))
        return std::get<std::uint32_t>(*v);
    return std::nullopt;
}

std::optional<Binary> Key::binary(std::string_view name) const
{
    auto v = value(name);
    if (v && std::holds_alternative<Binary>(*v))
        return std::get<Binary>(*v);
    return std::nullopt;
}

bool Key::set(std::string_view name, const Value& value) const
{
    // createKey rather than findKey, so that setting works even if the key has gone from the store
    // since it was opened.
    return changeStore([&](Store& s) { s.createKey(m_path).set(name, value); });
}

// A missing key or value is no failure: the result tells only whether the store could be written.
// The key itself stays, even without values.
bool Key::remove(std::string_view name) const
{
    return changeStore([&](Store& s) {
        if (StoredKey* k = s.findKey(m_path))
            k->remove(name);
    });
}

// The fallback also stands in for a value of another type and for a store that cannot be read.
std::string profileString(std::string_view registryKey, std::string_view application, std::string_view section,
                          std::string_view entry, std::string_view fallback)
{
    if (auto key = Key::open(Hive::CurrentUser, profilePath(registryKey, application, section)))
        if (auto v = key->string(entry))
            return *v;
    return std::string(fallback);
}

std::uint32_t profileInt(std::string_view registryKey, std::string_view application, std::string_view section,
                         std::string_view entry, std::uint32_t fallback)
{
    if (auto key = Key::open(Hive::CurrentUser, profilePath(registryKey, application, section)))
        if (auto v = key->integer(entry))
            return *v;
    return fallback;
}

// Creating the key and setting the value are two separate locked rewrites, so another program may
// briefly see the key without the value.
bool writeProfileString(std::string_view registryKey, std::string_view application, std::string_view section,
                        std::string_view entry, std::string_view value)
{
    auto key = Key::create(Hive::CurrentUser, profilePath(registryKey, application, section));
    // The explicit std::string is needed because a string_view does not convert to one by itself.
    return key && key->set(entry, std::string(value));
}

bool writeProfileInt(std::string_view registryKey, std::string_view application, std::string_view section,
                     std::string_view entry, std::uint32_t value)
{
    auto key = Key::create(Hive::CurrentUser, profilePath(registryKey, application, section));
    return key && key->set(entry, value);
}

} // namespace dcs::registry
