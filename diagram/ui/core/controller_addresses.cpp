// Reading "Zalto.txt".
#include "diagram/ui/core/controller_addresses.h"

#include "platform/file/file.h"
#include "platform/paths/paths.h"

namespace dcs::diagram {

// Turns a short text file into the host and peer addresses by line position, without looking at
// the keys. An unreadable file gives no result, while a readable but too short one gives empty
// addresses.
std::vector<std::string> TextLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A CR goes only when an LF follows it: "a\r\nb\r" gives "a" and "b\r".
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        // After a final LF nothing is left and the loop ends, so "a\n" is one line, not two.
        text.remove_prefix(end + 1);
    }
    return lines;
}

ControllerAddresses ParseControllerAddresses(std::string_view text)
{
    const auto lines = TextLines(text);
    ControllerAddresses a;
    if (lines.size() > 1)
        a.host = lines[1];
    // Indexes count from 0. The comparison is exact, so even a trailing blank makes the peer fall
    // back to the host.
    const bool loopbackBroadcast = lines.size() > 3 && lines[3] == kLoopbackBroadcast;
    a.peer = loopbackBroadcast ? std::string(kLoopbackBroadcast) : a.host;
    return a;
}

std::filesystem::path ControllerAddressFile() { return resolvePath("Zalto.txt"); }

std::optional<ControllerAddresses> ReadControllerAddresses()
{
    try {
        const Bytes data = readFile(ControllerAddressFile());
        return ParseControllerAddresses(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    } catch (const FileError&) {
        return std::nullopt;
    }
}

} // namespace dcs::diagram
