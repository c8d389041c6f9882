// Graphic's profile.
#include "graphic_editor/doc/graphic_profile.h"

#include "graphic_editor/doc/graphic_texts.h"
#include "platform/registry/registry.h"

#include <algorithm>

namespace dcs::graphics {

// Keeps Graphic's settings in the registry store under one fixed key and application name, which
// the four wrappers add to each read and write. The recent file list and the tool box state go
// through these wrappers. RecentFileList works on a copy in memory that Add and Remove write back
// whole, so Load has to run first or the stored entries are overwritten by a list that never held
// them.
std::string ProfileString(std::string_view section, std::string_view entry, std::string_view fallback)
{
    return registry::profileString(kRegistryKey, kAppName, section, entry, fallback);
}

std::uint32_t ProfileInt(std::string_view section, std::string_view entry, std::uint32_t fallback)
{
    return registry::profileInt(kRegistryKey, kAppName, section, entry, fallback);
}

bool WriteProfileString(std::string_view section, std::string_view entry, std::string_view value)
{
    return registry::writeProfileString(kRegistryKey, kAppName, section, entry, value);
}

bool WriteProfileInt(std::string_view section, std::string_view entry, std::uint32_t value)
{
    return registry::writeProfileInt(kRegistryKey, kAppName, section, entry, value);
}

namespace {

constexpr std::string_view kRecentSection = "Recent File List";
constexpr std::string_view kBarSection = "Setting";

// Stored names count from one: index 0 is "File1", index 3 is "File4".
std::string RecentEntry(std::size_t k) { return "File" + std::to_string(k + 1); }

} // namespace

void RecentFileList::Load()
{
    m_files.clear();
    for (std::size_t k = 0; k < kSize; ++k) {
        const std::string file = ProfileString(kRecentSection, RecentEntry(k), "");
        // An empty slot is skipped and does not end the loop, so a gap closes up: with just File1
        // and File3 set, the list gets two entries.
        if (!file.empty())
            m_files.emplace_back(file);
    }
}

void RecentFileList::Add(const std::filesystem::path& file)
{
    // Erasing first moves a listed picture to the front without pushing another one out. Paths are
    // compared as spelled, so two spellings of one file count as two entries.
    std::erase(m_files, file);
    m_files.insert(m_files.begin(), file);
    if (m_files.size() > kSize)
        m_files.resize(kSize);
    Save();
}

void RecentFileList::Remove(const std::filesystem::path& file)
{
    std::erase(m_files, file);
    Save();
}

void RecentFileList::Save() const
{
    // Slots past the end of the list are written empty; otherwise a removed entry would come back
    // at the next Load.
    for (std::size_t k = 0; k < kSize; ++k)
        WriteProfileString(kRecentSection, RecentEntry(k), k < m_files.size() ? m_files[k].string() : "");
}

std::optional<ToolBoxState> LoadToolBoxState()
{
    // Serves as the fallback for a missing entry; SaveToolBoxState writes only 0 or 1, so it
    // cannot be mistaken for a saved value.
    constexpr std::uint32_t kNone = 0xFFFFFFFF;
    const std::uint32_t visible = ProfileInt(kBarSection, "ToolBoxVisible", kNone);
    if (visible == kNone)
        return std::nullopt;
    ToolBoxState s;
    // Coordinates are stored unsigned and cast back, so a place left of the main screen survives:
    // -8 is stored as 4294967288 and read as -8.
    s.x = static_cast<std::int32_t>(ProfileInt(kBarSection, "ToolBoxX", 0));
    s.y = static_cast<std::int32_t>(ProfileInt(kBarSection, "ToolBoxY", 0));
    s.visible = visible != 0;
    return s;
}

void SaveToolBoxState(const ToolBoxState& state)
{
    WriteProfileInt(kBarSection, "ToolBoxX", static_cast<std::uint32_t>(state.x));
    WriteProfileInt(kBarSection, "ToolBoxY", static_cast<std::uint32_t>(state.y));
    WriteProfileInt(kBarSection, "ToolBoxVisible", state.visible ? 1 : 0);
}

} // namespace dcs::graphics
