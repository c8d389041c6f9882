/*
 * Derives the controller's paths and ports from the program folder and the end of the command
 * line, then reads the addresses and prepares the folder and file copies. makeSettings has to run
 * first, since the later steps work on the paths it stores. A bad station number or an unreadable
 * address file ends in a LoadError, while a failed folder creation or copy does not stop start-up.
 */
#include "controller/load/settings_reader.h"

#include "controller/load/load_error.h"
#include "platform/log/log.h"
#include "platform/bytes/bytes.h"
#include "platform/file/file.h"
#include "platform/paths/paths.h"

#include <cstdlib>
#include <system_error>

namespace dcs::controller {

namespace {

// A plain range test, because std::isdigit is undefined for negative char values.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr std::size_t kAddressLineLimit = 80;

} // namespace

std::string stationTextFromCommandLine(std::string_view commandLine)
{
    std::string text(commandLine.size() >= 2 ? commandLine.substr(commandLine.size() - 2) : commandLine);
    // Removes one character at most: "x5" gives "5", but "ab" gives "b", which makeSettings then
    // refuses.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isDigit(text[i])) {
            text.erase(i, 1);
            break;
        }
    }
    return text;
}

std::string commandLineText(int argc, const char* const* argv)
{
    std::string line;
    for (int i = 0; i < argc; ++i) {
        // Without the blank, an argument ending in a digit would run into a one-digit station:
        // "x1" and "5" would read as 15.
        if (i > 0)
            line += ' ';
        line += argv[i];
    }
    return line;
}

ControllerSettings makeSettings(const std::filesystem::path& programFolder, std::string_view commandLine)
{
    ControllerSettings s;
    s.stationText = stationTextFromCommandLine(commandLine);
    // The text has at most two characters, so testing the first and the last covers it all, and
    // std::stoi below can neither fail nor overflow.
    if (s.stationText.empty() || !isDigit(s.stationText.front()) || !isDigit(s.stationText.back()))
        throw LoadError("invalid station number in the command line \"" + std::string(commandLine) + "\"",
                        kExitCannotOpen);
    // "05" gives number 5 for the ports, while the file names keep "05".
    s.stationNumber = std::stoi(s.stationText);
    s.programFolder = programFolder;
    const std::string& n = s.stationText;
    s.runFile = resolvePath(programFolder, "PROJECT\\Fbd\\ps_" + n + ".fbd");
    s.stationDatabase = resolvePath(programFolder, "PROJECT\\DataBase\\RDB_" + n + ".rdb");
    s.runFileCopy = resolvePath(programFolder, "PROJECT\\Fbd\\n_ps_" + n + ".fbd");
    s.databaseCopy = resolvePath(programFolder, "PROJECT\\DataBase\\n_RDB_" + n + ".rdb");
    s.workingFolder = resolvePath(programFolder, "ZALTO");
    // Station 12 gets ports 6312 and 6612; with stations 0 to 99 the two ranges cannot meet.
    s.commandPort = 6300 + s.stationNumber;
    s.inputPort = 6600 + s.stationNumber;
    return s;
}

std::vector<std::string> readAddressLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string line;
    // Tells an unfinished last line from a text that ended with a line end: "a\nb" gives two
    // lines, "a\n" only one.
    bool pending = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Text mode: CR LF reads as one line end.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            pending = false;
            continue;
        }
        line += text[i];
        pending = true;
        // A line of 100 characters becomes one of 80 and one of 20, which moves later lines up by
        // one index; readAddressFile picks its lines by index.
        if (line.size() == kAddressLineLimit) {
            // A full buffer ends the line read; the rest of the text line is the next one.
            lines.push_back(std::move(line));
            line.clear();
            pending = false;
            // A line end right after a full buffer is read as an empty line of its own.
        }
    }
    if (pending)
        lines.push_back(std::move(line));
    return lines;
}

void readAddressFile(ControllerSettings& settings, Log& log)
{
    const auto file = resolvePath(settings.programFolder, "Zalto.txt");
    Bytes data;
    try {
        data = readFile(file);
    } catch (const FileError&) {
        log.message("找不到虚拟DPU配置文件Zalto.txt");
        throw LoadError("cannot open " + file.string(), kExitCannotOpen);
    }
    const auto lines = readAddressLines(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    settings.outputDestinationAddress = lines.size() > 3 ? lines[3] : std::string();
    settings.simulatorHostAddress = lines.size() > 5 ? lines[5] : std::string();
    settings.addressFileLines = lines;
}

void createWorkingFolder(const ControllerSettings& settings)
{
    // With the error_code overload a file system failure does not throw.
    std::error_code ec;
    std::filesystem::create_directories(settings.workingFolder, ec);
}

void copyProjectFiles(const ControllerSettings& settings, Log& log)
{
    // Turns an exception into a result, so a failed run file copy does not keep the database from
    // being copied.
    const auto copy = [](const std::filesystem::path& from, const std::filesystem::path& to) {
        try {
            copyFileAtomic(from, to);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    if (!copy(settings.runFile, settings.runFileCopy))
        log.message("复制dovo图文件出错");
    if (!copy(settings.stationDatabase, settings.databaseCopy))
        log.message("复制数据库文件出错");
}

} // namespace dcs::controller
