// Physical memory and free disk space for the about box.
#include "combustion/core/machine_info.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace dcs::combustion {

// Builds the memory and disk texts from system figures. The overloads without plain numbers ask
// the system and pass the result to those that only format, so the wording can be checked with
// chosen values; 2048 bytes give "2 KB".
std::string PhysicalMemoryText(std::uint64_t bytes) { return std::to_string(bytes / 1024) + " KB"; }

std::string PhysicalMemoryText()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf reports failure as -1, which would turn into a huge number if cast unchecked; the
    // text then says 0 KB.
    const std::uint64_t bytes =
        pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) : 0;
    return PhysicalMemoryText(bytes);
}

std::string FreeSpaceText(std::optional<std::uint64_t> freeBytes, const std::string& mountPoint)
{
    if (!freeBytes)
        return "Unavailable";
    return std::to_string(*freeBytes / 1024) + " KB Free on " + mountPoint + ":";
}

std::string FreeSpaceText(const std::filesystem::path& folder)
{
    struct statvfs fs {};
    const auto mount = MountPointOf(folder);
    if (!mount || ::statvfs(folder.c_str(), &fs) != 0)
        return FreeSpaceText(std::nullopt, {});
    // f_bavail counts units of f_frsize, and the product is formed in 64 bits: 1000000 units of
    // 4096 bytes give 4000000 KB.
    const std::uint64_t bytes = static_cast<std::uint64_t>(fs.f_bavail) * static_cast<std::uint64_t>(fs.f_frsize);
    return FreeSpaceText(bytes, mount->string());
}

std::optional<std::filesystem::path> MountPointOf(const std::filesystem::path& path)
{
    std::error_code ec;
    // Symbolic links are resolved first, so that the climb passes through the real parent folders.
    std::filesystem::path at = std::filesystem::canonical(path, ec);
    if (ec)
        return std::nullopt;
    struct stat st {};
    if (::stat(at.c_str(), &st) != 0)
        return std::nullopt;
    const dev_t device = st.st_dev;
    // The root is its own parent, which ends the climb there at the latest.
    while (at.has_parent_path() && at.parent_path() != at) {
        struct stat up {};
        if (::stat(at.parent_path().c_str(), &up) != 0 || up.st_dev != device)
            break;
        at = at.parent_path();
    }
    return at;
}

} // namespace dcs::combustion
