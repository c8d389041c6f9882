// Reading faceplate files.
#include "diagram/compiler/faceplate_file.h"

#include "diagram/blocks/registry/block_classes.h"
#include "diagram/model/diagram_classes.h"
#include "platform/file/file.h"

namespace dcs::diagram {

// The block classes must be registered before the archive looks up class names in the registry.
// The list is local and copied into the result only after the whole of it has been read, so an
// ArchiveError midway leaves blocks empty and only the error text set.
FaceplateFile ParseFaceplateFile(ByteView bytes, const std::string& fileName)
{
    RegisterBlockClasses();
    FaceplateFile result;
    try {
        CArchive ar(bytes, &DiagramClassRegistry(), fileName);
        CTypedObList<CQvObj> list;
        list.Serialize(ar);
        result.blocks.assign(list.begin(), list.end());
        result.status = FaceplateFile::Status::Read;
    } catch (const ArchiveError& e) {
        result.status = FaceplateFile::Status::Damaged;
        result.error = e.what();
    }
    return result;
}

FaceplateFile ReadFaceplateFile(const std::filesystem::path& file)
{
    Bytes data;
    try {
        data = readFile(file);
    } catch (const FileError&) {
        // A default result already has the status NotFound.
        return {};
    }
    return ParseFaceplateFile(data, file.string());
}

} // namespace dcs::diagram
