// The shared memory areas and lock files that a test's programs leave behind (a program ended by a
// signal does not remove its own areas, and no program removes its lock files), found by the name
// prefix the test gave them as $DCS_SHM_PREFIX.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

namespace dcs::shmtest {

// Removes every area under /dev/shm whose name begins with `prefix`.
void removeAreasWithPrefix(const std::string& prefix);

// Removes every file in `folder` (by default the runtime folder, $XDG_RUNTIME_DIR) whose name
// begins with `prefix`: the lock files and window sockets of the programs that ran with the prefix.
void removeRuntimeFilesWithPrefix(const std::string& prefix, const std::filesystem::path& folder);
void removeRuntimeFilesWithPrefix(const std::string& prefix);

// Both of the above: what the programs that ran with `prefix` made outside the test's folders.
inline void removeLeftoversWithPrefix(const std::string& prefix)
{
    removeAreasWithPrefix(prefix);
    removeRuntimeFilesWithPrefix(prefix);
}

// Removes the areas and runtime files of its prefix when it goes, however the test ends.
class LeftoverAreas {
public:
    explicit LeftoverAreas(std::string prefix) : m_prefix(std::move(prefix)) {}
    ~LeftoverAreas() { removeLeftoversWithPrefix(m_prefix); }
    LeftoverAreas(const LeftoverAreas&) = delete;
    LeftoverAreas& operator=(const LeftoverAreas&) = delete;

    const std::string& prefix() const { return m_prefix; }

private:
    std::string m_prefix;
};

} // namespace dcs::shmtest
