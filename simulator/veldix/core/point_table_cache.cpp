// Reading and writing the point table cache.
#include "simulator/veldix/core/point_table_cache.h"
#include "platform/file/file.h"
#include "platform/paths/paths.h"

#include <algorithm>

namespace dcs::veldix {

namespace {

// Turns the relation list into archive bytes and back, and moves those bytes to and from the file.
// Reading and parsing are separate steps, so bytes can be checked without a file. The registry
// admits CDataRelationItem alone, and failures of file or archive come back as text instead of
// exceptions.
const ClassRegistry& cacheClasses()
{
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        r.add(DCS_RUNTIME_CLASS(CDataRelationItem));
        return r;
    }();
    return registry;
}

std::string refusal(const std::string& fileName, const std::string& why)
{
    return "点表缓存文件" + fileName + "读取出错: " + why;
}

} // namespace

std::filesystem::path pointTableCachePath(const std::filesystem::path& programFolder)
{
    return resolvePath(programFolder, kPointTableCacheFile);
}

std::variant<RelationList, std::string> readPointTableCacheBytes(ByteView data, const std::string& fileName)
{
    RelationList list;
    try {
        CArchive ar(data, &cacheClasses(), fileName);
        list.Serialize(ar);
        // A list may parse well and still be followed by other bytes; even one left over refuses
        // the cache.
        if (ar.remaining() != 0)
            return refusal(fileName, std::to_string(ar.remaining()) + " bytes behind the relation list");
    } catch (const ArchiveError& e) {
        return refusal(fileName, e.what());
    }
    // A null item raises no archive error, so it is looked for here, before callers can
    // dereference it.
    if (std::any_of(list.begin(), list.end(), [](const auto& item) { return !item; }))
        return refusal(fileName, "an empty item in the relation list");
    return list;
}

std::variant<RelationList, std::string> ReadPointTableCache(const std::filesystem::path& file)
{
    Bytes data;
    try {
        data = readFile(file);
    } catch (const FileError& e) {
        return refusal(file.string(), e.what());
    }
    return readPointTableCacheBytes(data, file.string());
}

Bytes storePointTableCache(const RelationList& list)
{
    CArchive ar;
    // Serialize serves both directions and is therefore not const; this archive, made without
    // input data, only stores.
    const_cast<RelationList&>(list).Serialize(ar);
    return ar.takeBuffer();
}

std::optional<std::string> WritePointTableCache(const std::filesystem::path& file, const RelationList& list)
{
    try {
        // The whole image is built in memory before the file is touched.
        writeFileAtomic(file, storePointTableCache(list));
    } catch (const FileError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

} // namespace dcs::veldix
