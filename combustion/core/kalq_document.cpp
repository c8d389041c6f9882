// The empty document and the recent-file list.
#include "combustion/core/kalq_document.h"

#include "combustion/core/kalq_texts.h"
#include "platform/file/file.h"
#include "platform/registry/registry.h"

#include <algorithm>
#include <fstream>

namespace dcs::combustion {

namespace {

// Remembers the path of a document that has no contents, and keeps a list of recent files, newest
// first, in step with the profile. Load and Add share this section and the names from entryName,
// where index 0 is "File1". Add writes every slot from memory without reading the profile, so Load
// has to run first or the stored entries are lost.
constexpr std::string_view kRecentSection = "Recent File List";

std::string entryName(std::size_t i) { return "File" + std::to_string(i + 1); }

} // namespace

bool CKalqDoc::OnNewDocument()
{
    m_pathName.clear();
    return true;
}

bool CKalqDoc::OnOpenDocument(const std::filesystem::path& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    // On Linux a stream can open a folder for reading, hence the separate check.
    if (!in || std::filesystem::is_directory(file)) {
        error = "cannot open " + file.string();
        return false;
    }
    m_pathName = file;
    return true;
}

bool CKalqDoc::OnSaveDocument(const std::filesystem::path& file, std::string& error)
{
    try {
        writeFileAtomic(file, std::string_view());
    } catch (const FileError& e) {
        error = e.what();
        return false;
    }
    // Reached only after a successful write; a failure leaves the former path in place.
    m_pathName = file;
    return true;
}

void RecentFileList::Load()
{
    m_files.clear();
    for (std::size_t i = 0; i < kRecentFiles; ++i) {
        std::string file = registry::profileString(kProfileKey, kAppName, kRecentSection, entryName(i), "");
        if (!file.empty())
            m_files.push_back(std::move(file));
    }
}

void RecentFileList::Add(const std::filesystem::path& file)
{
    const std::string name = file.string();
    // Removing the name first moves a known file instead of doubling it: A, B, C, D with C added
    // becomes C, A, B, D.
    std::erase(m_files, name);
    m_files.insert(m_files.begin(), name);
    if (m_files.size() > kRecentFiles)
        m_files.resize(kRecentFiles);
    // Unused slots are written as empty strings, which Load skips.
    for (std::size_t i = 0; i < kRecentFiles; ++i)
        registry::writeProfileString(kProfileKey, kAppName, kRecentSection, entryName(i),
                                     i < m_files.size() ? m_files[i] : std::string());
}

} // namespace dcs::combustion
