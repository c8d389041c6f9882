// What the about box tells of the computer: its physical memory and the free space of the file
// system that holds the current folder (whose mount point stands where a drive letter would).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace dcs::combustion {

// "%lu KB": the physical memory in kilobytes (bytes / 1024, truncated).
std::string PhysicalMemoryText();
std::string PhysicalMemoryText(std::uint64_t bytes);

// "%lu KB Free on %s:" with the free kilobytes available to the program and the mount point of
// the file system that holds `folder`; "Unavailable" when that cannot be read.
std::string FreeSpaceText(const std::filesystem::path& folder);
std::string FreeSpaceText(std::optional<std::uint64_t> freeBytes, const std::string& mountPoint);

// The mount point of the file system that holds `path` (the last folder on the way up from it
// that lies on the same device); nothing when `path` cannot be inspected.
std::optional<std::filesystem::path> MountPointOf(const std::filesystem::path& path);

} // namespace dcs::combustion
