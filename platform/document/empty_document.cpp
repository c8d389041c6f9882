// The empty document and the recent-file list.
#include "platform/document/empty_document.h"

#include "platform/file/file.h"
#include "platform/registry/registry.h"

#include <algorithm>
#include <fstream>

namespace dcs {

namespace {

constexpr std::string_view kRecentSection = "Recent File List";

std::string entryName(std::size_t i) { return "File" + std::to_string(i + 1); }

} // namespace

bool EmptyDocument::OnNewDocument()
{
    m_pathName.clear();
    return true;
}

bool EmptyDocument::OnOpenDocument(const std::filesystem::path& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    // On Linux a stream can open a directory without an error, so directories are refused
    // separately.
    if (!in || std::filesystem::is_directory(file)) {
        error = "cannot open " + file.string();
        return false;
    }
    // Set only after the checks, so a failed open keeps the former path.
    m_pathName = file;
    return true;
}

bool EmptyDocument::OnSaveDocument(const std::filesystem::path& file, std::string& error)
{
    try {
        writeFileAtomic(file, std::string_view());
    } catch (const FileError& e) {
        error = e.what();
        return false;
    }
    m_pathName = file;
    return true;
}

RecentFileList::RecentFileList(std::string_view profileKey, std::string_view program, std::size_t count)
    : m_profileKey(profileKey), m_program(program), m_count(count)
{
}

void RecentFileList::Load()
{
    m_files.clear();
    for (std::size_t i = 0; i < m_count; ++i) {
        std::string file = registry::profileString(m_profileKey, m_program, kRecentSection, entryName(i), "");
        // Blank entries are skipped, so gaps close up: with only File1 and File3 filled, the list
        // has two files.
        if (!file.empty())
            m_files.push_back(std::move(file));
    }
}

void RecentFileList::Add(const std::filesystem::path& file)
{
    const std::string name = file.string();
    // Erasing first makes a file used again move to the head: adding c to a, b, c gives c, a, b.
    // The match is on the exact path text, so two spellings of one path stay two entries.
    std::erase(m_files, name);
    m_files.insert(m_files.begin(), name);
    if (m_files.size() > m_count)
        m_files.resize(m_count);
    // All m_count entries are written, blank past the end of the list, so no older name survives
    // there; Load passes over the blanks.
    for (std::size_t i = 0; i < m_count; ++i)
        registry::writeProfileString(m_profileKey, m_program, kRecentSection, entryName(i),
                                     i < m_files.size() ? m_files[i] : std::string());
}

} // namespace dcs
