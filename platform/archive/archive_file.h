// Loading an object archive from a file: a regular file is read front to back in chunks, and one
// written while it loads (cut, grown, copied over, its time set) is refused rather than taken as a
// mix of its versions; another file renamed over its path meanwhile leaves the one opened to load
// whole.
#pragma once

#include "platform/archive/archive.h"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace dcs {

// Called after each chunk read, with the number of bytes read so far (a test changes the file
// there).
using ChunkReadHook = std::function<void(std::uint64_t bytesRead)>;

// Hands `load` an archive over `file` (with `registry`); `load` takes from it what it needs and may
// stop before its end. A file that is no regular file (a pipe) is read whole first. Throws
// FileError, naming the file, when it cannot be opened or read; FileChangedError, naming it and
// saying what was seen, when it changed before `load` was done, also when the mix of its versions
// looked damaged; ArchiveError when it is damaged.
void loadArchiveFile(const std::filesystem::path& file, const ClassRegistry* registry,
                     const std::function<void(CArchive&)>& load, const ChunkReadHook& chunkRead = {});

} // namespace dcs
