// A stored program text taken apart into program and arguments.
#include "station/core/program_text.h"

#include "platform/process/command_line.h"
#include "station/core/shortcut_table.h"

#include <utility>

namespace dcs::station {

std::vector<std::string> SplitCommandText(std::string_view text) { return splitCommandLine(text); }

std::optional<ProgramCommand> ParseProgramText(std::string_view text)
{
    std::vector<std::string> words = SplitCommandText(text);
    if (words.empty())
        return std::nullopt;
    std::string program = words.front();
    // Leading backslashes are dropped before the name test, which refuses separators: \\calc.exe
    // becomes calc.exe. A word of backslashes alone becomes empty and is refused.
    program.erase(0, program.find_first_not_of('\\'));
    if (!IsPlainFileName(program))
        return std::nullopt;
    // The words after the first become the arguments, unchecked by the name test.
    return ProgramCommand{std::move(program), {words.begin() + 1, words.end()}};
}

} // namespace dcs::station
