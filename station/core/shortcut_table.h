// The function-key table "\Project\keyboard.txt" of the operator stations.
#pragma once

#include "station/core/file_names.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace dcs::station {

// What a station says when a function key shows nothing: "找不到" + the table's path when the
// table is missing, then "打开文件失败，返回".
inline constexpr std::string_view kShortcutTableMissing = "找不到";
inline constexpr std::string_view kShortcutFailed = "打开文件失败，返回";

// "\Project\keyboard.txt" below the program folder.
std::filesystem::path ShortcutTablePath(const std::filesystem::path& programFolder);

// Why a look-up gave no picture.
enum class ShortcutFailure {
    None,
    TableMissing, // the table cannot be opened for reading
    KeyNotFound,  // no line begins with the key and a separator
    EmptyName,    // the line names no picture
    NotPlainName, // the name holds a folder part (the picture counts as missing)
};

struct ShortcutLookup {
    std::string picture; // the picture's file name (UTF-8), when found
    ShortcutFailure failure = ShortcutFailure::None;
    std::filesystem::path table; // the table's full path, for the message
    bool found() const { return failure == ShortcutFailure::None; }
};

// The picture the table assigns to a key ("F2" .. "F12"). The table is GBK text, opened read-only;
// the first line that begins with the key followed by one separator character (neither letter
// nor digit, so "F12:" never answers "F1") gives the rest of the line, its line end ("\n" or
// "\r\n") removed, as the picture name.
ShortcutLookup FindShortcutPicture(const std::filesystem::path& programFolder, std::string_view key);

} // namespace dcs::station
