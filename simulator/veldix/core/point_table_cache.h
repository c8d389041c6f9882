// The cache of the point table, "Hoza-W8DCS-PointTable.lst" beside the program: the relation list
// as an object archive (item count, then each item with its class name on first occurrence,
// schema 1). It is written to a temporary file and renamed; a cache that cannot be read is
// reported with its file name and nothing of it is taken.
#pragma once

#include "platform/bytes/bytes.h"
#include "simulator/veldix/core/relation_item.h"

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace dcs::veldix {

inline constexpr const char* kPointTableCacheFile = "Hoza-W8DCS-PointTable.lst";

// The cache's place in a program folder (its name matched without regard to case).
std::filesystem::path pointTableCachePath(const std::filesystem::path& programFolder);

// The stored relation list, or the message that says why the cache cannot be read. A cache is
// refused whole when it is cut, holds another class or a null item, or has bytes behind its list.
std::variant<RelationList, std::string> ReadPointTableCache(const std::filesystem::path& file);
std::variant<RelationList, std::string> readPointTableCacheBytes(ByteView data, const std::string& fileName);

Bytes storePointTableCache(const RelationList& list);
// Writes the cache anew; the message when it cannot be written (the old file stays).
std::optional<std::string> WritePointTableCache(const std::filesystem::path& file, const RelationList& list);

} // namespace dcs::veldix
