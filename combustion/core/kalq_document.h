// CKalqDoc, the empty document of Kalq: a new document always succeeds, an opened file is read as
// nothing and a saved file is empty; and the list of the four files used last, kept in the
// program's profile ("Recent File List", "File1" to "File4").
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dcs::combustion {

class CKalqDoc {
public:
    bool OnNewDocument();
    // False, with the reason in `error`, when the file cannot be opened for reading.
    bool OnOpenDocument(const std::filesystem::path& file, std::string& error);
    // Writes an empty file in place of `file`; false, with the reason, when it cannot be written.
    bool OnSaveDocument(const std::filesystem::path& file, std::string& error);
    const std::filesystem::path& pathName() const { return m_pathName; }

private:
    std::filesystem::path m_pathName;
};

inline constexpr std::size_t kRecentFiles = 4;

class RecentFileList {
public:
    // Reads the list from the profile.
    void Load();
    // Puts a file at the head of the list (once), keeps four and writes the list to the profile.
    void Add(const std::filesystem::path& file);
    const std::vector<std::string>& files() const { return m_files; }

private:
    std::vector<std::string> m_files;
};

} // namespace dcs::combustion
