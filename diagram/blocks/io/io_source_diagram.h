// Reading the object list of another station's saved diagram file, as the station connectors, the
// compiler and the copy lists need it: the first two int32 of the file are passed over, then the
// object list is read as the document reads it.
#pragma once

#include "diagram/model/qv_obj.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace dcs::diagram {

using SourceObjects = std::vector<std::shared_ptr<CQvObj>>;

// The objects of "\Project\Fbd\dovo_<station>.fbd" below the folder (empty: the program folder);
// nothing when the file cannot be opened or read as a diagram.
std::optional<SourceObjects> ReadSourceDiagram(const std::filesystem::path& programFolder, int station);
// The same for a given file.
std::optional<SourceObjects> ReadDiagramObjects(const std::filesystem::path& file);

} // namespace dcs::diagram
