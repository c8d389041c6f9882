// The recent-file list of a File menu: at most four files, the latest first, kept in the profile
// under "Local AppWizard-Generated Applications\<application>\Recent File List" ("File1" ...).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dcs::simulator {

class RecentFileList {
public:
    static constexpr const char* kRegistryKey = "Local AppWizard-Generated Applications";
    static constexpr const char* kApplication = "Nexlo";
    static constexpr const char* kSection = "Recent File List";
    static constexpr std::size_t kSize = 4;

    explicit RecentFileList(std::string application = kApplication) : m_application(std::move(application)) {}

    // Reads the list from the profile.
    void ReadList();
    void WriteList() const;
    // A file opened or saved under its name goes to the top (once).
    void Add(const std::filesystem::path& file);
    void Remove(std::size_t index);

    const std::vector<std::filesystem::path>& files() const { return m_files; }

private:
    std::string m_application;
    std::vector<std::filesystem::path> m_files;
};

} // namespace dcs::simulator
