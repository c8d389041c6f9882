// Removing a test's areas by their prefix.
#include "platform/shm/testing/leftover_areas.h"

#include <filesystem>
#include <system_error>

namespace dcs::shmtest {

void removeAreasWithPrefix(const std::string& prefix)
{
    if (prefix.empty())
        return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", ec))
        if (entry.path().filename().string().starts_with(prefix))
            std::filesystem::remove(entry.path(), ec);
}

} // namespace dcs::shmtest
