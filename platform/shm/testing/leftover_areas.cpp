// Removing a test's areas and runtime files by their prefix.
#include "platform/shm/testing/leftover_areas.h"

#include "platform/settings/settings.h"

#include <system_error>

namespace dcs::shmtest {

namespace {

void removeEntriesWithPrefix(const std::filesystem::path& folder, const std::string& prefix)
{
    if (prefix.empty())
        return;
    std::error_code ec;
    // Files only: a test's own folder may bear the prefix too, and the test removes it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().filename().string().starts_with(prefix) && !entry.is_directory(ec))
            std::filesystem::remove(entry.path(), ec);
}

} // namespace

void removeAreasWithPrefix(const std::string& prefix) { removeEntriesWithPrefix("/dev/shm", prefix); }

void removeRuntimeFilesWithPrefix(const std::string& prefix, const std::filesystem::path& folder)
{
    removeEntriesWithPrefix(folder, prefix);
}

void removeRuntimeFilesWithPrefix(const std::string& prefix)
{
    removeEntriesWithPrefix(settings::runtimeFolder(), prefix);
}

} // namespace dcs::shmtest
