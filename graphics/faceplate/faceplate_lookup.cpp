// The block lookup in a station's faceplate file, read with the diagram's own block classes.
#include "graphics/faceplate/faceplate_lookup.h"

#include "diagram/compiler/compiler.h"
#include "diagram/compiler/faceplate_file.h"

namespace dcs::graphics {

// The file is read afresh on each call, and page and pageBlock are assigned only after a complete
// read, so the two early returns leave the caller's values as they were.
int LookUpBlockInDiagram(const std::filesystem::path& workingFolder, int station, int blockNumber, int& page,
                         int& pageBlock, std::string* error)
{
    const auto file = diagram::ReadFaceplateFile(diagram::FaceplateFilePath(workingFolder, station));
    switch (file.status) {
    case diagram::FaceplateFile::Status::NotFound: return lookup_result::NoFile;
    case diagram::FaceplateFile::Status::Damaged:
        if (error)
            *error = file.error;
        return lookup_result::Damaged;
    case diagram::FaceplateFile::Status::Read: break;
    }
    // The sequence number sought is compared with rectCount, not with m_blockNumber, which is only
    // the number in page. Should two blocks carry the same rectCount, the first in file order
    // wins.
    for (const auto& block : file.blocks)
        if (block->rectCount == blockNumber) {
            page = block->m_page;
            pageBlock = block->m_blockNumber;
            return lookup_result::Found;
        }
    page = 0;
    pageBlock = 0;
    return lookup_result::NotFound;
}

} // namespace dcs::graphics
