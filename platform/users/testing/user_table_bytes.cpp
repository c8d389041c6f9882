// User tables composed for tests.
#include "platform/users/testing/user_table_bytes.h"

#include "platform/file/file.h"
#include "platform/registry/registry.h"
#include "platform/text/text.h"

#include <stdexcept>

namespace dcs::userstest {

namespace {

// Builds the bytes of user tables, writes them to disk, and sets the logged-on name in the
// registry. UserTableBytes composes a table in memory and takes each string through putString,
// which converts to GBK before measuring, so the stored length counts GBK bytes and not UTF-8
// ones. WriteUserTable fills its entries and hands them to UserTableBytes.
void putString(ByteWriter& w, const std::string& utf8)
{
    const std::string gbk = utf8ToGbk(utf8);
    if (gbk.size() < 0xFF) {
        w.u8(static_cast<std::uint8_t>(gbk.size()));
    } else {
        // 0xFF marks the long form, so a text of exactly 255 bytes needs it too; 254 is the
        // longest with a one-byte length.
        w.u8(0xFF);
        w.u16(static_cast<std::uint16_t>(gbk.size()));
    }
    w.bytes(gbk);
}

} // namespace

Bytes UserTableBytes(const std::vector<UserEntry>& users, std::optional<std::int32_t> count)
{
    ByteWriter w;
    // A count above users.size() makes a table that ends too early.
    w.i32(count.value_or(static_cast<std::int32_t>(users.size())));
    for (const auto& u : users) {
        putString(w, u.name);
        putString(w, u.password);
        for (std::int32_t r : u.rights)
            w.i32(r);
    }
    return w.take();
}

UserEntry User(const std::string& name, std::int32_t rights, const std::string& password)
{
    UserEntry u{name, password, {}};
    u.rights[0] = 7;
    u.rights[1] = rights;
    u.rights[2] = 9;
    return u;
}

void WriteUserTable(const std::filesystem::path& programFolder,
                    const std::vector<std::pair<std::string, std::int32_t>>& users, std::size_t word)
{
    std::vector<UserEntry> entries;
    for (const auto& [name, rights] : users) {
        UserEntry e{name, "secret", {}};
        e.rights.fill(7);
        // at() throws std::out_of_range for a word above 9, before the folder or the file is made.
        e.rights.at(word) = rights;
        entries.push_back(e);
    }
    std::filesystem::create_directories(programFolder / "Project");
    writeFileAtomic(programFolder / "Project" / "PassWord.psd", UserTableBytes(entries));
}

void SetLoggedOnUser(const std::string& name)
{
    const auto key = registry::Key::create(registry::Hive::CurrentUser, "Software\\Local KR7700 DCS");
    if (!key || !key->set("UserName", name))
        throw std::runtime_error("cannot write the registry");
}

} // namespace dcs::userstest
