// Reading a station's faceplate file "\Project\Fbd\graph_<N>.fbd", which the compiler writes: one
// archived object list of the station's control blocks in document order, read back with the
// diagram's own block classes, so that every record (the extended device drive's included) is
// consumed exactly. Used by the operator stations' block index and the graphics editor's faceplates.
#pragma once

#include "diagram/model/qv_obj.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace dcs::diagram {

struct FaceplateFile {
    enum class Status {
        Read,
        NotFound, // the file cannot be opened
        Damaged,  // a record is short or damaged, or names a class that is no block class
    };
    Status status = Status::NotFound;
    std::vector<std::shared_ptr<CQvObj>> blocks; // empty unless Read
    std::string error;                           // Damaged: what, where and in which file
};

// The file of a station below a program folder (FaceplateFilePath).
FaceplateFile ReadFaceplateFile(const std::filesystem::path& file);
// The same from bytes; `fileName` names them in errors.
FaceplateFile ParseFaceplateFile(ByteView bytes, const std::string& fileName = {});

} // namespace dcs::diagram
