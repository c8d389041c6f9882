// Walking the node folders for the deletion requests.
#include "controller_tools/zalto/requests/state_file_cleanup.h"

#include "platform/paths/paths.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <vector>

namespace dcs::zalto {

namespace fs = std::filesystem;

// Finds and deletes the state files of the node folders 1 to 49. stateFileNumber reads the number
// out of a file title, and deleteNodeStateFiles uses it as a filter when a number is asked for. A
// failure in one folder or file does not stop the walk through the others.
std::optional<std::int32_t> stateFileNumber(const std::string& title)
{
    const std::size_t node = title.find("Node_");
    if (node == std::string::npos || title.size() < 2 || title.compare(title.size() - 2, 2, "SN") != 0)
        return std::nullopt;
    const std::size_t begin = node + 5;
    const std::size_t end = title.size() - 2;
    // "Node_SN" has nothing between the two marks and so no number; "Node_12SN" has begin 5 and
    // end 7, which leaves "12".
    if (end <= begin)
        return std::nullopt;
    std::string_view text(title.data() + begin, end - begin);
    // from_chars accepts a minus sign but no plus sign.
    if (text.front() == '+')
        text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [last, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits after the sign: "12a" is refused, as is a value beyond 32
    // bits.
    if (ec != std::errc() || last != text.data() + text.size())
        return std::nullopt;
    return value;
}

void deleteNodeStateFiles(const fs::path& programFolder, StateFileKind kind, std::optional<std::int32_t> number,
                          Log& log)
{
    const bool ic = kind == StateFileKind::InitialCondition;
    const std::string base = ic ? "ZALTO\\IC\\Node" : "ZALTO\\Snap\\Node";
    const std::string extension = ic ? ".simini" : ".simsnp";
    for (int k = 1; k <= 49; ++k) {
        const fs::path folder = resolvePath(programFolder, base + std::to_string(k));
        std::error_code ec;
        std::vector<fs::path> files;
        // A folder that cannot be opened sets ec and yields no files. Paths are collected first,
        // so nothing is deleted during the iteration.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (!it->is_directory(typeError))
                files.push_back(it->path());
        }
        // Directory order is unspecified; sorting fixes which file counts as the first match.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            if (file.extension().string() != extension)
                continue;
            // A title without a number compares unequal to the wanted one and is skipped.
            if (number && stateFileNumber(file.stem().string()) != number)
                continue;
            std::error_code removeError;
            // remove returns false without an error when the file is already gone, hence the
            // substitute text.
            if (!fs::remove(file, removeError) || removeError)
                log.Show({removeError ? removeError.message() : "No such file or directory", "Error",
                          MessageKind::Information});
            // Ends this folder even when the removal failed.
            if (number)
                break; // at most one file per folder
        }
    }
}

} // namespace dcs::zalto
