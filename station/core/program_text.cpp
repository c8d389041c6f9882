// A stored program text taken apart into program and arguments.
#include "station/core/program_text.h"

#include <algorithm>

namespace dcs::station {

std::vector<std::string> SplitCommandText(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord)
                words.push_back(std::move(word));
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

std::optional<ProgramCommand> ParseProgramText(std::string_view text)
{
    std::vector<std::string> words = SplitCommandText(text);
    if (words.empty())
        return std::nullopt;
    std::string program = words.front();
    program.erase(0, program.find_first_not_of('\\'));
    const bool plain = !program.empty() && program != "." && program.find("..") == std::string::npos &&
                       std::none_of(program.begin(), program.end(), [](char c) {
                           return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
                       });
    if (!plain)
        return std::nullopt;
    return ProgramCommand{std::move(program), {words.begin() + 1, words.end()}};
}

} // namespace dcs::station
