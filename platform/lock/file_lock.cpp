/*
 * Turns a lock name into its lock file's path: with the prefix "a_", "Station7" becomes
 * "a_Station7.lock" in the runtime folder.
 */
#include "platform/lock/file_lock.h"
#include "platform/settings/settings.h"

namespace dcs {

std::filesystem::path namedLockPath(std::string_view name)
{
    return settings::runtimeFolder() / (settings::shmPrefix() + std::string(name) + ".lock");
}

} // namespace dcs
