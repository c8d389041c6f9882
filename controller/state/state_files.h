// Initial-condition (".simini") and snapshot (".simsnp") files: the dynamic state of a station,
// the state record of every point and the runtime and value records of every block instance.
//
// File (little-endian, every integer an int32, records byte for byte as the tables keep them):
//   nine point counts (AI RT TC AO DI DO AM DM TM);
//   per point kind in that order, per point: pointId, state record;
//   total block count (execution-list entries); K; K kind sections:
//     type code, n, n x (block id, runtime record R bytes, value record V bytes).
// Kinds are written in a fixed order (kStateSectionOrder) and read in any order.
//
// Files live in ZALTO\IC\Node<N>\Init_<N>Node_<SN>SN.simini and
// ZALTO\Snap\Node<N>\Snap_<N>Node_<SN>SN.simsnp below the program folder.
#pragma once

#include "controller/tables/controller_state.h"
#include "controller/tables/settings.h"
#include "platform/bytes/bytes.h"
#include "platform/file/file.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace dcs::controller {

enum class StateKind { InitialCondition, Snapshot };

// 'i' and 's'; nothing for any other character.
std::optional<StateKind> stateKindOf(char c);

// The texts of a kind: file names and reply lines ("%d" the station number).
struct StateKindTexts {
    const char* folder;          // "IC", "Snap"
    const char* prefix;          // "Init", "Snap"
    const char* extension;       // ".simini", ".simsnp"
    const char* writeError;      // "WRITEINIERROR"
    const char* readError;       // "READINIERROR"
    const char* saveStarted;     // "DPU%d站开始保存初始条件数据"
    const char* saveDone;        // "DPU%d站保存初始条件数据完毕"
    const char* loadStarted;     // "---- DPU %d 站 开始 读取初始条件数据"
    const char* loadDone;        // "**** DPU %d 站 读取初始条件 数据完毕"
};
const StateKindTexts& stateTexts(StateKind kind);

// ZALTO\IC\Node<N> or ZALTO\Snap\Node<N> below the program folder.
std::filesystem::path stateFolder(const ControllerSettings& settings, StateKind kind);
// The state file of a station and state number.
std::filesystem::path stateFilePath(const ControllerSettings& settings, StateKind kind, std::int32_t sn);

// Type codes in the order the save writes their sections.
extern const std::vector<TypeCode> kStateSectionOrder;

class StateFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A station's state as a file holds it.
struct StateImage {
    struct PointSection {
        std::vector<std::int32_t> ids;
        std::vector<std::uint8_t> records; // ids.size() x the kind's state record size
    };
    struct KindSection {
        std::int32_t typeCode = 0;
        std::vector<std::int32_t> ids;
        std::vector<std::uint8_t> runtime; // ids.size() x R
        std::vector<std::uint8_t> values;  // ids.size() x V
    };
    std::array<PointSection, kPointKindCount> points; // database order
    std::int32_t totalBlocks = 0;
    std::vector<KindSection> kinds;
};

// Bytes of a point kind's state record (database order).
std::size_t pointStateSize(PointKind kind);

// The current state of the tables (the caller holds the controller lock).
StateImage captureState(ControllerTables& tables);
// The file's bytes.
Bytes encodeStateFile(const StateImage& image);
// Reads a state file; throws StateFileError naming the offset of the first thing that does not
// fit (short file, negative or impossible count, unknown type code, bytes behind the last section).
StateImage decodeStateFile(ByteView data);

struct RestoreReport {
    std::size_t pointsRestored = 0;
    std::size_t blocksRestored = 0;
    std::size_t unmatchedRecords = 0; // file records without a current point or instance
};

// Writes the image into the tables (the caller holds the controller lock), matching points and
// instances by id: each file record goes to the first current point or instance of its kind with
// that id that has not yet received one; records without one are skipped (and counted, however
// many), points and instances the file lacks keep their state. A point keeps its own
// `fileOffset`; an instance gets its value record and the runtime bytes in front of
// `recordOffset`, and its inputs are connected (an instance restored before its first execution
// would otherwise never connect them).
RestoreReport restoreState(ControllerTables& tables, const StateImage& image);

// The DSN / DIN deletion: the state files of the kind in this station's folder whose names follow
// the pattern with this station's number, all of them for a negative selector, those with state
// number `selector` for a positive one, none for 0. Returns the files that could not be deleted.
std::vector<std::filesystem::path> deleteStateFiles(const ControllerSettings& settings, StateKind kind,
                                                    std::int32_t selector);

// Station and state number of a state file name ("Init_3Node_12SN.simini"), or nothing when the
// name does not follow the kind's pattern (the extension's case included).
struct StateFileName {
    std::int32_t station;
    std::int32_t sn;
};
std::optional<StateFileName> parseStateFileName(StateKind kind, const std::string& fileName);

} // namespace dcs::controller
