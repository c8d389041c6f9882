// The function-key table and the plain-name test.
#include "station/core/shortcut_table.h"

#include "platform/paths/paths.h"
#include "platform/text/text.h"

#include <fstream>

namespace dcs::station {

namespace {

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

bool IsPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        // The cast matters where char is signed: a UTF-8 byte from 0x80 up would otherwise compare
        // as less than 0x20, and a Chinese picture name would be refused.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}

std::filesystem::path ShortcutTablePath(const std::filesystem::path& programFolder)
{
    return resolvePath(programFolder, "\\Project\\keyboard.txt");
}

// The first line that matches decides the result, even when its name is empty or not plain; a
// later line with the same key is not tried.
ShortcutLookup FindShortcutPicture(const std::filesystem::path& programFolder, std::string_view key)
{
    ShortcutLookup result;
    result.table = ShortcutTablePath(programFolder);
    std::ifstream in(result.table, std::ios::binary);
    if (!in) {
        result.failure = ShortcutFailure::TableMissing;
        return result;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The length test comes first so that line[key.size()] exists. For key "F1", the line
        // "F12:a" is passed over because '2' is a digit, and a bare "F1" because nothing follows
        // the key.
        if (key.empty() || line.size() <= key.size() || line.compare(0, key.size(), key) != 0 ||
            IsAsciiAlnum(line[key.size()]))
            continue;
        // Skips the key and its one separator, so "F2=" yields an empty name.
        const std::string name = gbkToUtf8(std::string_view(line).substr(key.size() + 1));
        if (name.empty())
            result.failure = ShortcutFailure::EmptyName;
        else if (!IsPlainFileName(name))
            result.failure = ShortcutFailure::NotPlainName;
        else
            result.picture = name;
        return result;
    }
    result.failure = ShortcutFailure::KeyNotFound;
    return result;
}

} // namespace dcs::station
