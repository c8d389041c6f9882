// The merging of relation table files into one table: every file's relation list read first (a
// file that cannot be opened or read stops the merge before anything is merged), then each
// relation checked with the rules of the open check, in file order and table order; the relations
// that pass are added and booked, the others dropped, every finding kept.
#pragma once

#include "simulator/host/simulator_point_table.h"
#include "simulator/points/open_check.h"
#include "simulator/points/point_lists.h"
#include "simulator/relations/relation_table.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dcs::simulator {

// The relation lists of the files to merge, in file order.
struct MergeSources {
    struct File {
        std::filesystem::path path;
        CTypedObList<CRelationshipItem> relations;
    };
    std::vector<File> files;
    std::size_t total = 0; // the relations of all files
};

// A file that could not be read, and why.
struct MergeReadError {
    std::filesystem::path file;
    std::string reason;
    // The message that names them.
    std::string message() const;
};

// Reads the relation list of every file. The first file that cannot be opened or is not a readable
// relation table file is returned as the error; the lists read are then of no use.
MergeSources ReadMergeSources(const std::vector<std::filesystem::path>& files, std::optional<MergeReadError>& error);

// The merge into `table`, whose relation list and link bookkeeping the caller emptied: each
// relation checked as the open check checks it (findings appended to `check`, their file the
// relation's file); a relation that passes is made valid and appended, one that fails is dropped.
// `step` is called after each relation. Returns the number of relations added.
std::size_t MergeRelations(MergeSources& sources, DcsPointLists& points, RelationTable& table,
                           const SimulatorTables& sim, const CheckOptions& options,
                           std::vector<CRelationEntry>& check, const std::function<void()>& step = {});

} // namespace dcs::simulator
