// The periodic safety copy.
#include "graphic_editor/doc/autosave.h"

#include "graphic_editor/doc/view_texts.h"
#include "platform/file/file.h"
#include "platform/settings/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dcs::graphics {

namespace {

// Stores the document as a safety copy in a file only its user can open, and turns file and
// archive errors into a returned text. The path comes from the setting if there is one; only
// otherwise is this private folder made and checked.
std::filesystem::path PrivateFolder()
{
    const auto folder = settings::userStateFolder();
    if (!folder)
        throw FileError("没有用户目录 (HOME)");
    std::error_code ec;
    std::filesystem::create_directories(folder->parent_path(), ec);
    if (::mkdir(folder->c_str(), 0700) != 0 && errno != EEXIST)
        throw FileError(folder->string() + ": " + std::strerror(errno));
    struct stat st {};
    // An existing folder passes mkdir, so it is checked here. lstat does not follow a symbolic
    // link, which therefore fails as no directory; mode 0750 fails through its group bits.
    if (::lstat(folder->c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0)
        throw FileError(folder->string() + ": 不属于本用户或对他人开放");
    return *folder;
}

} // namespace

std::filesystem::path AutosaveFile()
{
    if (const auto file = settings::graphicAutosaveFile())
        return *file;
    return PrivateFolder() / kAutosaveFileName;
}

std::string WriteAutosave(CGraphicDoc& doc)
{
    try {
        const std::filesystem::path file = AutosaveFile();
        const bool modified = doc.IsModified();
        writeFileAtomic(file, doc.StoreBytes(), 0600);
        doc.SetModifiedFlag(modified);
    } catch (const FileError& e) {
        return e.what();
    } catch (const ArchiveError& e) {
        return e.what();
    }
    return {};
}

} // namespace dcs::graphics
