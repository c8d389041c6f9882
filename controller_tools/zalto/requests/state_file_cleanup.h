// Deleting the controllers' initial-condition and snapshot files for a remote request. The files
// lie in the node folders "ZALTO\IC\Node<k>" and "ZALTO\Snap\Node<k>" (k = 1..49) of the program
// folder; the folders are built from the loop's numbers alone, never from the request. Only files
// directly in a node folder whose extension is ".simini" or ".simsnp" exactly (case included) are
// deleted; subfolders and Node50 are never touched.
#pragma once

#include "platform/log/log.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace dcs::zalto {

// The number of a state file's title ("Init_5Node_03SN" gives 3): the decimal text between
// "Node_" and the "SN" that ends the title; nothing when the title has no such text.
std::optional<std::int32_t> stateFileNumber(const std::string& title);

enum class StateFileKind { InitialCondition, Snapshot };

// Deletes every file of the kind in each node folder, or with `number` set (initial conditions
// only), the first file in name order whose number matches, at most one per folder. A failed
// deletion shows the system's text for the error with the caption "Error" and the deletion goes on.
void deleteNodeStateFiles(const std::filesystem::path& programFolder, StateFileKind kind,
                          std::optional<std::int32_t> number, Log& log);

} // namespace dcs::zalto
