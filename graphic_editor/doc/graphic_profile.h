// Graphic's values in the registry store, under "Local KR7700 DCS" and "Graphic": the recent file
// list ("Recent File List", "File1" to "File4"), the tool box's place and visibility ("Setting")
// and the tip of the day ("Tip": "FilePos", "TimeStamp", "StartUp").
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::graphics {

std::string ProfileString(std::string_view section, std::string_view entry, std::string_view fallback);
std::uint32_t ProfileInt(std::string_view section, std::string_view entry, std::uint32_t fallback);
bool WriteProfileString(std::string_view section, std::string_view entry, std::string_view value);
bool WriteProfileInt(std::string_view section, std::string_view entry, std::uint32_t value);

// The four most recently opened or saved pictures, newest first.
class RecentFileList {
public:
    static constexpr std::size_t kSize = 4;

    // The list as the profile holds it.
    void Load();
    // `file` to the front (once); the profile is written.
    void Add(const std::filesystem::path& file);
    // Drops an entry that can no longer be opened; the profile is written.
    void Remove(const std::filesystem::path& file);
    const std::vector<std::filesystem::path>& Files() const { return m_files; }

private:
    void Save() const;
    std::vector<std::filesystem::path> m_files;
};

// The tool box's place on the screen and whether it is shown.
struct ToolBoxState {
    int x = 0;
    int y = 0;
    bool visible = true;
};
std::optional<ToolBoxState> LoadToolBoxState();
void SaveToolBoxState(const ToolBoxState& state);

} // namespace dcs::graphics
