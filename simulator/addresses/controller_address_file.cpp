// Reading and writing "Zalto.txt".
#include "simulator/addresses/controller_address_file.h"
#include "platform/file/file.h"
#include "platform/paths/paths.h"

namespace dcs::simulator {

namespace {

// Lines as Nexlo reads them: up to a CR or the end, LF bytes skipped. Nothing at the end.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}
    // For "A\r\nB" the first call returns "A" and stops behind the CR; the second skips the LF and
    // returns "B", ended by the end of the text.
    std::optional<std::string> next()
    {
        std::string line;
        // Tells an empty line from the end: a lone CR sets it and gives an empty string, while a
        // last LF leaves it false and gives nothing.
        bool read = false;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '\n')
                continue;
            read = true;
            if (c == '\r')
                break;
            line += c;
        }
        if (!read)
            return std::nullopt;
        return line;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

bool contains(const std::string& line, std::string_view key) { return line.find(key) != std::string::npos; }

} // namespace

ControllerAddressFileValues parseControllerAddressFile(std::string_view text, const LocalAddressTable& local)
{
    ControllerAddressFileValues v;
    // An empty text never enters the loop below, so the fallback has to be set here too.
    v.communicationAddress = local.first();
    LineReader reader(text);
    // The value after a key becomes the line held, in which the next key is looked for; the end
    // of the file holds an empty line.
    const auto valueAfterKey = [&reader](std::string& held) {
        // Works on the same reader as the loop, so a value line is consumed here and does not come
        // back as a line of its own.
        auto value = reader.next();
        held = value.value_or(std::string());
        return value;
    };
    while (auto line = reader.next()) {
        std::string held = *line;
        // The three checks run in the order the file is written. Because held changes with each
        // value, a value line that itself contains the next key is still recognised as that key's
        // line.
        if (contains(held, "IP Address:"))
            if (auto value = valueAfterKey(held))
                v.controllerAddress = *value;
        if (contains(held, "bcAddr:"))
            if (auto value = valueAfterKey(held))
                v.broadcastAddress = *value;
        // Undoes what an earlier pass took: with "ComAddr:" and its value first and "IP Address:"
        // after them, the second pass puts the first local address back.
        v.communicationAddress = local.first();
        // The comparison is on the exact text, so a value with a space around it matches no entry
        // and the fallback stays.
        if (contains(held, "ComAddr:"))
            if (auto value = valueAfterKey(held); value && local.contains(*value))
                v.communicationAddress = *value;
    }
    return v;
}

std::string formatControllerAddressFile(const std::string& controllerAddress, const std::string& broadcastAddress,
                                        const std::string& communicationAddress)
{
    return "IP Address:\r\n" + controllerAddress + "\r\nbcAddr:\r\n" + broadcastAddress + "\r\nComAddr:\r\n" +
           communicationAddress + "\r\n";
}

std::filesystem::path controllerAddressFilePath(const std::filesystem::path& programFolder)
{
    return resolvePath(programFolder, kControllerAddressFile);
}

bool writeControllerAddressFile(const std::filesystem::path& programFolder, const std::string& controllerAddress,
                                const std::string& broadcastAddress, const std::string& communicationAddress)
{
    // Only FileError becomes false; an exception of another type passes on to the caller.
    try {
        writeFileAtomic(controllerAddressFilePath(programFolder),
                        formatControllerAddressFile(controllerAddress, broadcastAddress, communicationAddress));
        return true;
    } catch (const FileError&) {
        return false;
    }
}

} // namespace dcs::simulator
