// Reading the user table.
#include "platform/users/user_table.h"

#include "platform/archive/archive.h"
#include "platform/file/file.h"
#include "platform/paths/paths.h"
#include "platform/registry/registry.h"
#include "platform/text/text.h"

#include <string.h>

#include <algorithm>

namespace dcs::users {

namespace {

// Turns the stored user table into records and answers what rights a user has. Bytes from a file
// or from the caller go through ParseUserTable; rightsOf then picks a record by name and takes one
// rights word from it. Names and passwords stay in GBK as read, and text from callers is converted
// to GBK before it is compared. A FileError or ArchiveError met while reading does not reach the
// caller but becomes the Source of the result. Passwords are cleared through wipe, which
// overwrites the bytes while the size is still known.
void wipe(std::string& s)
{
    ::explicit_bzero(s.data(), s.size());
    s.clear();
}

} // namespace

UserRecord::UserRecord(std::string storedName, std::string storedPassword,
                       const std::array<std::int32_t, kRightsWords>& rights)
    : m_name(std::move(storedName)), m_password(std::move(storedPassword)), m_rights(rights)
{
}

UserRecord::~UserRecord() { wipe(m_password); }

UserRecord::UserRecord(const UserRecord& other) = default;

UserRecord& UserRecord::operator=(const UserRecord& other)
{
    // Without this test a self-assignment would wipe the password it is about to copy.
    if (this != &other) {
        // Overwritten first, since the assignment below may free the old buffer with its bytes
        // still in it.
        wipe(m_password);
        m_name = other.m_name;
        m_password = other.m_password;
        m_rights = other.m_rights;
    }
    return *this;
}

UserRecord::UserRecord(UserRecord&& other) noexcept
    : m_name(std::move(other.m_name)), m_password(std::move(other.m_password)), m_rights(other.m_rights)
{
    wipe(other.m_password);
}

UserRecord& UserRecord::operator=(UserRecord&& other) noexcept
{
    if (this != &other) {
        wipe(m_password);
        m_name = std::move(other.m_name);
        m_password = std::move(other.m_password);
        m_rights = other.m_rights;
        wipe(other.m_password);
    }
    return *this;
}

std::string UserRecord::name() const { return gbkToUtf8(m_name); }

bool UserRecord::NameIs(std::string_view utf8Name) const { return m_name == utf8ToGbk(utf8Name); }

bool UserRecord::PasswordMatches(std::string_view utf8Password) const
{
    std::string typed = utf8ToGbk(utf8Password);
    // Every byte of the longer text is looked at, whatever differs first.
    const std::size_t n = std::max(typed.size(), m_password.size());
    // A different length counts as a difference at once, because the zeros that stand in for
    // missing bytes below would make a text equal to itself with a zero byte appended.
    unsigned diff = typed.size() == m_password.size() ? 0u : 1u;
    for (std::size_t i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(i < typed.size() ? typed[i] : 0);
        const auto b = static_cast<unsigned char>(i < m_password.size() ? m_password[i] : 0);
        // Differences gather in diff with no early exit: 0x31 against 0x32 gives 3, and equal
        // bytes after it cannot clear that.
        diff |= static_cast<unsigned>(a ^ b);
    }
    wipe(typed);
    return diff == 0;
}

const UserRecord* UserTable::First(std::string_view utf8Name) const
{
    const auto it = std::find_if(users.begin(), users.end(), [&](const UserRecord& u) { return u.NameIs(utf8Name); });
    return it == users.end() ? nullptr : &*it;
}

const UserRecord* UserTable::Last(std::string_view utf8Name) const
{
    // Searching from the back finds the latest entry; the pointer leads into `users` and is no
    // longer valid once the vector moves its records.
    const auto it = std::find_if(users.rbegin(), users.rend(), [&](const UserRecord& u) { return u.NameIs(utf8Name); });
    return it == users.rend() ? nullptr : &*it;
}

UserTable ParseUserTable(ByteView table, const std::string& fileName, std::size_t room)
{
    UserTable result;
    result.source = UserTable::Source::Read;
    try {
        static const ClassRegistry noClasses;
        CArchive ar(table, &noClasses, fileName);
        const std::int32_t count = ar.ReadInt();
        // A count of zero or less reads no user and leaves the result Read with an empty list.
        for (std::int32_t i = 0; i < count; ++i) {
            std::string name = ar.ReadRawString();
            std::string password = ar.ReadRawString();
            std::array<std::int32_t, kRightsWords> rights{};
            for (auto& w : rights)
                w = ar.ReadInt();
            // Users beyond the room are still read in full, so damage behind them is noticed as
            // well.
            if (result.users.size() < room)
                result.users.emplace_back(std::move(name), std::move(password), rights);
            else
                ++result.passedOver;
            // For a user passed over, the password was not moved out and is still here.
            wipe(password);
        }
    } catch (const ArchiveError& e) {
        result.source = UserTable::Source::Damaged;
        result.error = e.what();
    }
    return result;
}

UserTable ReadUserTable(const std::filesystem::path& file, std::size_t room)
{
    Bytes data;
    try {
        data = readFile(file);
    } catch (const FileError&) {
        // A default table has the source NoTable, which rightsOf passes on.
        return UserTable{};
    }
    UserTable table = ParseUserTable(data, file.string(), room);
    ::explicit_bzero(data.data(), data.size());
    return table;
}

std::filesystem::path UserTablePath() { return resolvePath("\\Project\\PassWord.psd"); }

std::optional<std::string> LoggedOnUserName()
{
    const auto key = registry::Key::open(registry::Hive::CurrentUser, "Software\\Local KR7700 DCS");
    if (!key)
        return std::nullopt;
    return key->string("UserName");
}

namespace {

UserRights rightsOf(const UserTable& table, std::string_view userName, std::size_t word, Match match)
{
    UserRights r;
    if (table.source == UserTable::Source::NoTable)
        return r;
    const UserRecord* user = match == Match::First ? table.First(userName) : table.Last(userName);
    // A hit is tested first, so a damaged table still answers for the users read from it. A word
    // of 10 or more is treated like a missing user.
    if (user && word < kRightsWords) {
        r.source = UserRights::Source::Found;
        r.rights = user->rights()[word];
    } else if (table.source == UserTable::Source::Damaged) {
        r.source = UserRights::Source::Damaged;
        r.error = table.error;
    } else {
        r.source = UserRights::Source::NotFound;
    }
    return r;
}

} // namespace

UserRights LookUpUserRights(ByteView table, std::string_view userName, std::size_t word, Match match,
                            const std::string& fileName)
{
    return rightsOf(ParseUserTable(table, fileName), userName, word, match);
}

UserRights ReadUserRights(const std::filesystem::path& file, std::string_view userName, std::size_t word, Match match)
{
    return rightsOf(ReadUserTable(file), userName, word, match);
}

} // namespace dcs::users
