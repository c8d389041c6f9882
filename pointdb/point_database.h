// The project's point database "\Project\DataBase\Rdb_e.rdb": a header and twelve typed lists of
// records, and the loading operation every program uses.
//
// File layout (object archive): leadWord int32, networkAddress string, secondWord int32,
// headerStrings (count + strings), recordCounts 12 x int32, reservedWords 9 x int32, then the twelve
// lists (count + object references) in the order of the members below.
#pragma once

#include "pointdb/records.h"
#include "platform/archive/archive_file.h"
#include "platform/file/file.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dcs {

using CNodePropList = CTypedObList<CNodeProp>;
using COSNodePropList = CTypedObList<COSNodeProp>;
using CCardPropList = CTypedObList<CCardProp>;
using CDataAIList = CTypedObList<CDataAI>;
using CDataRTList = CTypedObList<CDataRT>;
using CDataTCList = CTypedObList<CDataTC>;
using CDataAOList = CTypedObList<CDataAO>;
using CDataDIList = CTypedObList<CDataDI>;
using CDataDOList = CTypedObList<CDataDO>;
using CDataAMList = CTypedObList<CDataAM>;
using CDataDMList = CTypedObList<CDataDM>;
using CDataTMList = CTypedObList<CDataTM>;

struct PointDatabase {
    static constexpr std::size_t kListCount = 12;

    // Header. Only the network address and the first record count (the number of process
    // stations) mean anything to the programs; the rest is kept so that a file can be written back.
    std::int32_t leadWord = 0;
    std::string networkAddress;
    std::int32_t secondWord = 0;
    std::vector<std::string> headerStrings;
    std::array<std::int32_t, kListCount> recordCounts{};
    std::array<std::int32_t, 9> reservedWords{};

    CNodePropList listNodeProp;
    COSNodePropList listOSNodeProp;
    CCardPropList listCardProp;
    CDataAIList listDataAI;
    CDataRTList listDataRT;
    CDataTCList listDataTC;
    CDataAOList listDataAO;
    CDataDIList listDataDI;
    CDataDOList listDataDO;
    CDataAMList listDataAM;
    CDataDMList listDataDM;
    CDataTMList listDataTM;

    // Reads or writes the header and the twelve lists.
    void Serialize(CArchive& ar) { Serialize(ar, false); }
    // With `markerHeader` the address text and the int32 after the lead word are there only when
    // the lead word is the marker -1; otherwise the lead word stands for that int32 (secondWord
    // takes its value) and no address follows.
    void Serialize(CArchive& ar, bool markerHeader);

    // Calls f(list) for the twelve lists in file order.
    template <class F>
    void forEachList(F&& f)
    {
        f(listNodeProp);
        f(listOSNodeProp);
        f(listCardProp);
        f(listDataAI);
        f(listDataRT);
        f(listDataTC);
        f(listDataAO);
        f(listDataDI);
        f(listDataDO);
        f(listDataAM);
        f(listDataDM);
        f(listDataTM);
    }
    template <class F>
    void forEachList(F&& f) const
    {
        const_cast<PointDatabase*>(this)->forEachList([&f](const auto& list) { f(list); });
    }

    // Empties the lists and gives the header its initial values (all counts 0).
    void clear();

    // The number of process stations as the header states it.
    std::int32_t stationCount() const { return recordCounts[0]; }

    // The first process station record with this station number, or null.
    CNodeProp* findStation(std::int32_t station) const;
};

// The first record of a point list with this point number, or null.
template <class T>
T* findPoint(const CTypedObList<T>& list, std::int32_t pointNumber)
{
    for (const auto& p : list)
        if (p && p->m_pointNumber == pointNumber)
            return p.get();
    return nullptr;
}

// What a program does with the records after loading.
struct LoadOptions {
    bool resetAoWord9 = false; // set m_word9 of every CDataAO to 0 (the diagram editor and the report program)
    bool markerHeader = false; // the header as the gateways and the simulator link read it (see Serialize)
    // Called after each chunk read from the file (a test changes the file there).
    ChunkReadHook chunkRead;
};

struct LoadResult {
    enum class Status {
        Loaded,
        NotFound,   // no such file: lists empty, counts 0
        Unreadable, // the file exists but cannot be read: lists empty, counts 0
        Damaged,    // the archive is damaged: lists empty, counts 0, `error` says where
        Changed,    // the file was written while it was read: lists empty, counts 0, `message` tells the user
    };
    Status status = Status::NotFound;
    std::filesystem::path file;
    std::string message;               // empty when loaded
    std::optional<ArchiveError> error; // Damaged: kind, file name and byte offset
    std::size_t trailingBytes = 0;     // bytes after the twelfth list, which nothing reads

    bool ok() const { return status == Status::Loaded; }
};

// The registry of the twelve record classes.
const ClassRegistry& pointClassRegistry();

// programFolder + "\Project\DataBase\Rdb_e.rdb", folders matched without regard to case.
std::filesystem::path pointDatabasePath(const std::filesystem::path& programFolder);

// What a program tells its user of the point database `file` refused because it was written while
// it was read: the file named, and to try again in a while.
std::string pointDatabaseChangedMessage(const std::filesystem::path& file);

// What a program tells its user of the point database that `loaded` could not load, naming the
// file: missing, unreadable, empty, cut short or damaged, or written while it was read (then the
// text of pointDatabaseChangedMessage). Empty for a loaded one. The reader's own account (where a
// damaged file ends, the system's error) stays in `message` for the log.
std::string pointDatabaseFailureText(const LoadResult& loaded);

// Loads the project's point database into `db`. The lists are emptied first; whatever goes wrong,
// `db` is either completely loaded or empty with its header reset, never half read. A file written
// while it is read (cut, copied over, its time set) is refused as Changed, with the message of
// pointDatabaseChangedMessage; another file renamed over its path meanwhile, a link or a mode
// change leave the file opened as it was, and that file is loaded.
LoadResult LoadPointDatabase(PointDatabase& db, const std::filesystem::path& programFolder,
                             const LoadOptions& options = {});
// The same from a given file.
LoadResult loadPointDatabaseFile(PointDatabase& db, const std::filesystem::path& file,
                                 const LoadOptions& options = {});
// The same from bytes in memory; `fileName` names the source in errors.
LoadResult loadPointDatabaseFromBytes(PointDatabase& db, ByteView data, const std::string& fileName,
                                      const LoadOptions& options = {});

// The bytes of the point database file for `db` (with `markerHeader`, a lead word other than -1
// is written without the address text and the int32 behind it).
Bytes storePointDatabase(const PointDatabase& db, bool markerHeader = false);
// Writes the point database file, creating missing folders; replaces an existing file atomically.
// Throws FileError.
void savePointDatabase(const PointDatabase& db, const std::filesystem::path& file, bool markerHeader = false);

// The process-wide point database of programs that use the global lists.
extern PointDatabase g_pointDatabase;
extern CNodePropList& g_listNodeProp;
extern COSNodePropList& g_listOSNodeProp;
extern CCardPropList& g_listCardProp;
extern CDataAIList& g_listDataAI;
extern CDataRTList& g_listDataRT;
extern CDataTCList& g_listDataTC;
extern CDataAOList& g_listDataAO;
extern CDataDIList& g_listDataDI;
extern CDataDOList& g_listDataDO;
extern CDataAMList& g_listDataAM;
extern CDataDMList& g_listDataDM;
extern CDataTMList& g_listDataTM;

} // namespace dcs
