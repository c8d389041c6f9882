// The recent-file list.
#include "simulator/frame/recent_files.h"
#include "platform/registry/registry.h"

#include <algorithm>

namespace dcs::simulator {

namespace {

// Keeps the recent files in memory, newest first, and mirrors them in the profile as "File1" to
// "File4", so index 0 is "File1". Add and Remove write the list back at once, so ReadList must
// come first or the stored entries are overwritten.
std::string entry(std::size_t i) { return "File" + std::to_string(i + 1); }

} // namespace

void RecentFileList::ReadList()
{
    m_files.clear();
    for (std::size_t i = 0; i < kSize; ++i) {
        const std::string file = registry::profileString(kRegistryKey, m_application, kSection, entry(i), "");
        if (!file.empty())
            m_files.emplace_back(file);
    }
}

void RecentFileList::WriteList() const
{
    // Each slot is written, the unused ones as empty text, so that a removed file does not come
    // back at the next ReadList.
    for (std::size_t i = 0; i < kSize; ++i)
        registry::writeProfileString(kRegistryKey, m_application, kSection, entry(i),
                                     i < m_files.size() ? m_files[i].string() : std::string());
}

void RecentFileList::Add(const std::filesystem::path& file)
{
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(file, ec);
    if (ec)
        full = file;
    // Erasing first moves a known file up: A, B, C plus C gives C, A, B.
    m_files.erase(std::remove(m_files.begin(), m_files.end(), full), m_files.end());
    m_files.insert(m_files.begin(), full);
    if (m_files.size() > kSize)
        m_files.resize(kSize);
    WriteList();
}

void RecentFileList::Remove(std::size_t index)
{
    if (index >= m_files.size())
        return;
    m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(index));
    WriteList();
}

} // namespace dcs::simulator
