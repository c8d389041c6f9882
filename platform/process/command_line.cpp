// Command lines split into words without a shell.
#include "platform/process/command_line.h"

#include <algorithm>
#include <iterator>

namespace dcs {

// Two flags carry the state: `quoted` decides whether a blank separates, `inWord` whether there is
// a word to store, so a run of blanks adds nothing while "" does. A quote left open takes the rest
// of the line into its word.
std::vector<std::string> splitCommandLine(std::string_view line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true; // "" is an empty word
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            if (inWord)
                words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is emptied before the next word.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::optional<ProgramCommand> parseProgramCommand(std::string_view line)
{
    std::vector<std::string> words = splitCommandLine(line);
    if (words.empty())
        return std::nullopt;
    std::string program = std::move(words.front());
    // A drive prefix alone is cut too: "C:Trend.exe" gives "Trend.exe", while "C:\bin\" leaves an
    // empty name, refused below.
    if (const auto cut = program.find_last_of("\\/:"); cut != std::string::npos)
        program.erase(0, cut + 1);
    // Without the cast, UTF-8 bytes would be negative where char is signed and count as control
    // characters.
    const bool control = std::any_of(program.begin(), program.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    if (program.empty() || program == "." || program == ".." || control)
        return std::nullopt;
    return ProgramCommand{std::move(program), {std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end())}};
}

} // namespace dcs
