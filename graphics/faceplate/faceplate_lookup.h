// Where a control block lies in its station's diagram: page 223 reads the faceplate file
// "\Project\Fbd\graph_<station>.fbd" that the diagram compiler writes and finds the block by its
// computation sequence number.
#pragma once

#include <filesystem>
#include <string>

namespace dcs::graphics {

namespace lookup_result {
inline constexpr int Found = 0;
inline constexpr int NotFound = 1; // page and number in page set to 0
inline constexpr int NoFile = -1;  // the file cannot be opened; page and number kept
inline constexpr int Damaged = -2; // the file is cut short or damaged; page and number kept
} // namespace lookup_result

// Looks up block `blockNumber` of `station` in the faceplate file below `workingFolder`. On
// Found, `page` and `pageBlock` are the block's page and number in page. `error` (when given)
// receives what is wrong with a damaged file.
int LookUpBlockInDiagram(const std::filesystem::path& workingFolder, int station, int blockNumber, int& page,
                         int& pageBlock, std::string* error = nullptr);

} // namespace dcs::graphics
