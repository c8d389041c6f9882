// The program text a button or hot spot stores for its "run program" action, taken apart into
// the program's name and its arguments, so that the program is started from the program folder
// by full path and without a shell: words are split as splitCommandLine splits them (blanks
// separate, double quotes group and are dropped). The program must be a plain file name (a leading
// backslash, as in "\Trend.exe", is dropped); a name with a folder, a drive or ".." names no
// program of the program folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::station {

struct ProgramCommand {
    std::string program;              // plain file name, as written ("Trend.exe")
    std::vector<std::string> arguments;
    friend bool operator==(const ProgramCommand&, const ProgramCommand&) = default;
};

// The words of a command text.
std::vector<std::string> SplitCommandText(std::string_view text);

// Nothing when the text holds no word or its first word is no plain file name.
std::optional<ProgramCommand> ParseProgramText(std::string_view text);

} // namespace dcs::station
