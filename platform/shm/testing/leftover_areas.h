// The shared memory areas that a test's programs leave behind (a program ended by a signal does not
// remove its own), found by the name prefix the test gave them as $DCS_SHM_PREFIX.
#pragma once

#include <string>
#include <utility>

namespace dcs::shmtest {

// Removes every area under /dev/shm whose name begins with `prefix`.
void removeAreasWithPrefix(const std::string& prefix);

// Removes the areas of its prefix when it goes, however the test ends.
class LeftoverAreas {
public:
    explicit LeftoverAreas(std::string prefix) : m_prefix(std::move(prefix)) {}
    ~LeftoverAreas() { removeAreasWithPrefix(m_prefix); }
    LeftoverAreas(const LeftoverAreas&) = delete;
    LeftoverAreas& operator=(const LeftoverAreas&) = delete;

    const std::string& prefix() const { return m_prefix; }

private:
    std::string m_prefix;
};

} // namespace dcs::shmtest
