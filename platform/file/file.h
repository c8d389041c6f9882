// Whole-file access: reading a file at once, replacing a file so that readers never see half of
// it, and copying a file that way.
#pragma once

#include "platform/bytes/bytes.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace dcs {

// Errors of whole-file access; the message names the file.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a whole file. Throws FileError when it cannot be opened or read.
Bytes readFile(const std::filesystem::path& path);

// Replaces a file safely: writes a temporary file in the same folder, flushes it and renames it
// over the target, so readers see either the old or the new file, never a half-written one.
// The new file gets the permission bits `mode`.
void writeFileAtomic(const std::filesystem::path& path, ByteView data, unsigned mode = 0644);
inline void writeFileAtomic(const std::filesystem::path& path, std::string_view data, unsigned mode = 0644)
{
    writeFileAtomic(path, ByteView(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), mode);
}

// Copies `from` over `to` through writeFileAtomic. Throws FileError.
void copyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace dcs
