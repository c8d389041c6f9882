// The document of the programs whose frame carries the standard file commands but whose document
// holds nothing (Kalq, Gateway): a new document always succeeds, an opened file is read as nothing
// and a saved file is empty; and the list of the files used last, kept in the program's profile
// ("Recent File List", "File1" to "File<n>").
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dcs {

class EmptyDocument {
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

class RecentFileList {
public:
    // The list of `count` files under the profile key and program name.
    RecentFileList(std::string_view profileKey, std::string_view program, std::size_t count);
    // Reads the list from the profile.
    void Load();
    // Puts a file at the head of the list (once), keeps `count` and writes the list to the profile.
    void Add(const std::filesystem::path& file);
    const std::vector<std::string>& files() const { return m_files; }

private:
    std::string m_profileKey;
    std::string m_program;
    std::size_t m_count;
    std::vector<std::string> m_files;
};

} // namespace dcs
