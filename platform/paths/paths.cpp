/*
 * Finds the program's folders and maps paths written for a file system that ignores case onto one
 * that does not. resolvePath walks the path one component at a time and looks each up in the
 * folder reached so far through findEntry.
 */
#include "platform/paths/paths.h"
#include "platform/settings/settings.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <unistd.h>

namespace dcs {

namespace fs = std::filesystem;

fs::path programFolder()
{
    if (const auto home = settings::home())
        return *home;
    return executableFolder();
}

fs::path executableFolder()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return exe.parent_path();
    // The error_code forms report a failure in ec instead of throwing.
    return fs::current_path(ec);
}

namespace {

bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Folds only A to Z, whatever the locale; other bytes must be equal as they are.
               auto lx = (x >= 'A' && x <= 'Z') ? x - 'A' + 'a' : x;
               auto ly = (y >= 'A' && y <= 'Z') ? y - 'A' + 'a' : y;
               return lx == ly;
           });
}

// Finds `name` in `dir`: the exact name if it exists, else the first entry equal but for case.
fs::path findEntry(const fs::path& dir, const std::string& name)
{
    std::error_code ec;
    if (fs::exists(dir / name, ec))
        return dir / name;
    // A folder that cannot be read sets ec and ends the loop, which gives the empty path for "not
    // found".
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (equalsNoCase(entry, name))
            return it->path();
    }
    return {};
}

} // namespace

fs::path resolvePath(const fs::path& base, std::string_view relative)
{
    fs::path result = base;
    // Turns false at the first missing component, since nothing can exist below it. The rest is
    // then appended as spelled, without a lookup.
    bool existing = true;
    std::size_t i = 0;
    while (i < relative.size()) {
        std::size_t j = relative.find_first_of("\\/", i);
        if (j == std::string_view::npos)
            j = relative.size();
        std::string part(relative.substr(i, j - i));
        i = j + 1;
        // Leading, doubled and trailing separators give empty parts.
        if (part.empty() || part == ".")
            continue;
        if (existing) {
            fs::path found = findEntry(result, part);
            if (!found.empty()) {
                result = found;
                continue;
            }
            existing = false;
        }
        result /= part;
    }
    return result;
}

} // namespace dcs
