// The user table and the logged-on user.
#include "diagram/ui/core/user_rights.h"

#include "platform/archive/archive.h"
#include "platform/file/file.h"
#include "platform/paths/paths.h"
#include "platform/registry/registry.h"
#include "platform/text/text.h"


#include <string.h>

namespace dcs::diagram {

namespace {

constexpr int kRightsWords = 10;

// Reads a stored string and wipes it, so that a password leaves no copy behind.
void PassOverString(CArchive& ar)
{
    std::string secret = ar.ReadRawString();
    ::explicit_bzero(secret.data(), secret.size());
}

} // namespace

UserRights LookUpUserRights(ByteView table, std::string_view userName, const std::string& fileName)
{
    const std::string wanted = utf8ToGbk(userName);
    UserRights result;
    result.source = UserRights::Source::NotFound;
    try {
        static const ClassRegistry noClasses;
        CArchive ar(table, &noClasses, fileName);
        const std::int32_t count = ar.ReadInt();
        for (std::int32_t i = 0; i < count; ++i) {
            const std::string name = ar.ReadRawString();
            PassOverString(ar);
            std::int32_t words[kRightsWords];
            for (auto& w : words)
                w = ar.ReadInt();
            if (name == wanted) {
                result.source = UserRights::Source::Found;
                result.rights = words[1];
                return result;
            }
        }
    } catch (const ArchiveError& e) {
        result.source = UserRights::Source::Damaged;
        result.error = e.what();
    }
    return result;
}

UserRights ReadUserRights(const std::filesystem::path& file, std::string_view userName)
{
    Bytes data;
    try {
        data = readFile(file);
    } catch (const FileError&) {
        return UserRights{};
    }
    UserRights r = LookUpUserRights(data, userName, file.string());
    ::explicit_bzero(data.data(), data.size());
    return r;
}

std::filesystem::path UserTablePath() { return resolvePath("\\Project\\PassWord.psd"); }

std::optional<std::string> LoggedOnUserName()
{
    const auto key = registry::Key::open(registry::Hive::CurrentUser, "Software\\Local KR7700 DCS");
    if (!key)
        return std::nullopt;
    return key->string("UserName");
}

RightsUse UseOfRights(std::int32_t rights)
{
    if (rights == 0)
        return RightsUse::Refused;
    return rights == kEditRights ? RightsUse::Edit : RightsUse::View;
}

} // namespace dcs::diagram
