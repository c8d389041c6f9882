// Reading the controller's settings at start-up: the command line ("test  <station>"), the program
// folder and the controller address file Zalto.txt; the working folder and the private copies of
// the project files.
#pragma once

#include "controller/tables/settings.h"
#include "platform/log/log.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::controller {

// The station text of a command line: its last two characters, less the first of them that is
// not a decimal digit (" 5" gives "5", "12" stays "12").
std::string stationTextFromCommandLine(std::string_view commandLine);

// The command line as one text: the arguments joined by blanks.
std::string commandLineText(int argc, const char* const* argv);

// Station text, number, the four file paths, the working folder and the ports. Throws LoadError
// (exit status 1) when the station text is not a station number of one or two digits: the text
// goes into file names and must not name anything else.
ControllerSettings makeSettings(const std::filesystem::path& programFolder, std::string_view commandLine);

// Lines of the controller address file as the process reads them: Windows text-mode lines of at
// most 80 characters (a longer line continues as the next line), each without its line end.
std::vector<std::string> readAddressLines(std::string_view text);

// Reads ProgramFolder/Zalto.txt into the two addresses (missing lines leave them empty). A missing
// file logs "找不到虚拟DPU配置文件Zalto.txt" and throws LoadError with exit status 1.
void readAddressFile(ControllerSettings& settings, Log& log);

// Creates the working folder (an existing one is fine).
void createWorkingFolder(const ControllerSettings& settings);

// Copies the run file and the station database over their private copies. A copy that fails
// logs "复制dovo图文件出错" or "复制数据库文件出错" and start-up goes on with any older copy.
void copyProjectFiles(const ControllerSettings& settings, Log& log);

} // namespace dcs::controller
