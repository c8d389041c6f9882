// A command line as the system's files store it ("Trend.exe 3 "总貌 图"") split into its words
// without a shell: blanks, tabs and line ends separate, double quotes group words with their
// blanks and are dropped ("" is an empty word), nothing else is special.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dcs {

// The words of the line; empty for a blank line.
std::vector<std::string> splitCommandLine(std::string_view line);

} // namespace dcs
