// Loading an archive from a file in chunks, refused when the file changes meanwhile.
#include "platform/archive/archive_file.h"

#include "platform/file/file.h"
#include "platform/file/file_chunks.h"

#include <memory>

namespace dcs {

void loadArchiveFile(const std::filesystem::path& file, const ClassRegistry* registry,
                     const std::function<void(CArchive&)>& load, const ChunkReadHook& chunkRead)
{
    const std::unique_ptr<FileChunks> chunks = FileChunks::open(file);
    if (!chunks) {
        const Bytes data = readFile(file);
        CArchive ar(data, registry, file.string());
        load(ar);
        return;
    }
    const FileChunks& source = *chunks;
    CArchive ar(
        source.size(),
        [&source, &chunkRead](std::uint64_t offset, std::span<std::uint8_t> into) {
            source.read(offset, into);
            if (chunkRead)
                chunkRead(offset + into.size());
        },
        registry, file.string());
    try {
        load(ar);
    } catch (const ArchiveError&) {
        // Bytes of two versions read as one look damaged: the change is what to tell.
        source.checkUnchanged();
        throw;
    }
    source.checkUnchanged();
}

} // namespace dcs
