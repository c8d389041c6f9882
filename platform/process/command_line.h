// A command line as the system's files store it ("Trend.exe 3 "总貌 图"") split into its words
// without a shell: blanks, tabs and line ends separate, double quotes group words with their
// blanks and are dropped ("" is an empty word), nothing else is special.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dcs {

// The words of the line; empty for a blank line.
std::vector<std::string> splitCommandLine(std::string_view line);

// A stored command line taken apart into the program and its arguments. Only the last path
// component of the first word names the program ("C:\KR7700\Trend.exe" and "\Trend.exe" name
// "Trend.exe"), so that a caller can only find it in its own program folder; nothing for a blank
// line or a program name that is empty, "." or "..", or holds a control character.
struct ProgramCommand {
    std::string program;
    std::vector<std::string> arguments;
    friend bool operator==(const ProgramCommand&, const ProgramCommand&) = default;
};
std::optional<ProgramCommand> parseProgramCommand(std::string_view line);

} // namespace dcs
