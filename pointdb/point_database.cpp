/*
 * Loads and stores the point database as one archive, running the same Serialize in both
 * directions so that the two layouts stay alike. A load empties the database, opens an archive
 * over given bytes or over a file read in chunks, and runs Serialize on it. Archive and file
 * errors thrown on the way become a status in the LoadResult, with the database emptied again.
 * Storing builds all the bytes in memory first, and saving then writes them to the file.
 */
#include "pointdb/point_database.h"

#include "platform/file/file.h"
#include "platform/archive/archive_file.h"
#include "platform/file/file_chunks.h"
#include "platform/paths/paths.h"

#include <system_error>

namespace dcs {

// The order of the statements is the file format. With markerHeader, a leadWord of -1 says that
// the address and the second word follow. Any other value stands alone: 7 loads as leadWord 7 and
// secondWord 7, and the address is not read.
void PointDatabase::Serialize(CArchive& ar, bool markerHeader)
{
    ar.Exchange(leadWord);
    if (!markerHeader || leadWord == -1) {
        ar.Exchange(networkAddress);
        ar.Exchange(secondWord);
    } else if (!ar.IsStoring()) {
        secondWord = leadWord;
    }
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<std::uint32_t>(headerStrings.size()));
        for (const auto& s : headerStrings)
            ar.WriteString(s);
    } else {
        std::uint32_t n = ar.ReadCount();
        // Checked ahead of reserve(), which would otherwise ask for memory for whatever count the
        // bytes state.
        ar.CheckCount(n, 1);
        std::vector<std::string> strings;
        strings.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i)
            strings.push_back(ar.ReadString());
        headerStrings = std::move(strings);
    }
    // No count is written in front of these or of the reserved words, so how many there are is
    // part of the format.
    for (auto& c : recordCounts)
        ar.Exchange(c);
    for (auto& w : reservedWords)
        ar.Exchange(w);
    forEachList([&ar](auto& list) { list.Serialize(ar); });
}

// Resets what Serialize may leave untouched as well, such as the address under a header without
// the marker, so that nothing of an earlier load shows through.
void PointDatabase::clear()
{
    leadWord = 0;
    networkAddress.clear();
    secondWord = 0;
    headerStrings.clear();
    recordCounts.fill(0);
    reservedWords.fill(0);
    forEachList([](auto& list) { list.RemoveAll(); });
}

CNodeProp* PointDatabase::findStation(std::int32_t station) const
{
    // A linear search that passes over null entries; the first match wins. The list keeps
    // ownership of the object returned.
    for (const auto& p : listNodeProp)
        if (p && p->m_station == station)
            return p.get();
    return nullptr;
}

const ClassRegistry& pointClassRegistry()
{
    // Built once, at the first call, and shared by all later loads; initialising a local static is
    // thread-safe.
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        registerPointClasses(r);
        return r;
    }();
    return registry;
}

std::filesystem::path pointDatabasePath(const std::filesystem::path& programFolder)
{
    return resolvePath(programFolder, "\\Project\\DataBase\\Rdb_e.rdb");
}

std::string pointDatabaseChangedMessage(const std::filesystem::path& file)
{
    return "点数据库文件" + file.string() + "在读取时被改写，请稍后重试。";
}

std::string pointDatabaseFailureText(const LoadResult& loaded)
{
    const std::string file = loaded.file.string();
    switch (loaded.status) {
    case LoadResult::Status::Loaded:
        return {};
    case LoadResult::Status::NotFound:
        return "找不到点数据库文件" + file + "。";
    case LoadResult::Status::Unreadable:
        return "点数据库文件" + file + "不能读取。";
    case LoadResult::Status::Damaged:
        return "点数据库文件" + file + "不完整或已损坏，不能读取。";
    case LoadResult::Status::Changed:
        // Leaves the switch for the shared text below, the same one loadWith puts into the
        // message.
        break;
    }
    return pointDatabaseChangedMessage(loaded.file);
}

namespace {

// Loads through `load`, which hands the reading of `db` an archive; ArchiveError and FileError
// thrown there are the load's failures.
template <class Load>
LoadResult loadWith(PointDatabase& db, const std::filesystem::path& file, const LoadOptions& options, Load&& load)
{
    LoadResult result;
    result.file = file;
    db.clear();
    try {
        load([&](CArchive& ar) {
            db.Serialize(ar, options.markerHeader);
            // Bytes left after the last list are recorded for the caller and do not make the load
            // fail.
            result.trailingBytes = ar.remaining();
        });
    } catch (const ArchiveError& e) {
        // Nothing half read stays behind.
        db.clear();
        result.status = LoadResult::Status::Damaged;
        result.message = e.what();
        result.error = e;
        return result;
    } catch (const FileChangedError&) {
        // Handled ahead of FileError, so that a file rewritten during the read gets its own status
        // and not Unreadable.
        db.clear();
        result.status = LoadResult::Status::Changed;
        result.message = pointDatabaseChangedMessage(file);
        return result;
    } catch (const FileError& e) {
        db.clear();
        result.status = LoadResult::Status::Unreadable;
        result.message = e.what();
        return result;
    }
    // Runs only after a complete load, on the objects in memory; the source is not changed.
    if (options.resetAoWord9)
        for (const auto& ao : db.listDataAO)
            if (ao)
                ao->m_word9 = 0;
    result.status = LoadResult::Status::Loaded;
    return result;
}

} // namespace

LoadResult loadPointDatabaseFromBytes(PointDatabase& db, ByteView data, const std::string& fileName,
                                      const LoadOptions& options)
{
    return loadWith(db, fileName, options, [&](const auto& serialize) {
        CArchive ar(data, &pointClassRegistry(), fileName);
        serialize(ar);
    });
}

LoadResult loadPointDatabaseFile(PointDatabase& db, const std::filesystem::path& file,
                                 const LoadOptions& options)
{
    // Needed here too, because the NotFound return below never reaches loadWith.
    db.clear();
    std::error_code ec;
    // With the error code, exists() does not throw; a path that cannot be examined counts as not
    // found.
    if (!std::filesystem::exists(file, ec)) {
        LoadResult result;
        result.status = LoadResult::Status::NotFound;
        result.file = file;
        result.message = "point database not found: " + file.string();
        return result;
    }
    // The loader holds one chunk of the file at a time, and a file written meanwhile is refused.
    return loadWith(db, file, options, [&](const auto& serialize) {
        loadArchiveFile(file, &pointClassRegistry(), serialize, options.chunkRead);
    });
}

LoadResult LoadPointDatabase(PointDatabase& db, const std::filesystem::path& programFolder,
                             const LoadOptions& options)
{
    return loadPointDatabaseFile(db, pointDatabasePath(programFolder), options);
}

Bytes storePointDatabase(const PointDatabase& db, bool markerHeader)
{
    CArchive ar;
    // Storing only reads the members; Serialize is shared with loading and so not const.
    const_cast<PointDatabase&>(db).Serialize(ar, markerHeader);
    return ar.takeBuffer();
}

void savePointDatabase(const PointDatabase& db, const std::filesystem::path& file, bool markerHeader)
{
    // Serialized before the disk is touched, so an error while storing leaves folder and file as
    // they were.
    Bytes data = storePointDatabase(db, markerHeader);
    if (file.has_parent_path()) {
        std::error_code ec;
        // A folder that already exists is no error here.
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec)
            throw FileError("cannot create the folder " + file.parent_path().string() + ": " + ec.message());
    }
    writeFileAtomic(file, data);
}

} // namespace dcs
