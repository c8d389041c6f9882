// Whole-file access: reading a file at once, replacing a file so that readers never see half of
// it, and copying a file that way (appending durably: durable_append.h).
#pragma once

#include "platform/bytes/bytes.h"

#include <filesystem>
#include <span>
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

// Replaces a file safely: writes a temporary file in the same folder, syncs it to the disk, renames
// it over the target and syncs the folder, so readers see either the old or the new file, never a
// half-written one, also after a power loss. A failure before the rename leaves the old file as it
// was. The new file gets the permission bits `mode`.
void writeFileAtomic(const std::filesystem::path& path, ByteView data, unsigned mode = 0644);
inline void writeFileAtomic(const std::filesystem::path& path, std::string_view data, unsigned mode = 0644)
{
    writeFileAtomic(path, ByteView(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), mode);
}

// The bytes of a text, for the writers above.
inline ByteView asBytes(std::string_view s)
{
    return ByteView(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// One file of a set that is replaced together.
struct FileReplacement {
    std::filesystem::path path;
    ByteView data;
};

// Replaces several files together, so that readers find either all old or all new files (apart
// from the short moment of the renames): first every new file is written to a temporary file
// beside its target and flushed; then the targets are renamed over one after the other, each old
// file kept under a hard link (or a copy) until all are in place. When a temporary cannot be
// written or a rename fails, every target replaced so far gets its old file back (a target that did
// not exist is removed again), no temporary is left, and FileError is thrown.
void replaceFilesTogether(std::span<const FileReplacement> files, unsigned mode = 0644);

// Copies `from` over `to` through writeFileAtomic. Throws FileError.
void copyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace dcs
